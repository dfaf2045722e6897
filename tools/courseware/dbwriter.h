// Courseware tool: writing area.ck and the courseware file of the update server.
// Writing database files: the program's area.ck and the courseware file that
// an update server hands out.
#pragma once

#include "coursefile.h"

#include <QList>
#include <QString>

// True when the file holds anything a learner made: results or library articles
// (or when it cannot be read, so that it is never touched).
bool holdsLearnerData(const QString &path);

// area.ck from the schema plus the given texts. Leaves a file with learner data alone.
int makeProgramDb(const QString &schemaPath, const QString &out, const QList<CourseText> &texts);

// A file with only the tables lession and answer, holding the given texts.
int makeServerDb(const QString &out, const QList<CourseText> &texts);
