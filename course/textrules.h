// The rules every course text and its questions keep, wherever the text comes from.
#pragma once
// The rules every course text and its questions keep, wherever the text comes
// from: the courseware sources (coursewaretool check) and the courseware file
// of an update (checked before anything is installed). Plain functions on
// Qt Core alone, so that the tools can build this file on its own.
#include <QList>
#include <QString>
#include <QStringList>

// One comprehension question as the reading window shows it.
struct QuizQuestion {
    QString question;
    QStringList options; // option texts without their "A." labels
    int right = -1;      // index of the right option; -1 when it is none of them
};

// A broken rule, and what it concerns.
struct TextFault {
    enum class Field { Title, Text, Words, Questions, Question, Option, Answer };
    Field field = Field::Text;
    int question = -1; // index into the questions (Question, Option, Answer)
    int option = -1;   // index into the options (Option)
    QString message;
};

constexpr int kQuestionsPerText = 10;
constexpr int kOptionsPerQuestion = 4;
constexpr int kMaxTitleLength = 18;
constexpr int kMaxTextLength = 10000;
constexpr int kMaxQuestionLength = 40;
constexpr int kMaxOptionLength = 18;

// The reference character count of a text: every character but white space
// (the ideographic spaces of paragraph indents and the line breaks included).
int CountTextCharacters(const QString &txt);

// A question in its stored form taken apart: `answer` holds the options
// joined by ASCII commas, each with its letter label ("A.xx,B.yy,C.zz,D.ww"),
// `isok` the right option as it stands there.
QuizQuestion QuestionFromColumns(const QString &question, const QString &answer, const QString &isok);

// Checks one text: a title (at most 18 characters), a text that is neither
// empty nor longer than 10000 characters, `words` the text's character count in
// decimal digits, ten questions, each with a question of at most 40 characters
// and four different options of at most 18 characters without ASCII commas,
// the right option among them. An empty list: the text keeps every rule.
QList<TextFault> CheckCourseText(const QString &title, const QString &txt, const QString &words,
                                 const QList<QuizQuestion> &questions);
