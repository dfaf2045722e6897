// Tests of lesson selection and progression in the main window.
// Lesson selection and progression in the main window: lesson order and its
// notices, step buttons from the stored results, the lesson parameters, the
// course entry page, the eye-training step's confirmation, and the guards
// that keep a lesson's stored results safe.
#include "app/categorybuttons.h"
#include "app/mainwindow.h"
#include "course/model.h"
#include "course/navigation.h"
#include "course/steps.h"
#include "course/store.h"
#include "platform/database.h"
#include "platform/widgets.h"
#include "reading/lessontexts.h"
#include "reading/readingwindow.h"
#include "support/mainwindowfixture.h"
#include "support/testenv.h"
#include "training/afterimagewindow.h"
#include "training/exercisewindow.h"

#include <QLabel>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

using platform::Answer;

namespace {

// Expected message-box texts. Each test registers the one it expects with env->boxes.expect before
// the action that should show it.
const QString kNotice = QStringLiteral("亲爱的学员：本课时中的眼商训练");
const QString kRefused = QStringLiteral("您前面的测试未达标,请努力训练,早日晋级!");
const QString kEntryRefused = QStringLiteral("您前面的测试未达标,请先在左边列表选择学习课程!");
const QString kNoLesson = QStringLiteral("请先在左边列表选择学习课程!");
const QString kRestart = QStringLiteral("您已通过本项训练，如果再次进入将开始新的训练！\n\n您需要开始新的测试，重新开始训练吗？");

// One lesson's results as store() writes them: eye is item 1's score, r20 to r23 are the scores of
// items 20 to 23, and passed is the stored pass flag.
struct Stored {
    float eye = 0;
    float r20 = 0, r21 = 0, r22 = 0, r23 = 0;
    int passed = 0;
};

// Writes a lesson's results into area.ck as a finished run would.
void store(int lesson, const Stored &s)
{
    // Every item result is cleared first, so scores left by an earlier store() call or test are
    // not saved with this lesson.
    for (TItemResult &r : ItemResult)
        r = TItemResult{};
    // Item n sits at index n-1: item 1 at index 0, items 20 to 23 at indexes 19 to 22.
    ItemResult[0].score = s.eye;
    ItemResult[19].score = s.r20;
    ItemResult[20].score = s.r21;
    ItemResult[21].score = s.r22;
    ItemResult[22].score = s.r23;
    // The lesson state takes the eye score, the sum of items 20 to 22, and item 23 on its own. For
    // example, {100, 90, 90, 90, 90, 1} becomes {100, 270, 90, 1}.
    LessonState[lesson] = {s.eye, s.r20 + s.r21 + s.r22, s.r23, s.passed};
    // The save is made under dj=1, the same value the two queries below filter on.
    SaveLessonResult(1, lesson);
}

// Takes the lesson's rows in id order and skips item-1 of them, so item 20 is the twentieth row.
// It returns -1 when there is no such row, which a test can tell apart from a stored 0.
float storedItemScore(int lesson, int item)
{
    QSqlQuery q = platform::exec(
        QStringLiteral("select score from score where dj=1 and lession_idx=? order by id asc limit 1 offset ?"),
        {lesson, item - 1});
    return q.next() ? q.value(0).toFloat() : -1;
}

// Returns -1 when the lesson has no state row, and otherwise the stored flag.
int storedPassed(int lesson)
{
    QSqlQuery q = platform::exec(QStringLiteral("select passed from lession_state where dj=1 and lession_idx=?"), {lesson});
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// Each test gets a fresh main-window fixture and starts as the program does, with stored states
// loaded and no lesson selected.
class TestLessons : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::MainWindowFixture> fx;
    testing::TestEnv *env = nullptr;
    TForm1 *w = nullptr;

    // As at start-up: every stored state loaded, nothing selected.
    void startProgram()
    {
        // The records are reset and then loaded again. Results written by store() before this call
        // are therefore visible afterwards, as lessonButtonPictures relies on.
        testing::resetCourseRecords();
        LoadAllLessonStates();
        w->installHooks();
        w->UpdateLessonButtons();
    }
    // Takes a zero-based index: click(0) selects lesson 1 and click(3) selects lesson 4.
    void click(int lesson) { w->CategoryButtons1->clickButton(lesson); }
    // The three step buttons, read through their enabled state: eye training, method practice and
    // free application.
    bool eye() const { return w->ToolButton6->isEnabled(); }
    bool method() const { return w->ToolButton7->isEnabled(); }
    bool freeApp() const { return w->ToolButton9->isEnabled(); }

private slots:
    // A new fixture for every test, so the windows' fields and the global lesson variables start
    // from the fixture's state.
    void init()
    {
        fx = std::make_unique<testing::MainWindowFixture>();
        env = &fx->env;
        w = fx->w;
        startProgram();
    }

    void cleanup()
    {
        fx->finish();
        fx.reset();
    }

    void firstLessonOfAFreshInstallation()
    {
        env->boxes.expect(kNotice);
        // Lesson 1 has no previous lesson to check, so a fresh installation shows only the notice.
        // Only eye training is enabled, with lesson 1's parameters from lessonParams.
        click(0);
        QCOMPARE(w->lbl3->text(), QStringLiteral("正式课程：   第1课"));
        QVERIFY(eye());
        QVERIFY(!method());
        QVERIFY(!freeApp());
        QCOMPARE(Form3->Speed, 300);
        QCOMPARE(Form3->AnswerSeconds, 6);
        QCOMPARE(Form5->ReadSpeed, 600.0f);
        QCOMPARE(CurLesson, 0);
        QCOMPARE(ClickedLesson, 0);
        QCOMPARE(ChartLesson, 0);
        QCOMPARE(env->boxes.shown.last().caption, QStringLiteral("温馨提示"));
    }

    void lessonWhosePredecessorHasNotPassedIsRefused()
    {
        store(2, {100, 90, 90, 90, 90, 1}); // lesson 3 passed, lesson 4 not
        startProgram();
        env->boxes.expect(kRefused);
        // The refused selection still makes index 4 current in all three lesson variables, but the
        // list keeps no selection and the heading shows other text.
        click(4);
        QCOMPARE(w->CategoryButtons1->selectedIndex(), -1);
        QCOMPARE(w->lbl3->text(), QStringLiteral("正式课程：        第1课"));
        QCOMPARE(CurLesson, 4);
        QCOMPARE(ClickedLesson, 4);
        QCOMPARE(ChartLesson, 4);
        QCOMPARE(Form3->Speed, 300); // the parameters still follow the lesson

        // With a refused lesson current, the course entry button refuses as well and the course
        // panel stays up.
        env->boxes.expect(kEntryRefused);
        w->SpeedButton11->click();
        QVERIFY(!w->Panel12->isHidden());
        QVERIFY(w->PageControl1->isHidden());

        // The lesson after the passed one is open, the notice comes first.
        env->boxes.expect(kNotice);
        click(3);
        QCOMPARE(w->lbl3->text(), QStringLiteral("正式课程：   第4课"));
        QCOMPARE(w->CategoryButtons1->selectedIndex(), 3);
    }

    void lessonButtonPictures()
    {
        store(2, {100, 90, 90, 90, 90, 1});
        startProgram();
        // Picture 4 goes to lesson 1 (no predecessor), lesson 3 (passed) and lesson 4 (after a
        // passed lesson). Lesson 2 gets 5 because lesson 1 is not passed.
        for (int i = 0; i < LessonCount; ++i)
            QCOMPARE(w->CategoryButtons1->imageIndex(i), (i == 0 || i == 2 || i == 3) ? 4 : 5);
    }

    void stepButtonsFromStoredResults()
    {
        // Lessons 1 and 3 are passed, so lessons 2 and 4 can be selected; their eye scores, 85 and
        // 70, decide the buttons.
        store(0, {100, 90, 90, 90, 90, 1});
        store(1, {85, 0, 0, 0, 0, 0});
        store(2, {100, 90, 90, 90, 90, 1});
        store(3, {70, 0, 0, 0, 0, 0});
        startProgram();
        // 85 and not passed: method practice only.
        env->boxes.expect(kNotice);
        click(1);
        QVERIFY(!eye() && method() && !freeApp());
        // Below 80: eye training keeps the state it had.
        env->boxes.expect(kNotice);
        click(3);
        QVERIFY(!eye() && !method() && !freeApp());
        // A passed lesson: no notice, everything open.
        click(0);
        QVERIFY(eye() && method() && freeApp());
    }

    void readingItemsOpenFreeApplication()
    {
        store(0, {100, 90, 90, 90, 90, 1});
        // Eye score 85 with reading items 80, 82.5 and 90 but not passed: the reading results open
        // free application and close method practice.
        store(1, {85, 80, 82.5f, 90, 0, 0});
        startProgram();
        env->boxes.expect(kNotice);
        click(1);
        QVERIFY(!eye() && !method() && freeApp());
    }

    void lessonParams_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<float>("readSpeed");
        // Without a lesson: 250, 10 and 2200. Per lesson, speed is 300 for lessons 1 to 5, 280 for
        // 6 to 10, 260 for 11 to 15 and 250 for 16 to 20. Answer seconds are 6, and read speed is
        // 500 plus 100 per lesson, for example 1100 for lesson 6.
        QTest::newRow("none") << -1 << 250 << 10 << 2200.0f;
        QTest::newRow("1") << 0 << 300 << 6 << 600.0f;
        QTest::newRow("5") << 4 << 300 << 6 << 1000.0f;
        QTest::newRow("6") << 5 << 280 << 6 << 1100.0f;
        QTest::newRow("10") << 9 << 280 << 6 << 1500.0f;
        QTest::newRow("11") << 10 << 260 << 6 << 1600.0f;
        QTest::newRow("15") << 14 << 260 << 6 << 2000.0f;
        QTest::newRow("16") << 15 << 250 << 6 << 2100.0f;
        QTest::newRow("20") << 19 << 250 << 6 << 2500.0f;
    }

