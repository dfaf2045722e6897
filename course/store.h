// The result store: lesson states and item results between area.ck and memory.
#pragma once
#include <QString>

// Moves the course results between area.ck and the records in memory.
// Every function throws platform::DbError when the database fails.

// Every stored lesson state into LessonState (rows in id order; later rows win).
void LoadAllLessonStates();
// The state and the 25 item records of one lesson (dj: course kind, always 1).
// A lesson without item rows is cleared with ResetLessonResults.
void LoadLessonState(int dj, int lesson);
// LessonState[lesson] and all 25 item records, in one transaction: the first
// save appends the rows, later saves edit them in place.
void SaveLessonResult(int dj, int lesson);
// Tells the learner that a result was not saved: why, in plain words where the
// cause is known, and the database's own text as the detail.
void ShowSaveFailure(const QString &detail);
// Number of rows of the table lession, all editions and kinds.
int GetLessonCount();
// The installation's courseware edition: the stored setting, else the one
// edition of the installed texts, else 2.
int LoadCurEdition();
// Keeps the installation's edition (the courseware installation calls it).
void StoreCurEdition(int edition);
