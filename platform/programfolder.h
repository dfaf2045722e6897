// The program folder: where the program keeps its files.
#pragma once
#include <QString>

namespace platform {
// The folder the program keeps its files in: the executable's folder.
QString programFolder();
// programFolder() + "/" + relative.
QString programPath(const QString &relative);
// Points the program at another folder (tests).
void setProgramFolder(const QString &folder);
} // namespace platform
