// Courseware of an update: a downloaded file checked, then installed in one transaction.
#pragma once
// The courseware of an update: a downloaded database file with the tables
// lession and answer, checked and then installed into area.ck as one unit.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

struct CoursewareRows {
    QList<QVariantList> lession; // id, title, txt, words, types, lession_no, idx, zuoze, xxs
    QList<QVariantList> answer;  // id, lession, question, answer, isok
};

// Reads the rows of `edition` (types 0 or xxs = edition; every row for a
// negative edition) and their questions from a downloaded courseware file, and
// checks them: the file opens as a database, both tables and all their columns
// are there, the keys are whole numbers (a text's within the range of int, as
// the reading window holds it), every text has a lesson 1-20 and keeps the
// rules of a course text with its questions (course/textrules.h).
// Returns false with the reason in `why` when anything is wrong; one text that
// breaks a rule refuses the whole file. SQLite's memory stays within 16 MB more
// than before while the file is read: a damaged file that claims more is refused.
bool ReadCourseware(const QString &path, int edition, CoursewareRows &rows, QString *why = nullptr);

// Replaces every row of lession and answer in the program's database by the
// given rows (keys kept), in one transaction; questions whose text is not
// installed are dropped. `step` is told 1, 2, 3 and 5 of 5 on the way.
// Throws platform::DbError; then the old rows are still there.
void InstallCourseware(const CoursewareRows &rows, const std::function<void(int)> &step = {});
