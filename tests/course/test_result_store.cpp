// Loading and saving the course results in area.ck.
#include "course/model.h"
#include "course/steps.h"
#include "course/store.h"
#include "platform/database.h"
#include "support/testenv.h"

#include <QSqlQuery>
#include <QTest>

namespace {
QStringList scoreLabels(int lesson)
{
    QSqlQuery q = platform::exec("select lession from score where lession_idx=? order by id", {lesson});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

class TestResultStore : public QObject {
    Q_OBJECT
private slots:
    void firstSaveAppendsLaterSavesEdit()
    {
        testing::TestEnv env;
        CurLesson = 2;
        LessonState[2] = {81.5f, 200, 90, 1};
        for (int k = 0; k < 25; ++k)
            ItemResult[k] = {float(k) + 0.5f, k % 2, {}, k, 25 - k, k == 24 ? 9 : 0};
        SaveLessonResult(1, 2);
        QCOMPARE(env.count("lession_state"), 1);
        QCOMPARE(env.count("score"), 25);
        QStringList expected;
        for (int k = 1; k <= 25; ++k)
            expected << QString("课程%1").arg(k);
        QCOMPARE(scoreLabels(2), expected);

        ItemResult[18].score = 42; // spare item 19 is saved like the others
        SaveLessonResult(1, 2);
        QCOMPARE(env.count("lession_state"), 1);
        QCOMPARE(env.count("score"), 25);

        testing::resetCourseRecords();
        CurLesson = 2;
        LoadLessonState(1, 2);
        QCOMPARE(LessonState[2].score, 81.5f);
        QCOMPARE(LessonState[2].passed, 1);
        QCOMPARE(ItemResult[18].score, 42.0f);
        QCOMPARE(ItemResult[24].timer, 9);
        QCOMPARE(ItemResult[24].isok, 24);
        QCOMPARE(ItemResult[24].lession, QString("课程25"));
        QCOMPARE(ItemResult[3].iserr, 22);
    }

    void neverSavedLessonIsCleared()
    {
        testing::TestEnv env;
        CurLesson = 5;
        LessonState[5] = {50, 1, 1, 0};
        ItemResult[0].score = 6;
        SetMethodPracticeEnabled(true);
        SetFreeApplicationEnabled(true);
        LoadLessonState(1, 5);
        QCOMPARE(ItemResult[0].score, 0.0f);
        QCOMPARE(LessonState[5].score, 0.0f);
        QVERIFY(!course::steps().methodPractice);
        QVERIFY(!course::steps().freeApplication);
    }

    void startUpTakesLaterRowSelectionTheEarlier()
    {
        testing::TestEnv env;
        env.sql("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 3, 10, 0, 0, 0);"
                "insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 3, 90, 0, 0, 1);"
                "insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 99, 90, 0, 0, 1);"
                "insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (2, 4, 90, 0, 0, 1)");
        LoadAllLessonStates();
        QCOMPARE(LessonState[3].score, 90.0f);
        QCOMPARE(LessonState[4].score, 0.0f); // another course kind
        CurLesson = 3;
        LessonState[3].score = 20;
        SaveLessonResult(1, 3);
        LessonState[3].score = 0;
        LoadLessonState(1, 3);
        QCOMPARE(LessonState[3].score, 20.0f);
        QSqlQuery q = platform::exec("select score from lession_state where lession_idx=3 order by id");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toFloat(), 20.0f);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toFloat(), 90.0f);
    }

    void emptyTablesLeaveZero()
    {
        testing::TestEnv env;
        LoadAllLessonStates();
        for (const TLessonState &s : LessonState)
            QCOMPARE(s.score, 0.0f);
    }

    void noLessonTouchesNothing()
    {
        testing::TestEnv env;
        SaveLessonResult(1, -1);
        LoadLessonState(1, -1);
        QCOMPARE(env.count("score"), 0);
        QCOMPARE(env.count("lession_state"), 0);
    }

    void partialAndOverfullRows()
    {
        testing::TestEnv env;
        // 3 rows for lesson 0 (a file from elsewhere), 27 for lesson 1.
        for (int k = 0; k < 3; ++k)
            env.sql(QString("insert into score (dj, lession_idx, lession, score, passed, isok, iserr, timer) "
                            "values (1, 0, 'x', %1, 0, 0, 0, 0)").arg(k + 1));
        for (int k = 0; k < 27; ++k)
            env.sql(QString("insert into score (dj, lession_idx, lession, score, passed, isok, iserr, timer) "
                            "values (1, 1, 'y', %1, 0, 0, 0, 0)").arg(k + 1));
        CurLesson = 0;
        LoadLessonState(1, 0);
        QCOMPARE(ItemResult[2].score, 3.0f);
        SaveLessonResult(1, 0); // edits the three and appends the missing 22
        QCOMPARE(scoreLabels(0).size(), 25);
        QCOMPARE(scoreLabels(0).last(), QString("课程25"));

        CurLesson = 1;
        LoadLessonState(1, 1); // the rows after the 25th are not records
        QCOMPARE(ItemResult[24].score, 25.0f);
        SaveLessonResult(1, 1);
        QCOMPARE(scoreLabels(1).size(), 27);
    }

    void failedSaveLeavesTheOldRows()
    {
        testing::TestEnv env;
        CurLesson = 0;
        ItemResult[0].score = 6;
        LessonState[0].score = 6;
        SaveLessonResult(1, 0);
        // A database that fails half-way through the next save.
        platform::exec("create trigger failing before update on score when new.lession = '课程13' "
                       "begin select raise(abort, 'disk full'); end");
        ItemResult[0].score = 1.5f;
        LessonState[0].score = 1.5f;
        QVERIFY_THROWS_EXCEPTION(platform::DbError, SaveLessonResult(1, 0));
        QSqlQuery q = platform::exec("select score from score where lession='课程1'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toFloat(), 6.0f);
        QSqlQuery s = platform::exec("select score from lession_state");
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toFloat(), 6.0f);
    }

    void missingDatabaseFails()
    {
        testing::TestEnv env(false);
        QVERIFY_THROWS_EXCEPTION(platform::DbError, LoadAllLessonStates());
        QString error;
        QVERIFY(!platform::openDatabase(env.folder() + "/area.ck", &error));
        QVERIFY(!QFile::exists(env.folder() + "/area.ck"));
    }

    void editionFromTexts()
    {
        testing::TestEnv env;
        QCOMPARE(LoadCurEdition(), 2); // no texts
        env.sql("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs) values ('a', 'b', '1', 1, 1, 1, '', 0)");
        QCOMPARE(LoadCurEdition(), 0);
        env.sql("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs) values ('c', 'd', '1', 1, 1, 1, '', 1)");
        QCOMPARE(LoadCurEdition(), 2); // more than one edition
        StoreCurEdition(1);
        QCOMPARE(LoadCurEdition(), 1);
        QCOMPARE(GetLessonCount(), 2);
    }
};

QTEST_MAIN(TestResultStore)
#include "test_result_store.moc"
