// The reading box: rows of text, each faded or black, as the text engine measures them.
#pragma once
// The reading box: rows of text painted one under the other at the pitch the
// text engine measures, every character faded or black. The learner cannot
// edit or select in it. Texts are always plain text.
#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

class ReadingBox : public QWidget {
    Q_OBJECT
public:
    explicit ReadingBox(QWidget *parent = nullptr);

    // The faded colour of the text that is not being read (clBtnFace).
    static QColor fadedColor() { return QColor(240, 240, 240); }

    // Breaks `text` into rows at the box's width and shows them all, faded.
    void setText(const QString &text);
    // Shows these rows, one per row of the box, faded.
    void setRows(const QStringList &rows);
    void setRow(int row, const QString &text);
    const QStringList &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    QString row(int i) const { return i >= 0 && i < m_rows.size() ? m_rows.at(i) : QString(); }
    // The whole box as text, rows joined by line breaks.
    QString text() const { return m_rows.join(QLatin1Char('\n')); }

    // The colours of the faded text and of the text being read (the viewer's
    // colour schemes); by default fadedColor() and black.
    void setColors(const QColor &faded, const QColor &black);
    QColor fadedTextColor() const { return m_fadedColor; }
    QColor blackTextColor() const { return m_blackColor; }
    // Pixels left free before the text of every row (0 by default).
    void setTextIndent(int px);

    // Colours characters [from, from + length) of a row.
    void setBlack(int row, int from, int length, bool black = true);
    void setRowBlack(int row, bool black = true);
    void fadeAll();
    // Characters of a row shown black, as a string (tests and screenshots).
    QString blackText(int row) const;

    int rowHeight() const;
    int linesPerPage() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void updateRow(int row);
    QStringList m_rows;
    QVector<QVector<bool>> m_black;
    mutable int m_rowHeight = -1;
    QColor m_fadedColor = fadedColor();
    QColor m_blackColor = Qt::black;
    int m_indent = 0;
};
