// The program folder: where the program keeps its files.
#include "platform/programfolder.h"

#include <QCoreApplication>

namespace platform {

namespace {
QString g_folder;
}

QString programFolder()
{
    return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
}

QString programPath(const QString &relative) { return programFolder() + '/' + relative; }

void setProgramFolder(const QString &folder) { g_folder = folder; }

} // namespace platform
