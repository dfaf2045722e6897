// The result store: lesson states and item results between area.ck and memory.
#include "course/store.h"

#include "course/model.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/settings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using platform::exec;

namespace {

const QString kEditionSetting = QStringLiteral("课件版本");

// A stored lesson index: a whole number 0-19, else -1 (NULL, text, a fraction,
// a lesson this course does not have).
int lessonIndex(const QVariant &v)
{
    if (v.isNull())
        return -1;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d != std::floor(d) || d < 0 || d >= LessonCount)
        return -1;
    return int(d);
}

// A query whose rows ended on an error (rather than at their end) fails the load.
void throwIfFailed(const QSqlQuery &q)
{
    if (q.lastError().isValid())
        throw platform::DbError(q.lastError().text());
}

void readState(const QSqlQuery &q, TLessonState &st)
{
    st.score = q.value(QStringLiteral("score")).toFloat();
    st.sz_score = q.value(QStringLiteral("sz_score")).toFloat();
    st.zz_score = q.value(QStringLiteral("zz_score")).toFloat();
    st.passed = q.value(QStringLiteral("passed")).toInt();
}

} // namespace

void LoadAllLessonStates()
{
    QSqlQuery q = exec(QStringLiteral("select * from lession_state where dj=? order by id asc"), {1});
    while (q.next()) {
        const int k = lessonIndex(q.value(QStringLiteral("lession_idx")));
        if (k < 0)
            continue; // not a lesson of this course
        readState(q, LessonState[k]);
    }
    throwIfFailed(q);
}

void LoadLessonState(int dj, int lesson)
{
    if (lesson < 0 || lesson >= LessonCount)
        return;
    // Everything is read into copies first and taken only once all of it has
    // been read: a load that fails part-way leaves the records as they were.
    TLessonState state = LessonState[lesson];
    {
        QSqlQuery q = exec(QStringLiteral("select * from lession_state where dj=? and lession_idx=? order by id asc"),
                           {dj, lesson});
        if (q.next())
            readState(q, state);
        throwIfFailed(q);
    }
    // Records without a stored row stay cleared: nothing of the lesson held
    // before carries over into this one.
    std::array<TItemResult, ItemRecordCount> items{};
    int r = 0;
    {
        QSqlQuery q = exec(QStringLiteral("select * from score where dj=? and lession_idx=? order by id asc"),
                           {dj, lesson});
        while (r < ItemRecordCount && q.next()) {
            TItemResult &rec = items[r++];
            rec.lession = q.value(QStringLiteral("lession")).toString();
            rec.score = q.value(QStringLiteral("score")).toFloat();
            rec.passed = q.value(QStringLiteral("passed")).toInt();
            rec.isok = q.value(QStringLiteral("isok")).toInt();
            rec.iserr = q.value(QStringLiteral("iserr")).toInt();
            rec.timer = q.value(QStringLiteral("timer")).toInt();
        }
        throwIfFailed(q);
    }
    LessonState[lesson] = state;
    if (r == 0) {
        ResetLessonResults();
        return;
    }
    std::copy(items.begin(), items.end(), ItemResult);
}

void SaveLessonResult(int dj, int lesson)
{
    if (lesson < 0 || lesson >= LessonCount)
        return;
    platform::Transaction tx;
    const TLessonState &st = LessonState[lesson];
    {
        QSqlQuery q = exec(QStringLiteral("select id from lession_state where dj=? and lession_idx=? order by id asc limit 1"),
                           {dj, lesson});
        const QVariantList values{double(st.score), double(st.sz_score), double(st.zz_score), st.passed};
        if (q.next()) {
            exec(QStringLiteral("update lession_state set score=?, sz_score=?, zz_score=?, passed=?, "
                                "lession_idx=?, dj=? where id=?"),
                 values + QVariantList{lesson, dj, q.value(0)});
        } else {
            exec(QStringLiteral("insert into lession_state (score, sz_score, zz_score, passed, lession_idx, dj) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 values + QVariantList{lesson, dj});
        }
    }
    std::vector<QVariant> ids;
    {
        QSqlQuery q = exec(QStringLiteral("select id from score where dj=? and lession_idx=? order by id asc"), {dj, lesson});
        while (q.next())
            ids.push_back(q.value(0));
    }
    for (int k = 0; k < ItemRecordCount; ++k) {
        const TItemResult &r = ItemResult[k];
        const QVariantList values{double(r.score), r.passed, r.isok, r.iserr, r.timer,
                                  QStringLiteral("课程%1").arg(k + 1), lesson, dj};
        if (k < int(ids.size()))
            exec(QStringLiteral("update score set score=?, passed=?, isok=?, iserr=?, timer=?, lession=?, "
                                "lession_idx=?, dj=? where id=?"),
                 values + QVariantList{ids[k]});
        else
            exec(QStringLiteral("insert into score (score, passed, isok, iserr, timer, lession, lession_idx, dj) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    }
    tx.commit();
}

void ShowSaveFailure(const QString &detail)
{
    QString text = QStringLiteral("本次训练成绩没有保存！");
    QString reason;
    try {
        reason = platform::databaseWriteProblem();
    } catch (const platform::DbError &) {
    }
    if (!reason.isEmpty())
        text += QStringLiteral("\n原因：%1。").arg(reason);
    text += QStringLiteral("\n\n数据库的信息：%1").arg(detail);
    platform::messageBox(text, QString::fromUtf16(platform::kHintCaption), platform::Buttons::Ok,
                         platform::Icon::Exclamation);
}

int GetLessonCount()
{
    QSqlQuery q = exec(QStringLiteral("select count(*) as ct from lession"));
    return q.next() ? q.value(0).toInt() : -1;
}

int LoadCurEdition()
{
    const int stored = platform::readRegInt(kEditionSetting, -1, 0, 2);
    if (stored >= 0)
        return stored;
    if (platform::databaseOpen()) {
        try {
            QSqlQuery q = exec(QStringLiteral("select distinct xxs from lession where types=1 and xxs between 0 and 2"));
            std::vector<int> editions;
            while (q.next())
                editions.push_back(q.value(0).toInt());
            if (editions.size() == 1)
                return editions.front();
        } catch (const platform::DbError &) {
        }
    }
    return 2;
}

void StoreCurEdition(int edition)
{
    WriteRegString(kEditionSetting, QString::number(edition));
    CurEdition = edition;
}
