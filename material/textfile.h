#pragma once
// Text files of the library and the course-text import: read whole, decoded
// by their byte-order mark (UTF-8, UTF-16) or else as GBK, and cut into lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace material {

// Decodes file bytes: a UTF-8 or UTF-16 (LE/BE) byte-order mark selects that
// encoding and is dropped; anything else is GBK.
QString decodeTextFile(const QByteArray &bytes);

// Cuts a text at CR LF, LF or CR. A line break at the very end makes no extra
// line; an empty text has no line.
QStringList splitLines(const QString &text);

// Reads a file whole and decodes it. False (with the reason) when it cannot be read.
bool readTextFile(const QString &path, QString *text, QString *error);

// True when the text survives GBK unchanged.
bool fitsGbk(const QString &text);

} // namespace material
