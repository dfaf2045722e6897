// The lesson texts and their comprehension questions, read from area.ck.
#include "reading/lessontexts.h"

#include "course/model.h"
#include "platform/database.h"
#include "platform/random.h"

#include <QSqlQuery>
#include <QVariant>

// Grows by one id with each text picked; candidates() leaves these ids out, so a text is not
// picked twice until the list is cleared.
QList<int> ReadIds;

void ResetReadIds() { ReadIds.clear(); }

namespace {

// Ids of the candidate texts, in stored order; lesson 0 means any lesson.
QList<int> candidates(int lessonNo)
{
    // The values are bound to the ? marks in the order they are appended, so each clause added
    // below pushes its value right after its mark.
    QString sql = QStringLiteral("select id from lession where types=1 and xxs=?");
    QVariantList values{CurEdition};
    if (lessonNo > 0) {
        sql += QStringLiteral(" and lession_no=?");
        values << lessonNo;
    }
    // Each read id adds one mark and one value: three read ids give "id not in (?,?,?)". An empty
    // list adds no clause at all.
    if (!ReadIds.isEmpty()) {
        QStringList marks;
        for (int id : std::as_const(ReadIds)) {
            marks << QStringLiteral("?");
            values << id;
        }
        sql += QStringLiteral(" and id not in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by id");
    QSqlQuery q = platform::exec(sql, values);
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

} // namespace

LessionRec PickLessionText()
{
    LessionRec rec;
    QList<int> ids = candidates(CurLesson + 1);
    // No unread text of this lesson is left, so the search widens to every lesson of the edition,
    // still leaving out the read ids.
    if (ids.isEmpty())
        ids = candidates(0);
    if (ids.isEmpty())
        return rec;
    platform::randomize();
    const int id = ids.at(platform::random(int(ids.size())));
    QSqlQuery q = platform::exec(
        QStringLiteral("select id, title, txt, words, zuoze, types from lession where id=?"), {id});
    if (!q.next())
        return rec;
    rec.id = q.value(0).toInt();
    rec.title = q.value(1).toString();
    rec.txt = q.value(2).toString();
    rec.words = q.value(3).toString();
    rec.zuoze = q.value(4).toString();
    rec.types = q.value(5).toInt();
    // The id is recorded only after its row was found, so a failed lookup leaves ReadIds as it
    // was.
    ReadIds << rec.id;
    return rec;
}

LessionRec LoadQuestion(int id, int n)
{
    LessionRec rec;
    QSqlQuery q = platform::exec(
        QStringLiteral("select question, answer, isok from answer where lession=? order by id"), {id});
    bool any = false;
    // Walks the rows up to n and keeps the last one read. With n = 3 and only two questions, rows
    // 0 and 1 are read and question 1 comes back. A negative n counts as 0.
    for (int i = 0; i <= std::max(0, n) && q.next(); ++i) {
        any = true;
        rec.question = q.value(0).toString();
        rec.answer = q.value(1).toString();
        rec.isok = q.value(2).toString();
    }
    if (!any) {
        rec.question.clear();
        rec.answer.clear();
        rec.isok.clear();
    }
    return rec;
}
