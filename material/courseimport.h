#pragma once
// The course-text import: a text file of numbered articles ("1、" title, count
// line, text, then question and answer lines from "1：") stored as the course
// texts of one lesson with their questions.
#include <QString>
#include <QStringList>

namespace material {

struct CourseImportResult {
    QString error;     // the message to show; empty when the import went through
    bool logReset = false; // the log was started afresh (false only for an empty file)
    QStringList log;   // the lines of the import log
};

// Imports the decoded file text into lesson `lessonNo` (1-20). The whole file
// is stored in one transaction: when an article or a question cannot be read,
// nothing is stored and `error` says why. Throws platform::DbError.
CourseImportResult importCourseText(const QString &fileText, int lessonNo);

// Removes every character up to U+0020 from both ends (not the ideographic space).
QString trimControls(const QString &s);

} // namespace material
