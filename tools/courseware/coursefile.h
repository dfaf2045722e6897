// Courseware tool: reading and checking the courseware sources.
// Reading and checking the courseware sources: one UTF-8 file per lesson text,
// resources/courseware/ed<E>/l<LL>-<NN>.txt.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Question {
    QString question;
    QStringList options; // four options, without their "A." prefix
    QChar right;         // 'A'..'D'
    int line = 0;        // line of the "Q: " line
    QString kind;        // the "T: " line (checking only, never stored); empty when missing

    // The stored forms: "A.xx,B.yy,C.zz,D.ww" and the right option as it stands there.
    QString answerColumn() const;
    QString isokColumn() const;
};

struct CourseText {
    QString path;
    int edition = -1;
    int lesson = 0;
    int number = 0; // running number of the text within its lesson
    QString title;
    QString author;
    QStringList paragraphs; // each with its leading "　　"
    QList<Question> questions;

    QString txt() const { return paragraphs.join(QStringLiteral("\r\n")); }
    int characterCount() const; // characters and punctuation, without indents and line breaks
};

struct Problem {
    QString path;
    int line = 0; // 0: the problem concerns the whole file or folder
    QString message;
    QString toString() const;
};

// Allowed length of a text (characters) for an edition and a lesson: a band of
// the lesson's reading speed S, in tenths (edition 2: 7-10, edition 1: 6-9,
// edition 0: 4-7), bounds included, in whole characters.
struct LengthRange {
    int min = 0;
    int max = 0;
    int lowTenths = 0;
    int highTenths = 0;
};
LengthRange allowedLength(int edition, int lesson);
int lessonSpeed(int lesson); // characters per minute, S = 600 + 100 x (lesson - 1)

// Parses one file. Faults of form that leave the text unusable go to `problems`;
// the returned text holds what could be read.
CourseText parseCourseFile(const QString &path, QList<Problem> &problems);

// Every ed*/l*.txt under `dir`, sorted by edition, lesson and number.
QStringList courseFiles(const QString &dir);

// Parses the files of one edition (or of all editions for -1). Returns false when
// a file could not be read into a usable text.
bool loadCourseTexts(const QString &dir, int edition, QList<CourseText> &texts, QList<Problem> &problems);

// Checks every rule of content and form. The rules over a whole edition (texts
// per lesson, shares of answer letters and of right options that are the
// longest) are faults with `complete`, otherwise notes; the rules of a single
// text are always faults. Returns the faults; notes go to `notes`.
QList<Problem> checkCourseware(const QString &dir, bool complete, QStringList &notes);
