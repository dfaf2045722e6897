// Tests of free reading.
// Free reading on the virtual clock with a scripted learner: two texts paged
// by hand, the clock counting up, "阅读完毕" and the questions, the result with
// its return to the course entry page, and the unlock rule through item 23.
#include "course/model.h"
#include "course/navigation.h"
#include "course/steps.h"
#include "platform/widgets.h"
#include "reading/lessontexts.h"
#include "reading/radiogroup.h"
#include "reading/readingbox.h"
#include "reading/readingwindow.h"
#include "reading/textengine.h"
#include "readingfixture.h"
#include "support/testenv.h"
#include "training/markoverlay.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace readingtest;

namespace {

// True only while the text panel and the "阅读完毕" button are both up: the intro hides Button5 and
// the questions hide Panel9, so either one gives false, and learn times a text only while this
// holds.
bool reading() { return Form5->Panel9->isVisible() && Form5->Button5->isVisible(); }

// Unfaded means each row's black part equals the whole row; a box with no rows counts as all
// black.
bool allBlack(const ReadingBox *box)
{
    for (int r = 0; r < box->rowCount(); ++r)
        if (box->blackText(r) != box->row(r))
            return false;
    return true;
}
} // namespace

// Free reading has no kind bar, speed or beat, so these tests drive it only through paging, "阅读完毕"
// and the answers, and read results from ItemResult[22], LessonState and the score table.
class TestFreeReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeRun_data();
    void wholeRun();
    void pagingAndClock();
    void unlockThroughFreeReading_data();
    void unlockThroughFreeReading();
    void earlyEnds();

private:
    // Reads each text for readMs, presses "阅读完毕" and answers as told,
    // until the run ends.
    void learn(Learner how, qint64 readMs = 4000);
    void start(int lesson);
    std::unique_ptr<testing::TestEnv> env;
    int saves = 0;
    // Clock times at which the window handed back to the course entry page, one entry per call of
    // the returnFromForm5 hook.
    QList<qint64> returns;
    // Clock time of the first tick on which the result panel Panel27 was seen, or -1 before it.
    qint64 resultAt = -1;
};

void TestFreeReading::initTestCase()
{
    quietOffscreenWarnings();
}

// QtTest runs every test function on this one object, so each one gets a fresh environment, fresh
// course records and zeroed counters here.
void TestFreeReading::init()
{
    env = std::make_unique<testing::TestEnv>();
    testing::resetCourseRecords();
    openReadingWindow();
    saves = 0;
    returns.clear();
    resultAt = -1;
    // The hooks stand in for the main window: saves counts lesson-button updates, and returns
    // records each return with its virtual time.
    course::mainWindowHooks().updateLessonButtons = [this] { ++saves; };
    course::mainWindowHooks().returnFromForm5 = [this] { returns << env->clock.now(); };
}

void TestFreeReading::cleanup()
{
    closeReadingWindow();
    QVERIFY(env->boxes.unexpected.isEmpty());
    env.reset();
}

// No ReadSpeed is set, because free reading has no target speed; StopFlag is cleared so a run
// stopped in an earlier start does not end this one at once.
void TestFreeReading::start(int lesson)
{
    CurLesson = lesson;
    Form5->StopFlag = false;
    Form5->show();
    Form5->StartReading(rkFree);
}

// readingSince marks the tick on which reading() first held for the current text; once readMs have
// passed, "阅读完毕" is pressed and the mark is cleared, so the next text is timed from its own start.
void TestFreeReading::learn(Learner how, qint64 readMs)
{
    qint64 readingSince = -1;
    // The 2000000 ms cap ends the loop even if a run never stops; each pass is one 10 ms tick.
    for (qint64 spent = 0; Form5->Running() && spent < 2000000; spent += 10) {
        if (reading()) {
            if (readingSince < 0)
                readingSince = env->clock.now();
            else if (env->clock.now() - readingSince >= readMs) {
                Form5->Button5->click();
                readingSince = -1;
            }
        }
        answerOpenQuestion(how);
        // Sampled before the tick's advance, so resultAt can be up to 10 ms after the panel really
        // appeared.
        if (resultAt < 0 && Form5->Panel27->isVisible())
            resultAt = env->clock.now();
        env->clock.advance(10);
    }
}

