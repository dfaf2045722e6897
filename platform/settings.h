#pragma once
// The settings store: string values under the program's key, written at once.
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
} // namespace platform
