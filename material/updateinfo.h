// The update server's replies taken apart: lesson count, program version, version order.
#pragma once
// What the update server says, taken apart: the reply of the update query, the
// count text as a number and the version order.
#include <QByteArray>
#include <QString>

struct UpdateInfo {
    QString count = QStringLiteral("0");   // lesson texts the server holds for the edition
    QString version = QStringLiteral("0"); // newest program version
    bool refused = false;                  // the reply contained "error"
};

// The update server's base address: the setting 更新服务器 (trimmed), or the
// build's default when there is none; it ends in "/", and empty means no updates.
QString ServerBaseSetting();

// The character set a reply's content type names ("text/html; charset=GBK"
// gives "gbk"), lower case; empty when it names none.
QString ReplyCharset(const QString &contentType);

// The reply's text: GBK, Latin-1 or (any other set, or none) UTF-8.
QString DecodeReply(const QByteArray &data, const QString &charset);

// Reads a reply of the form "count=N<br>ver=V". A reply containing "error" is a
// refusal (both texts stay "0"); a marker that is missing leaves its text "0".
UpdateInfo ParseUpdateReply(const QString &reply);

// The count text as a whole number, -1 when it is none.
int CountFromText(const QString &count);

// Whether `server` is a newer version than `program`: both texts in the
// program's code page, compared byte by byte as unsigned values; the first
// differing byte decides, and a longer text with equal leading bytes is greater.
bool VersionNewer(const QString &server, const QString &program);