// Twenty questions at 5 points each give score = 5 × right; a silent learner has every question
// counted wrong.
void TestFreeReading::wholeRun_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::newRow("all right") << int(Learner::Right) << 100.0 << 20 << 0;
    QTest::newRow("all wrong") << int(Learner::Wrong) << 0.0 << 0 << 20;
    QTest::newRow("silent") << int(Learner::Silent) << 0.0 << 0 << 20;
}

void TestFreeReading::wholeRun()
{
    QFETCH(int, how);
    QFETCH(double, score);
    QFETCH(int, right);
    QFETCH(int, wrong);
    // Three texts exist but a run reads two, so ReadIds ends with two ids and one text stays
    // unused.
    for (int i = 0; i < 3; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(4, 10), "40");
    start(0);
    QVERIFY(Form5->Running());
    QVERIFY(Form5->ButtonGroup1->isHidden());
    QVERIFY(Form5->Button3->isVisible());
    QVERIFY(Form5->Button4->isVisible());
    QVERIFY(Form5->Button5->isHidden()); // not during the intro
    QVERIFY(Form5->Panel10->isVisible());
    QCOMPARE(Form5->Label2->text(), QStringLiteral("当前为自主阅读，速度不限"));
    QCOMPARE(Form5->Label4->text(), QStringLiteral("参考字数：40"));
    QVERIFY(env->clock.advanceUntil(reading, 10000, 1));
    // The intro lasts 3000 ms before the first text can be read.
    QCOMPARE(env->clock.now(), qint64(3000));

    learn(Learner(how));
    QVERIFY(!Form5->Running());
    QCOMPARE(ReadIds.size(), 2);
    QCOMPARE(Form5->AskedCount, 20);
    // One click effect per "阅读完毕" press, one for each of the two texts.
    QCOMPARE(env->sound.events.count("effect:click"), 2);
    QCOMPARE(ItemResult[22].score, float(score));
    QCOMPARE(ItemResult[22].isok, right);
    QCOMPARE(ItemResult[22].iserr, wrong);
    QCOMPARE(ItemResult[22].passed, score == 100.0 ? 1 : 0);
    QCOMPARE(LessonState[0].zz_score, float(score));
    for (int img : Form5->ButtonGroup1Image)
        QCOMPARE(img, -1); // free reading has no kind button
    QVERIFY(Form5->Panel27->isVisible());
    QCOMPARE(Form5->Label20->text(), QStringLiteral("自主阅读"));
    QCOMPARE(Form5->Label21->text(), QString::number(score) + QStringLiteral("分"));
    QCOMPARE(Form5->Label24->text(), QStringLiteral("%1次 (每题5分)").arg(right));
    QCOMPARE(Form5->Label26->text(), QStringLiteral("%1次").arg(wrong));
    QCOMPARE(Form5->Label22->text(), QStringLiteral("达标: 分数达到100分为满分,(每题5分)"));
    QCOMPARE(env->count("score"), 25);
    QCOMPARE(saves, 1);
    // Back to the course entry page six seconds after the result.
    QCOMPARE(returns.size(), 1);
    // The 10 ms slack covers the tick on which resultAt was sampled.
    QVERIFY(qAbs(returns.first() - resultAt - 6000) <= 10);

    // "阅读完毕" after the run does nothing.
    Form5->Button5->click();
    // 20000 ms is well past the six-second return, so a second return or new questions would show
    // up here.
    env->clock.advance(20000);
    QCOMPARE(Form5->AskedCount, 20);
    QVERIFY(!Form5->Running());
    QCOMPARE(returns.size(), 1);
}

