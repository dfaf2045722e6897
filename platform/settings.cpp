#include "platform/settings.h"

#include <QSettings>

QString ReadRegString(const QString &name)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lumvex"));
    return s.value(name).toString();
}

void WriteRegString(const QString &name, const QString &value)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lumvex"));
    s.setValue(name, value);
    s.sync();
}

namespace platform {

int readRegInt(const QString &name, int def, int min, int max)
{
    bool ok = false;
    const int v = ReadRegString(name).trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : def;
}

bool hasRegValue(const QString &name)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lumvex"));
    return s.contains(name);
}

} // namespace platform
