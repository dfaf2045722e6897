// The one line-breaking engine of the reading window and the viewer.
#include "reading/textengine.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

namespace {

QTextOption wrapOption()
{
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// Lays out one paragraph (no line breaks in it) and calls fn(start, length,
// height) for each of its rows. An empty paragraph is one empty row.
template <typename Fn>
void layoutParagraph(const QString &para, const QFont &font, int width, Fn fn)
{
    QTextLayout layout(para, font);
    layout.setTextOption(wrapOption());
    layout.setCacheEnabled(false);
    layout.beginLayout();
    bool any = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1, width));
        line.setLeadingIncluded(true);
        fn(line.textStart(), line.textLength(), qCeil(line.height()));
        any = true;
    }
    layout.endLayout();
    if (!any)
        fn(0, 0, qCeil(QFontMetricsF(font).lineSpacing()));
}

QString trimTrailing(const QString &text)
{
    int n = int(text.size());
    while (n > 0 && text.at(n - 1).unicode() <= 32)
        --n;
    return text.left(n);
}

} // namespace

QString NormalizeLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int GetTextHeight(const QString &text, const QFont &font, int width)
{
    const QString t = trimTrailing(NormalizeLineBreaks(text));
    if (t.isEmpty())
        return 0;
    int height = 0;
    for (const QString &para : t.split(QLatin1Char('\n')))
        layoutParagraph(para, font, width, [&](int, int, int h) { height += h; });
    return height;
}

int RowHeight(const QFont &font, int width)
{
    return GetTextHeight(QStringLiteral("1\n2"), font, width) - GetTextHeight(QStringLiteral("1"), font, width);
}

int LinesPerPage(int clientHeight, int rowHeight)
{
    if (rowHeight <= 0 || clientHeight <= 0)
        return 0;
    const int whole = clientHeight / rowHeight;
    const int rest = clientHeight % rowHeight;
    // rest / rowHeight > 0.92, kept in whole numbers
    return rest * 100 > rowHeight * 92 ? whole + 1 : whole;
}

int GetLinesPerPage(const QFont &font, int width, int clientHeight)
{
    if (width <= 0)
        return 0;
    return LinesPerPage(clientHeight, RowHeight(font, width));
}

QStringList WrapRows(const QString &text, const QFont &font, int width)
{
    QStringList rows;
    const QString t = NormalizeLineBreaks(text);
    if (t.isEmpty())
        return rows;
    QStringList paras = t.split(QLatin1Char('\n'));
    if (paras.size() > 1 && paras.last().isEmpty())
        paras.removeLast(); // the row after a final line break is not a row
    for (const QString &para : std::as_const(paras))
        layoutParagraph(para, font, width,
                        [&](int start, int length, int) { rows << para.mid(start, length); });
    return rows;
}
