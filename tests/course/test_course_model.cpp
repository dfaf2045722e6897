// Score rule, unlock rule and lesson order of the course.
#include "course/model.h"
#include "course/steps.h"
#include "support/testenv.h"

#include <QTest>

class TestCourseModel : public QObject {
    Q_OBJECT
private slots:
    // The tests write into shared course globals such as CurLesson, ItemResult and LessonState, so
    // each test starts from reset records.
    void init() { testing::resetCourseRecords(); }

    // item is the number passed in, full the full marks returned, points the text written into the
    // first argument; "unchanged" marks rows, such as items 24 and 0, where the text is left as
    // given and 0 is returned.
    void scoreRule_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("full");
        QTest::addColumn<QString>("points");
        QTest::newRow("path") << 1 << 6 << "1.5";
        QTest::newRow("twin") << 6 << 6 << "1.5";
        QTest::newRow("flash") << 10 << 7 << "1";
        QTest::newRow("schulte") << 11 << 4 << "2";
        QTest::newRow("odd") << 12 << 5 << "1";
        QTest::newRow("restore") << 14 << 4 << "2";
        QTest::newRow("phrase") << 15 << 7 << "1";
        QTest::newRow("groups") << 16 << 6 << "1";
        QTest::newRow("colours") << 17 << 2 << "1";
        QTest::newRow("pairs") << 18 << 4 << "1";
        QTest::newRow("spare") << 19 << 100 << "1";
        QTest::newRow("reading") << 22 << 100 << "2.5";
        QTest::newRow("free") << 23 << 100 << "5";
        QTest::newRow("none") << 24 << 0 << "unchanged";
        QTest::newRow("zero") << 0 << 0 << "unchanged";
    }
    void scoreRule()
    {
        QFETCH(int, item);
        QFETCH(int, full);
        QFETCH(QString, points);
        // The text is preset so that a call which writes nothing leaves exactly "unchanged".
        QString text = "unchanged";
        QCOMPARE(GetScoreRule(text, item), full);
        QCOMPARE(text, points);
    }

    void eyeTrainingFullMarksMakeHundred()
    {
        float sum = 0;
        // The full marks of items 1 to 18 add up to exactly 100; these are whole numbers, so
        // adding them as float is exact.
        for (int item = 1; item <= 18; ++item) {
            QString p;
            sum += GetScoreRule(p, item);
        }
        QCOMPARE(sum, 100.0f);
    }

    void currentExerciseItem()
    {
        // Item −1 asks for the current item through the CurrentExerciseItem hook; with the hook
        // set to nullptr the result is 0.
        CurrentExerciseItem = [] { return 11; };
        QString p;
        QCOMPARE(GetScoreRule(p, -1), 4);
        CurrentExerciseItem = nullptr;
        QCOMPARE(GetScoreRule(p, -1), 0);
    }

    // Eye total, items 20-22, item 23 -> steps (eye, method, free) and pass.
    void unlockAfterResult_data()
    {
        QTest::addColumn<float>("eye");
        QTest::addColumn<QList<float>>("reading");
        QTest::addColumn<float>("free");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("passed");
        // The threshold is 80 in every step: an eye total of 79.5 leaves the buttons as they were;
        // one reading item at 77.5 blocks free application even with a free score of 100; and all
        // items at exactly 80 pass the lesson.
        QTest::newRow("below 80 leaves buttons") << 79.5f << QList<float>{90, 90, 90} << 90.0f << "111" << 0;
        QTest::newRow("exactly 80 opens method") << 80.0f << QList<float>{0, 0, 0} << 0.0f << "010" << 0;
        QTest::newRow("one reading item short") << 85.0f << QList<float>{80, 80, 77.5f} << 100.0f << "010" << 0;
        QTest::newRow("reading done opens free") << 85.0f << QList<float>{80, 82.5f, 90} << 75.0f << "001" << 0;
        QTest::newRow("all steps pass") << 80.0f << QList<float>{80, 80, 80} << 80.0f << "111" << 1;
    }
    void unlockAfterResult()
    {
        QFETCH(float, eye);
        QFETCH(QList<float>, reading);
        QFETCH(float, free);
        QFETCH(QString, steps);
        QFETCH(int, passed);
        CurLesson = 3;
        // The check further down expects the lesson score to equal this one value, since the total
        // is rebuilt from the item records.
        ItemResult[0].score = eye; // the total is recomputed from the item records
        for (int k = 0; k < 3; ++k)
            ItemResult[19 + k].score = reading[k];
        ItemResult[22].score = free;
        ApplyUnlockAfterResult();
        const auto &s = course::steps();
        // Builds the three flags into a string such as "010" to compare with the row.
        QCOMPARE(QString("%1%2%3").arg(int(s.eyeTraining)).arg(int(s.methodPractice)).arg(int(s.freeApplication)),
                 steps);
        QCOMPARE(LessonState[3].passed, passed);
        QCOMPARE(LessonState[3].score, eye);
        // The reading score is the sum of items 20 to 22, for example 80 + 82.5 + 90 = 252.5.
        QCOMPARE(LessonState[3].sz_score, reading[0] + reading[1] + reading[2]);
        QCOMPARE(LessonState[3].zz_score, free);
    }

    void passIsNeverCleared()
    {
        CurLesson = 0;
        LessonState[0].passed = 1;
        ItemResult[0].score = 10;
        // A score of 10 leaves an earlier pass of 1 in place.
        ApplyUnlockAfterResult();
        QCOMPARE(LessonState[0].passed, 1);
    }

    void unlockOnSelection()
    {
        // Eye training keeps its state below 80.
        SetEyeTrainingEnabled(false);
        LessonState[2].score = 70;
        ApplyUnlockOnSelection(2);
        QVERIFY(!course::steps().eyeTraining && !course::steps().methodPractice && !course::steps().freeApplication);
        // A passed lesson opens all three.
        LessonState[4].passed = 1;
        ApplyUnlockOnSelection(4);
        QVERIFY(course::steps().eyeTraining && course::steps().methodPractice && course::steps().freeApplication);
        // 85 with reading items done: only free application; item 23 is not tested.
        LessonState[5].score = 85;
        ItemResult[19].score = 80;
        ItemResult[20].score = 82.5f;
        ItemResult[21].score = 90;
        ApplyUnlockOnSelection(5);
        QVERIFY(!course::steps().eyeTraining && !course::steps().methodPractice && course::steps().freeApplication);
    }

    void resetLessonResults()
    {
        CurLesson = 1;
        // After the reset, the item's score and timer are 0 while its label stays; the lesson
        // loses its pass, method and free are disabled and eye training is enabled.
        ItemResult[4] = {5, 1, "课程5", 3, 1, 7};
        LessonState[1] = {50, 10, 20, 1};
        ResetLessonResults();
        QCOMPARE(ItemResult[4].score, 0.0f);
        QCOMPARE(ItemResult[4].timer, 0);
        QCOMPARE(ItemResult[4].lession, QString("课程5")); // the row label stays
        QCOMPARE(LessonState[1].passed, 0);
        QVERIFY(!course::steps().methodPractice && !course::steps().freeApplication);
        QVERIFY(course::steps().eyeTraining);
        // Without a lesson only the item records are cleared.
        CurLesson = -1;
        LessonState[1].score = 9;
        ResetLessonResults();
        QCOMPARE(LessonState[1].score, 9.0f);
    }

    void lessonOrder()
    {
        // Lesson 0 is always open; a later lesson shows open when it or its predecessor has
        // passed, but is refused unless its predecessor has passed, as lessons 1 and 2 show below.
        QVERIFY(LessonShownOpen(0));
        QVERIFY(!LessonShownOpen(1));
        QVERIFY(!LessonRefused(0));
        QVERIFY(LessonRefused(1));
        LessonState[0].passed = 1;
        QVERIFY(LessonShownOpen(1));
        QVERIFY(!LessonRefused(1));
        // A lesson that passed itself shows open, yet is refused while its predecessor has lost its pass.
        LessonState[0].passed = 0;
        LessonState[1].passed = 1;
        QVERIFY(LessonShownOpen(1));
        QVERIFY(LessonRefused(1));
        QVERIFY(LessonShownOpen(2));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs the private slots of
// TestCourseModel.
QTEST_MAIN(TestCourseModel)
#include "test_course_model.moc"
