// Courseware tool: the options of every question drawn into a random order.
// Drawing the right letters: the four options of every question are put in a
// random order, and the right letter moves with its option.
#pragma once

#include <QStringList>
#include <QTextStream>
#include <random>

// A whole number 0 .. n - 1, each equally likely.
int drawBelow(std::mt19937 &rng, int n);

// Shuffles the options of every question of every file and rewrites the files
// in place, changing nothing but the option lines and the "=: " lines. A file
// that cannot be read as a course text is reported to `err`, and then no file is
// changed. Returns 0, or 1 after a fault; `questions` is the number shuffled.
int shuffleFiles(const QStringList &files, std::mt19937 &rng, int &questions, QTextStream &err);
