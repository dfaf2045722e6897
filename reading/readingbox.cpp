// The reading box: rows of text, each faded or black, as the text engine measures them.
#include "reading/readingbox.h"

#include "reading/textengine.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

ReadingBox::ReadingBox(QWidget *parent) : QWidget(parent)
{
    // With this attribute off, the box does not promise to paint every pixel, so the sheet beneath
    // shows through around the glyphs. NoFocus keeps the box out of keyboard focus.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

// Wraps at the box's current width and font, so the rows depend on the size the box has at the
// moment this is called.
void ReadingBox::setText(const QString &text) { setRows(WrapRows(text, font(), width())); }

void ReadingBox::setRows(const QStringList &rows)
{
    // m_black keeps one mask per row, each as long as its row and all false (faded). paintEvent
    // and blackText index both lists in step.
    m_rows = rows;
    m_black.clear();
    for (const QString &r : rows)
        m_black.append(QVector<bool>(r.size(), false));
    update();
}

void ReadingBox::setRow(int row, const QString &text)
{
    if (row < 0)
        return;
    // A row past the end is reached by padding with empty rows and empty masks: setRow(3, t) on a
    // one-row box adds rows 1 to 3. The row's own mask is then reset to faded.
    while (m_rows.size() <= row) {
        m_rows.append(QString());
        m_black.append(QVector<bool>());
    }
    m_rows[row] = text;
    m_black[row] = QVector<bool>(text.size(), false);
    updateRow(row);
}

void ReadingBox::setBlack(int row, int from, int length, bool black)
{
    if (row < 0 || row >= m_rows.size())
        return;
    QVector<bool> &mask = m_black[row];
    // The range is clipped to the row: setBlack(r, -2, 5) on a ten-character row colours
    // characters 0 to 2. A clipped range that is empty changes nothing but still repaints the row.
    const int end = std::min<int>(from + length, mask.size());
    for (int i = std::max(0, from); i < end; ++i)
        mask[i] = black;
    updateRow(row);
}

void ReadingBox::setRowBlack(int row, bool black)
{
    if (row >= 0 && row < m_rows.size())
        setBlack(row, 0, int(m_rows.at(row).size()), black);
}

void ReadingBox::setColors(const QColor &faded, const QColor &black)
{
    // Unchanged colours skip the repaint.
    if (faded == m_fadedColor && black == m_blackColor)
        return;
    m_fadedColor = faded;
    m_blackColor = black;
    update();
}

void ReadingBox::setTextIndent(int px)
{
    m_indent = std::max(0, px);
    update();
}

void ReadingBox::fadeAll()
{
    // fill keeps each mask's length, so rows and masks stay aligned.
    for (QVector<bool> &mask : m_black)
        mask.fill(false);
    update();
}

QString ReadingBox::blackText(int row) const
{
    QString s;
    if (row < 0 || row >= m_rows.size())
        return s;
    // Black characters are collected in order and the faded ones are dropped: row abcd with b and
    // d black gives bd.
    for (int i = 0; i < m_rows.at(row).size(); ++i)
        if (m_black.at(row).at(i))
            s += m_rows.at(row).at(i);
    return s;
}

int ReadingBox::rowHeight() const
{
    // Measured once and cached until a font change resets it to -1. The width passed for the
    // measure is at least 1.
    if (m_rowHeight < 0)
        m_rowHeight = RowHeight(font(), std::max(1, width()));
    return m_rowHeight;
}

int ReadingBox::linesPerPage() const { return GetLinesPerPage(font(), width(), height()); }

void ReadingBox::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange)
        m_rowHeight = -1;
    QWidget::changeEvent(e);
}

void ReadingBox::updateRow(int row)
{
    // Only the row that changed is painted again.
    const int pitch = rowHeight();
    // With a pitch of 80, row 2 repaints the strip from y 160 to 240 across the full width.
    update(0, row * pitch, width(), pitch);
}

void ReadingBox::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const int pitch = std::max(1, rowHeight());
    // Painting starts at the first row that touches the exposed area (top 170 at pitch 80 gives
    // row 2). It stops at the first row below that area or below the box.
    for (int r = std::max(0, e->rect().top() / pitch); r < m_rows.size(); ++r) {
        const int top = r * pitch;
        if (top >= height() || top > e->rect().bottom())
            break;
        const QString &text = m_rows.at(r);
        if (text.isEmpty())
            continue;
        QTextLayout layout(text, font());
        QTextOption o;
        o.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(o);
        QList<QTextLayout::FormatRange> ranges;
        const QVector<bool> &mask = m_black.at(r);
        // Equal neighbours merge into one format range: mask false, false, true, true gives a
        // faded range over 0-2 and a black range over 2-4.
        for (int i = 0; i < mask.size();) {
            int j = i;
            while (j < mask.size() && mask.at(j) == mask.at(i))
                ++j;
            QTextLayout::FormatRange fr;
            fr.start = i;
            fr.length = j - i;
            fr.format.setForeground(mask.at(i) ? m_blackColor : m_fadedColor);
            ranges << fr;
            i = j;
        }
        layout.setFormats(ranges);
        layout.beginLayout();
        // One unwrapped line at the layout's origin with leading included, so each row draws at
        // its top edge plus the indent.
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLeadingIncluded(true);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        p.setPen(m_fadedColor);
        layout.draw(&p, QPointF(m_indent, top));
    }
}
