// The program's one random generator.
#pragma once
#include <QtGlobal>

namespace platform {
// A whole number from 0 to n - 1 (0 when n <= 0) from the program's one generator.
int random(int n);
// Reseeds from the clock; does nothing while a test has fixed the seed.
void randomize();
// Tests: fix the seed used now and by every later randomize().
void setFixedSeed(quint32 seed);
void clearFixedSeed();
} // namespace platform
