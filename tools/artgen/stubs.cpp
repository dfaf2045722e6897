#include "artkit.h"
namespace art {
void makeToolbarsAndPages(Output &) {}
void makeExercise(Output &) {}
void makeReading(Output &) {}
void makeAfterImage(Output &) {}
void makeMandalas(Output &) {}
}
