// Courseware tool: the rules a quiz and an edition must meet.
// The rules that make a quiz one only reading can pass, and the rules over a
// whole edition: texts per lesson, how the right letters fall, how often the
// right option is the longest, titles and openings used once.
#pragma once

#include "coursefile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of question a "T: " line may give: main idea, inference, sequence,
// word in context, detail, attitude.
const QStringList &questionKinds();

// True when the right option has more characters than each of the other three.
bool rightIsLongest(const Question &q);

// The first sentence of the text, up to and with the first 。！？ (the whole
// first paragraph when it has none), without white space.
QString openingSentence(const CourseText &t);

// Rules of one text: every question has a kind, the minimum of each kind, the
// right option the longest in at most 3 questions.
void checkQuiz(const CourseText &t, QList<Problem> &problems);

// Rules over the editions in `texts` (from the folder `dir`). Counts and shares
// are faults with `complete`, otherwise notes; a title or opening used twice is
// always a fault.
void checkEditions(const QString &dir, const QList<CourseText> &texts, bool complete, QList<Problem> &problems,
                   QStringList &notes);

// One line per text (file, characters, ratio to S, right option the longest,
// kinds) and a summary per edition, for the writers.
QStringList courseStats(const QString &dir, const QList<CourseText> &texts);
