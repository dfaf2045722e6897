// The one line-breaking engine of the reading window and the viewer.
#pragma once
// The one line-breaking engine of the reading window and the viewer: it breaks a
// text into rows at a control's width and font, measures the height of rows and
// works out how many rows fit a page. The reading box paints with the same rows
// and row height, so what is measured is what is shown. Plain functions; no
// window is needed.
#include <QFont>
#include <QString>
#include <QStringList>

// Height in pixels of `text` laid out at `width` in `font`, after the text has
// lost its trailing white space (characters of code 32 and below).
int GetTextHeight(const QString &text, const QFont &font, int width);

// Height that one more row of `font` adds (the pitch of the rows on a page).
int RowHeight(const QFont &font, int width);

// Rows that fit a client height: the whole rows, plus one when more than 92 %
// of the next row would still show. Whole-number arithmetic; a row height of 0
// or less gives 0.
int LinesPerPage(int clientHeight, int rowHeight);

// Rows of `font` that fit a control of that width and client height.
int GetLinesPerPage(const QFont &font, int width, int clientHeight);

// The rows of `text` as the reading box shows them at `width`: every line break
// starts a row, long lines wrap; a final empty row is not counted.
QStringList WrapRows(const QString &text, const QFont &font, int width);

// "\r\n" and lone "\r" become "\n".
QString NormalizeLineBreaks(QString text);
