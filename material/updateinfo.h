#pragma once
// What the update server says, taken apart: the reply of the update query, the
// count text as a number and the version order.
#include <QString>

struct UpdateInfo {
    QString count = QStringLiteral("0");   // lesson texts the server holds for the edition
    QString version = QStringLiteral("0"); // newest program version
    bool refused = false;                  // the reply contained "error"
};

// Reads a reply of the form "count=N<br>ver=V". A reply containing "error" is a
// refusal (both texts stay "0"); a marker that is missing leaves its text "0".
UpdateInfo ParseUpdateReply(const QString &reply);

// The count text as a whole number, -1 when it is none.
int CountFromText(const QString &count);

// Whether `server` is a newer version than `program`: both texts in the
// program's code page, compared byte by byte as unsigned values; the first
// differing byte decides, and a longer text with equal leading bytes is greater.
bool VersionNewer(const QString &server, const QString &program);
