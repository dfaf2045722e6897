// The settings store (ReadRegString, WriteRegString) over QSettings.
#pragma once
// The settings store: string values under the program's key, written at once.
#include <QIODevice>
#include <QSettings>
#include <QString>

// The stored text of value `name`, empty when there is none.
QString ReadRegString(const QString &name);
// Creates or replaces value `name`.
void WriteRegString(const QString &name, const QString &value);

namespace platform {
// A stored whole number: missing, empty, not a number or outside min..max gives def.
int readRegInt(const QString &name, int def, int min, int max);
// Whether a value of that name is stored at all (an empty one counts).
bool hasRegValue(const QString &name);

// The settings file's form: INI text as QSettings writes text values (keys
// escaped with %XX and %UXXXX, groups as sections, the top level in
// [General], values quoted and escaped as needed), so that a file written
// before reads the same. Every value read is text (or a list of texts): one
// written in a typed form of QSettings ("@Variant(...)", "@Rect(...)" and the
// like) is no value. QSettings' own reader would make whatever Qt type such a
// value names, and a damaged file could make it take gigabytes.
bool readSettingsFile(QIODevice &device, QSettings::SettingsMap &map);
bool writeSettingsFile(QIODevice &device, const QSettings::SettingsMap &map);
} // namespace platform
