// The course texts and their questions in area.ck: writing, listing, deleting, clearing.
#include "material/coursetexts.h"

#include "platform/database.h"

#include <QSqlRecord>

namespace material {

using platform::exec;

namespace {
// Texts are stored as texts: an empty one never becomes NULL.
QVariant str(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
} // namespace

// A duplicate is checked before checkOnly, so a check-only call still reports -1 for a stored
// text. Otherwise it reports -99 and writes nothing. The word count is stored as its decimal text,
// and the new row's id is converted to int.
int SaveLessionText(const QString &title, const QString &text, int words, int types, int lessonNo, int idx,
                    bool checkOnly)
{
    // The lookup ignores lessonNo. A title stored in lesson 3 therefore blocks the same title with
    // the same types in lesson 5.
    QSqlQuery q = exec(QStringLiteral("select id from lession where title=? and types=? limit 1"), {str(title), types});
    if (q.next())
        return -1;
    if (checkOnly)
        return -99;
    QSqlQuery ins = exec(QStringLiteral("insert into lession (title, txt, words, types, lession_no, idx) "
                                        "values (?, ?, ?, ?, ?, ?)"),
                         {str(title), str(text), QString::number(words), types, lessonNo, idx});
    return ins.lastInsertId().toInt();
}

int SaveAnswer(const QString &question, const QString &answer, const QString &isok, int lessionId)
{
    // Duplicates are only checked within one text, so the same question under another lession id
    // is stored again.
    QSqlQuery q = exec(QStringLiteral("select id from answer where lession=? and question=? limit 1"),
                       {lessionId, str(question)});
    if (q.next())
        return -1;
    QSqlQuery ins = exec(QStringLiteral("insert into answer (question, answer, isok, lession) values (?, ?, ?, ?)"),
                         {str(question), str(answer), str(isok), lessionId});
    return ins.lastInsertId().toInt();
}

namespace {
// Column names come from the record, so a result with no rows still lists its columns. Each row
// holds every column in the query's order.
Rows readRows(QSqlQuery q)
{
    Rows r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        r.rows << row;
    }
    return r;
}
} // namespace

Rows lessonTexts(int lessonNo)
{
    return readRows(exec(QStringLiteral("select * from lession where lession_no=? and types=1"), {lessonNo}));
}

Rows questionsOf(int lessionId)
{
    return readRows(
        exec(QStringLiteral("select id, lession, question, answer, isok from answer where lession=?"), {lessionId}));
}

void updateQuestion(int answerId, const QString &column, const QString &value)
{
    // The column name comes from a fixed list, never from the user.
    static const QStringList kColumns = {QStringLiteral("question"), QStringLiteral("answer"), QStringLiteral("isok")};
    // An unknown column name returns silently and changes nothing.
    if (!kColumns.contains(column))
        return;
    // Only one of the three checked names can reach %1; the value and the id are bound. An empty
    // value is stored as an empty text through str.
    exec(QStringLiteral("update answer set %1=? where id=?").arg(column), {str(value), answerId});
}

void deleteLessionText(int lessionId)
{
    // Both deletes are committed together by the single commit at the end.
    platform::Transaction t;
    exec(QStringLiteral("delete from lession where id=?"), {lessionId});
    exec(QStringLiteral("delete from answer where lession=?"), {lessionId});
    t.commit();
}

void clearLesson(int lessonNo)
{
    platform::Transaction t;
    // Answers go first because the subquery finds their texts through the lession rows that the
    // next statement removes. In the other order the questions would stay behind with no text.
    exec(QStringLiteral("delete from answer where lession in (select id from lession where lession_no=? and types=1)"),
         {lessonNo});
    exec(QStringLiteral("delete from lession where lession_no=? and types=1"), {lessonNo});
    t.commit();
}

} // namespace material