void TestFreeReading::pagingAndClock()
{
    const int lpp = Form5->RichEdit1->linesPerPage();
    QVERIFY(lpp >= 2);
    // Text 1 (this lesson): two full pages and a part; text 2 (another lesson): less than a page.
    const int rows = 2 * lpp + lpp / 2;
    const QString longText = linesText(rows, 10);
    const QString shortText = linesText(lpp - 1, 9);
    // A word count of "0" leaves the result of these texts out of the picture; only rows and pages
    // matter here.
    addText(1, 2, QStringLiteral("长"), longText, "0");
    addText(2, 2, QStringLiteral("短"), shortText, "0");
    const QStringList all = WrapRows(longText, Form5->RichEdit1->font(), 812);
    QCOMPARE(all.size(), rows);
    start(0);
    QVERIFY(env->clock.advanceUntil(reading, 10000, 1));
    QCOMPARE(Form5->PageLines, lpp);

    // The clock shows 0 when the text comes up, then counts the seconds.
    QCOMPARE(Form5->Panel1Tag, 0);
    QVERIFY(Form5->Panel8->isVisible());
    QCOMPARE(Form5->Image3->pixmap().toImage(), Form5->other_ico.picture(0).toImage());
    env->clock.advance(1000);
    QCOMPARE(Form5->Panel1Tag, 1);
    env->clock.advance(2000);
    QCOMPARE(Form5->Panel1Tag, 3);

    auto page = [&](int p) { return all.mid(p * lpp, lpp); };
    QCOMPARE(Form5->RichEdit1->rows(), page(0));
    QVERIFY(allBlack(Form5->RichEdit1));
    // Button4 pages forward and Button3 back; from page 0 this gives 1, 2, then 2 again at the
    // last page, 1, 0, 0 again at the first, and 1, so paging stops at each end and the run leaves
    // PageNo at 1.
    const QList<std::pair<QPushButton *, int>> presses{{Form5->Button4, 1}, {Form5->Button4, 2},
                                                       {Form5->Button4, 2}, {Form5->Button3, 1},
                                                       {Form5->Button3, 0}, {Form5->Button3, 0},
                                                       {Form5->Button4, 1}};
    for (const auto &[button, expected] : presses) {
        button->click();
        QCOMPARE(Form5->PageNo, expected);
        QCOMPARE(Form5->RichEdit1->rows(), page(expected));
        QVERIFY(allBlack(Form5->RichEdit1));
    }

    // After 999 seconds the clock stays at 999.
    env->clock.advance(1000 * 1000);
    QCOMPARE(Form5->Image3->pixmap().toImage(), Form5->other_ico.picture(9).toImage());
    QCOMPARE(Form5->img1->pixmap().toImage(), Form5->other_ico.picture(9).toImage());

    // "阅读完毕": the first question shows 9 and has its full nine seconds.
    const qint64 opened = env->clock.now();
    Form5->Button5->click();
    Form5->Button5->click(); // a second press starts nothing
    // A 100 ms limit shows the first question opens at once after the press.
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 100, 1));
    QCOMPARE(Form5->Panel1Tag, 9);
    QVERIFY(Form5->Panel9->isHidden());
    QVERIFY(Form5->Button5->isHidden());
    Form5->Button4->click(); // paging does nothing during the questions
    QCOMPARE(Form5->PageNo, 1);
    // The question is left unanswered, so it closes as wrong on its own when its nine seconds run
    // out.
    QVERIFY(env->clock.advanceUntil([] { return Form5->WrongCount == 1; }, 20000, 1));
    QCOMPARE(env->clock.now() - opened, qint64(9000));
    QCOMPARE(Form5->Label3->text(), QStringLiteral("   第1题：文中说了什么？"));

    // The other nine questions, then the short text: all its rows, no next page.
    for (qint64 spent = 0; !reading() && spent < 200000; spent += 10) {
        if (Form5->RadioGroup1Tag == 100 && Form5->Timer1->enabled())
            Form5->RadioGroup1->choose(1);
        env->clock.advance(10);
    }
    QVERIFY(reading());
    QCOMPARE(Form5->RightCount, 9);
    QCOMPARE(Form5->Button3Tag, 2);
    QCOMPARE(Form5->Panel1Tag, 0); // the clock starts again for the second text
    QCOMPARE(Form5->RichEdit1->rows(), WrapRows(shortText, Form5->RichEdit1->font(), 812));
    // The short text fits one page, so paging forward keeps PageNo at 0.
    Form5->Button4->click();
    QCOMPARE(Form5->PageNo, 0);
    QCOMPARE(Form5->RichEdit1->rowCount(), lpp - 1);
}

