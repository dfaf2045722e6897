// The course texts and their questions in area.ck: writing, listing, deleting, clearing.
#pragma once
// Course texts (`lession`) and their questions (`answer`): the writers of the
// course-text import and the lesson-text page's list, delete and clear.
// Database errors are thrown as platform::DbError.
#include <QList>
#include <QString>
#include <QVariant>

namespace material {

// -1 when a text of this title and types is stored (any lesson); -99 when
// none is and checkOnly is set; otherwise appends the text and returns its id.
int SaveLessionText(const QString &title, const QString &text, int words, int types, int lessonNo, int idx,
                    bool checkOnly);
// -1 when this question is stored for that text; otherwise appends it and returns its id.
int SaveAnswer(const QString &question, const QString &answer, const QString &isok, int lessionId);

struct Rows {
    QStringList columns;
    QList<QVariantList> rows;
};
// The course texts (types 1) of lesson n (1-20), every column, table order.
Rows lessonTexts(int lessonNo);
// The questions of a text: id, lession, question, answer, isok.
Rows questionsOf(int lessionId);
// Changes one column (question, answer or isok) of a question row.
void updateQuestion(int answerId, const QString &column, const QString &value);
// Deletes a text and its questions together.
void deleteLessionText(int lessionId);
// Deletes the course texts of lesson n and their questions together.
void clearLesson(int lessonNo);

} // namespace material