    void lessonParams()
    {
        QFETCH(int, lesson);
        // Preset to 1 so the comparisons see what ApplyLessonParams writes rather than values left
        // by the fixture.
        Form3->Speed = 1;
        Form3->AnswerSeconds = 1;
        CurLesson = lesson;
        ApplyLessonParams(); // as the exercise window calls it
        QTEST(Form3->Speed, "speed");
        QTEST(Form3->AnswerSeconds, "seconds");
        QTEST(Form5->ReadSpeed, "readSpeed");
    }

    void enteringTheCoursePage()
    {
        // With no current lesson the entry is refused and the course pages stay hidden.
        env->boxes.expect(kNoLesson);
        w->SpeedButton11->click();
        QVERIFY(w->PageControl1->isHidden());

        // Lesson 1 never checks a previous lesson.
        CurLesson = 0;
        env->sound.events.clear();
        w->SpeedButton11->click();
        QVERIFY(w->Panel12->isHidden());
        QVERIFY(!w->PageControl1->isHidden());
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1"));
        // A successful entry stops the music and then plays the beep, in that order.
        QCOMPARE(env->sound.events, (QStringList{"stop", "effect:mybeep"}));
    }

    void eyeTrainingOnAPassedLessonAsksFirst()
    {
        store(0, {100, 90, 90, 90, 90, 1});
        startProgram();
        click(0);
        w->SpeedButton3Click();
        // A non-empty used list and single mode are set so that the Yes answer can be seen to
        // reset them.
        Form3->UsedMandalas = QStringLiteral("0103");
        Form3->SingleMode = 1;

        // Answering No leaves everything as it was: the window stays closed, and the passed flag,
        // the loaded scores, the buttons and the database row are unchanged.
        env->boxes.expect(kRestart, Answer::No);
        w->ToolButton6->click();
        QCOMPARE(env->boxes.shown.last().buttons, platform::Buttons::YesNo);
        QVERIFY(!Form3->isVisible());
        QCOMPARE(Form3->SingleMode, 1);
        QCOMPARE(LessonState[0].passed, 1);
        QCOMPARE(ItemResult[19].score, 90.0f);
        QVERIFY(eye() && method() && freeApp());
        QCOMPARE(storedPassed(0), 1);

        // Answering Yes starts a new run: memory is cleared and only eye training stays open.
        env->boxes.expect(kRestart, Answer::Yes);
        w->ToolButton6->click();
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->SingleMode, 0);
        QVERIFY(Form3->UsedMandalas.isEmpty());
        QCOMPARE(LessonState[0].passed, 0);
        QCOMPARE(LessonState[0].score, 0.0f);
        QCOMPARE(ItemResult[19].score, 0.0f);
        QCOMPARE(ItemResult[4].lession, QStringLiteral("课程5")); // labels stay
        QVERIFY(eye() && !method() && !freeApp());
        // Nothing is written until the first item's result.
        QCOMPARE(storedPassed(0), 1);
        QCOMPARE(storedItemScore(0, 20), 90.0f);
        Form3->hide();
    }

    void eyeTrainingOnALessonNotPassedStartsAtOnce()
    {
        env->boxes.expect(kNotice);
        click(0);
        // A lesson that is not passed asks no question and opens the exercise window at once.
        w->ToolButton6Click();
        QVERIFY(Form3->isVisible());
        Form3->hide();
    }

    void readingSteps()
    {
        CurLesson = 0;
        // The stop flag is set beforehand so the test shows that the launcher clears it.
        Form5->StopFlag = true;
        env->boxes.allow(QStringLiteral("可以练习文章已使用完毕")); // this folder has no lesson texts
        w->ToolButton9Click();
        QVERIFY(Form5->isVisible());
        QVERIFY(!Form5->StopFlag);
        QCOMPARE(Form5->windowOpacity(), 1.0);
        Form5->hide();
    }

    void noLessonChangeOrLaunchDuringARun()
    {
        store(0, {100, 90, 90, 90, 90, 1});
        startProgram();
        click(0);
        QCOMPARE(w->CategoryButtons1->selectedIndex(), 0);
        Form3->show(); // an exercise of lesson 1 is running
        // While the exercise window is shown, a click on another lesson is ignored: the current
        // lesson, the selection and the loaded scores are all unchanged.
        click(1);
        QCOMPARE(CurLesson, 0);
        QCOMPARE(ClickedLesson, 0);
        QCOMPARE(w->CategoryButtons1->selectedIndex(), 0);
        QCOMPARE(ItemResult[19].score, 90.0f);
        // Method practice does not open the reading window during a run.
        w->ToolButton7Click();
        QVERIFY(!Form5->isVisible());
        Form3->hide();

        Form5->show(); // a reading run
        Form3->SingleMode = 1;
        w->ToolButton6Click();
        QCOMPARE(Form3->SingleMode, 1);
        QVERIFY(!Form3->isVisible());
        Form5->hide();

        Form8->show(); // an after-image card: the list raises it and stays
        click(1);
        QCOMPARE(CurLesson, 0);
        QCOMPARE(w->CategoryButtons1->selectedIndex(), 0);
        Form8->hide();

        env->boxes.expect(kNotice);
        // With every run window hidden, the same click is accepted, and it brings the notice
        // because lesson 2 is not passed.
        click(1);
        QCOMPARE(CurLesson, 1);
    }

    // The practice pages make lesson 1 current without a selection: its stored
    // results come with it, so the next save of lesson 1 keeps them.
    void practicePagesLoadLessonOneFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("eye training") << "ToolButton16";
        QTest::newRow("schulte") << "ToolButton4";
        QTest::newRow("mandala") << "ToolButton18";
    }

    void practicePagesLoadLessonOneFirst()
    {
        QFETCH(QString, button);
        // Lesson 1's state is loaded at start-up but its item scores are not, which is why item 20
        // reads 0 until a practice page loads the lesson.
        store(0, {60, 90, 85, 0, 0, 0});
        startProgram();
        QCOMPARE(ItemResult[19].score, 0.0f);
        w->ToolBar1->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(CurLesson, 0);
        QCOMPARE(ItemResult[19].score, 90.0f);
        QCOMPARE(ItemResult[0].score, 60.0f);
        // A single item of the page, then a reading run's save.
        ItemResult[3].score = 6;
        ApplyUnlockAfterResult();
        SaveLessonResult(1, CurLesson);
        // The save keeps items 20 and 21 as they were loaded and adds the new score of item 4.
        QCOMPARE(storedItemScore(0, 20), 90.0f);
        QCOMPARE(storedItemScore(0, 21), 85.0f);
        QCOMPARE(storedItemScore(0, 4), 6.0f);
    }

    void practicePageWhenLessonOneCannotBeRead()
    {
        // Without the score table, lesson 1 cannot be read: an error box is shown, and no lesson
        // becomes current or page opens.
        env->sql(QStringLiteral("drop table score"));
        env->boxes.expect(QString());
        w->ToolBar1->findChild<QAbstractButton *>(QStringLiteral("ToolButton16"))->click();
        QCOMPARE(env->boxes.shown.last().icon, platform::Icon::Error);
        QCOMPARE(CurLesson, -1); // nothing can overwrite lesson 1 now
        QCOMPARE(w->activePage(), QStringLiteral("bsSkinTabSheet2"));
    }

    // A lesson whose records cannot be read does not become current: the
    // records in memory are still those of the lesson before.
    void selectionWhenTheDatabaseFails()
    {
        store(0, {100, 90, 90, 90, 90, 1});
        startProgram();
        click(0);
        Form3->Speed = 1;
        // ReadIds is preset so the final check shows that the failed selection empties it.
        ReadIds = {4, 9};
        env->sql(QStringLiteral("drop table score"));
        env->boxes.expect(QString());
        click(1);
        // The selection stops at the read error: the notice, the parameters and the lesson
        // variables are all skipped, and lesson 1 stays loaded.
        QCOMPARE(env->boxes.shown.last().icon, platform::Icon::Error); // the error, no notice
        QCOMPARE(CurLesson, 0);
        QCOMPARE(ClickedLesson, 0);
        QCOMPARE(ChartLesson, 0);
        QCOMPARE(w->CategoryButtons1->selectedIndex(), 0);
        QCOMPARE(w->lbl3->text(), QStringLiteral("正式课程：   第1课"));
        QCOMPARE(ItemResult[19].score, 90.0f);
        QCOMPARE(Form3->Speed, 1); // the rest of the selection is skipped
        QVERIFY(ReadIds.isEmpty());
        QVERIFY(eye() && method() && freeApp());
    }

    void returnFromTheRunWindows()
    {
        CurLesson = 0;
        Form3->show();
        // Returning from the exercise window hides it and opens the course page for lesson 1,
        // hiding the course panel.
        ReturnFromForm3();
        QVERIFY(!Form3->isVisible());
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1"));
        QVERIFY(w->Panel12->isHidden());

        // The window closes even when the entry page refuses.
        w->showCoursePanel();
        // Index 3 has no passed predecessor in the fresh records, so the entry page refuses. The
        // reading window closes anyway and the course panel stays.
        CurLesson = 3;
        Form5->show();
        env->boxes.expect(kEntryRefused);
        ReturnFromForm5();
        QVERIFY(!Form5->isVisible());
        QVERIFY(!w->Panel12->isHidden());
    }

    void resultsOfTheRunWindowsReachTheButtons()
    {
        CurLesson = 0;
        // An eye score of 80 is enough to open method practice; the comment in
        // stepButtonsFromStoredResults notes that scores below 80 leave eye training unchanged.
        ItemResult[0].score = 80;
        ApplyUnlockAfterResult();
        QVERIFY(!eye() && method() && !freeApp());
        LessonState[0].passed = 1;
        // Once lesson 1 is marked passed, redrawing the buttons changes lesson 2's picture from 5
        // to 4.
        UpdateLessonButtons();
        QCOMPARE(w->CategoryButtons1->imageIndex(1), 4);
    }
};

QTEST_MAIN(TestLessons)
#include "test_lessons.moc"