void TestFreeReading::unlockThroughFreeReading_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("passed");
    QTest::addColumn<QString>("steps"); // eye, method, free
    // The steps string gives the eye, method and free flags as digits, in that order.
    QTest::newRow("item 23 at 100: the lesson passes") << int(Learner::Right) << 1 << "111";
    QTest::newRow("item 23 at 0: free application only") << int(Learner::Wrong) << 0 << "001";
}

void TestFreeReading::unlockThroughFreeReading()
{
    QFETCH(int, how);
    QFETCH(int, passed);
    QFETCH(QString, steps);
    // Texts of lesson 3 belong to lesson index 2, the same one-based versus zero-based shift as
    // addText(lesson + 1, …) in the other tests.
    for (int i = 0; i < 2; ++i)
        addText(3, 2, QStringLiteral("课文%1").arg(i), linesText(2, 8), "16");
    CurLesson = 2;
    SetEyeTrainingEnabled(false);
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(true);
    // The other items of the lesson get fixed scores here, so the two rows differ only in how item
    // 23 comes out.
    ItemResult[0].score = 80;
    ItemResult[19].score = 80;
    ItemResult[20].score = 85;
    ItemResult[21].score = 90;
    start(2);
    // Each text is read for only 500 ms before "阅读完毕".
    learn(Learner(how), 500);
    const course::StepState s = course::steps();
    QCOMPARE(QString("%1%2%3").arg(int(s.eyeTraining)).arg(int(s.methodPractice)).arg(int(s.freeApplication)), steps);
    QCOMPARE(LessonState[2].passed, passed);
    QSqlQuery q = platform::exec("select passed, zz_score, sz_score from lession_state where dj=1 and lession_idx=2");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), passed);
    QCOMPARE(q.value(1).toFloat(), passed ? 100.0f : 0.0f);
    QCOMPARE(q.value(2).toFloat(), 255.0f);
    QCOMPARE(returns.size(), 1);
}

void TestFreeReading::earlyEnds()
{
    // Only one text exists, so the run can never reach a second text.
    addText(1, 2, QStringLiteral("唯一"), linesText(3, 10), "30");

    // Closing the window during the first text's questions: no second text, no result.
    start(0);
    QVERIFY(env->clock.advanceUntil(reading, 10000, 1));
    Form5->Button5->click();
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 100, 1));
    Form5->RadioGroup1->choose(1);
    env->clock.advance(600);
    // Closing during the first text's questions; the 60000 ms that follow give time for any second
    // text or result to appear.
    Form5->Button2->click();
    env->clock.advance(60000);
    QVERIFY(!Form5->Running());
    // The one text read stays in ReadIds, which the next start finds used up.
    QCOMPARE(ReadIds.size(), 1);
    QCOMPARE(Form5->RightCount, 1);
    QCOMPARE(env->count("score"), 0);
    QVERIFY(returns.isEmpty());

    // The only text is used: the message, no result, nothing left to page.
    env->boxes.expect(QStringLiteral("可以练习文章已使用完毕"));
    start(0);
    // 100 ms is enough for the message box, since the run does not get past its start.
    env->clock.advance(100);
    QVERIFY(env->boxes.allExpectedShown());
    QVERIFY(!Form5->Running());
    QCOMPARE(Form5->windowOpacity(), 1.0);
    QVERIFY(Form5->Button3->isHidden());
    QVERIFY(Form5->Button5->isHidden());
    QCOMPARE(env->count("score"), 0);
    QCOMPARE(saves, 0);
}

QTEST_MAIN(TestFreeReading)
#include "test_freereading.moc"
