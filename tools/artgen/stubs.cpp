#include "artkit.h"
namespace art {
void makeExercise(Output &) {}
void makeReading(Output &) {}
void makeAfterImage(Output &) {}
void makeMandalas(Output &) {}
}
