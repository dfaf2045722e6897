#include "artkit.h"
namespace art {
void makeReading(Output &) {}
void makeAfterImage(Output &) {}
void makeMandalas(Output &) {}
}
