#pragma once
// GBK text (packages, import files, word lists) and the mapping of the
// program's font names to the faces this system has.
#include <QByteArray>
#include <QFont>
#include <QString>

namespace platform {
QString fromGbk(const QByteArray &bytes);
QByteArray toGbk(const QString &text);
// "微软雅黑", "Tahoma", "宋体", "楷体" ... at a pixel size.
QFont mapFont(const QString &name, int pixelSize);
} // namespace platform
