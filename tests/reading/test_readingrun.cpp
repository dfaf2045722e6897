// Tests of whole runs of the reading window, line reading above all.
// Whole runs of the reading window on the virtual clock, with a scripted
// learner: the pace of every paced kind against the speed shown, and for line
// reading the scores, records, the save, the unlock rule, and the ways a run
// can end early.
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
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace readingtest;

namespace {
const QString kNoText = QStringLiteral("可以练习文章已使用完毕");
} // namespace

class TestReadingRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readingTakesWordsOverSpeed_data();
    void readingTakesWordsOverSpeed();
    void wholeLineRun_data();
    void wholeLineRun();
    void resultKeepsToTheRule_data();
    void resultKeepsToTheRule();
    void unlockRule_data();
    void unlockRule();
    void lineVariants_data();
    void lineVariants();
    void halfRowSplits();
    void kindSwitchEndsTheRun();
    void noTextLeftKeepsTheWindowUsable();
    void questionErrorEndsTheRun();
    void answerJudgedOnce();
    void closeAndPause();
    void fewerQuestionsAndPlainText();
    void firstIntroIsLonger();
    void windowGoneMidRun();
    void speedOverride();
    void counter_data();
    void counter();
    void refusedSaveIsSaid();
    void runsClosedDuringAPauseEnd();

private:
    // Answers every question as told until the run ends.
    void learn(Learner how, qint64 maxMs = 2000000);
    void startLesson(int lesson, int kind = 1);
    QVariantList scoreRow(int item);
    std::unique_ptr<testing::TestEnv> env;
    int savesSeen = 0;
    int returns = 0;
};

void TestReadingRun::initTestCase()
{
    quietOffscreenWarnings();
}

void TestReadingRun::init()
{
    env = std::make_unique<testing::TestEnv>();
    openReadingWindow();
    FirstIntroShown = true; // the long first intro is looked at on its own
    Form5->ReadSpeed = 600;
    savesSeen = 0;
    returns = 0;
    course::mainWindowHooks().updateLessonButtons = [this] { ++savesSeen; };
    course::mainWindowHooks().returnFromForm5 = [this] { ++returns; };
}

void TestReadingRun::cleanup()
{
    closeReadingWindow();
    QVERIFY(env->boxes.unexpected.isEmpty());
    env.reset();
}

void TestReadingRun::startLesson(int lesson, int kind)
{
    CurLesson = lesson;
    Form5->StopFlag = false;
    Form5->show();
    Form5->StartReading(kind);
}

void TestReadingRun::learn(Learner how, qint64 maxMs)
{
    answerUntilTheEnd(env->clock, how, maxMs);
}

QVariantList TestReadingRun::scoreRow(int item)
{
    QSqlQuery q = platform::exec(QStringLiteral("select score, isok, iserr, passed, lession from score "
                                                "where dj=1 and lession_idx=? order by id limit 1 offset ?"),
                                 {CurLesson, item - 1});
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
            q.value(4).toString()};
}

void TestReadingRun::readingTakesWordsOverSpeed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lesson"); // 1-20
    QTest::newRow("line reading, lesson 1: half rows") << int(rkLine) << 1;
    QTest::newRow("line reading, lesson 10: one row") << int(rkLine) << 10;
    QTest::newRow("line reading, lesson 20: two rows") << int(rkLine) << 20;
    QTest::newRow("direct view, lesson 1: one row") << int(rkDirectView) << 1;
    QTest::newRow("direct view, lesson 10: one row") << int(rkDirectView) << 10;
    QTest::newRow("direct view, lesson 20: two rows") << int(rkDirectView) << 20;
    QTest::newRow("page reading, lesson 1") << int(rkPage) << 1;
    QTest::newRow("page reading, lesson 10") << int(rkPage) << 10;
    QTest::newRow("page reading, lesson 20") << int(rkPage) << 20;
}

void TestReadingRun::readingTakesWordsOverSpeed()
{
    // A text of 600 characters in 50 rows of 12, read at the lesson's speed
    // (600 characters a minute in lesson 1, 100 more each lesson), takes
    // 600 / speed minutes from its first step to the end of its last: the
    // whole row time of every step, on pages of any height.
    QFETCH(int, kind);
    QFETCH(int, lesson);
    const int words = 600;
    const double speed = 600 + 100 * (lesson - 1);
    addText(lesson, 2, QStringLiteral("一篇"), linesText(50, 12), QString::number(words));
    Form5->TextsPerRun = 1;
    Form5->ReadSpeed = float(speed);
    startLesson(lesson - 1, kind);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    QCOMPARE(Form5->Label2->text(), QStringLiteral("当前阅读速度为 %1/分钟").arg(int(speed)));
    const qint64 start = env->clock.now();
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 200000, 1));
    const double expected = words / speed * 60 * 1000;
    // Steps are whole milliseconds: less than 1 ms each is lost, over at most 100 steps.
    const qint64 took = env->clock.now() - start;
    QVERIFY2(std::abs(double(took) - expected) <= 100,
             qPrintable(QStringLiteral("read in %1 ms, %2 ms expected").arg(took).arg(expected)));
}

void TestReadingRun::wholeLineRun_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("sound");
    QTest::newRow("all right") << int(Learner::Right) << 100.0 << 40 << 0 << "effect:right";
    QTest::newRow("all wrong") << int(Learner::Wrong) << 0.0 << 0 << 40 << "effect:err";
    QTest::newRow("silent time-outs") << int(Learner::Silent) << 0.0 << 0 << 40 << "effect:err";
}

void TestReadingRun::wholeLineRun()
{
    QFETCH(int, how);
    QFETCH(double, score);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, sound);
    for (int i = 0; i < 5; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(3, 10), "30");
    startLesson(0);
    QCOMPARE(Form5->ButtonGroup1Image[0], 0); // started
    learn(Learner(how));

    QVERIFY(!Form5->Running());
    QCOMPARE(Form5->RightCount, right);
    QCOMPARE(Form5->WrongCount, wrong);
    QCOMPARE(ItemResult[19].score, float(score));
    QCOMPARE(ItemResult[19].isok, right);
    QCOMPARE(ItemResult[19].iserr, wrong);
    QCOMPARE(ItemResult[19].passed, score == 100.0 ? 1 : 0);
    QCOMPARE(Form5->ButtonGroup1Image[0], score == 100.0 ? 1 : 0);
    QCOMPARE(LessonState[0].sz_score, float(score));
    QVERIFY(Form5->Panel27->isVisible());
    QCOMPARE(Form5->Label20->text(), QStringLiteral("线式阅读"));
    QCOMPARE(Form5->Label21->text(), QString::number(score) + QStringLiteral("分"));
    QCOMPARE(Form5->Label24->text(), QStringLiteral("%1次 (每题2.5分)").arg(right));
    QCOMPARE(Form5->Label26->text(), QStringLiteral("%1次").arg(wrong));
    QCOMPARE(Form5->Label22->text(), QStringLiteral("达标: 分数达到100分为满分,(每题2.5分)"));
    QCOMPARE(Form5->Score, 0.0f);
    QCOMPARE(ReadIds.size(), 4);

    // Saved: all 25 item records and the lesson state.
    QCOMPARE(env->count("score"), 25);
    QCOMPARE(scoreRow(20), (QVariantList{score, right, wrong, score == 100.0 ? 1 : 0, QStringLiteral("课程20")}));
    QCOMPARE(savesSeen, 1);
    QCOMPARE(returns, 0); // line reading leaves its result card on screen

    QCOMPARE(env->sound.events.count(sound), 40);
    QCOMPARE(env->sound.events.count("effect:mybeep"), 4 * 3 * 2); // lesson 1: a beat per half row
    QVERIFY(env->sound.events.contains("open:beep.wav")); // missing in the test folder: no harm
    QVERIFY(Form4->isHidden());
    QCOMPARE(Form5->windowOpacity(), 1.0);
}

void TestReadingRun::resultKeepsToTheRule_data()
{
    // 2.5 points a right answer; the item counts as passed only at its full
    // mark of 100; a lesson's pass mark, once given, stays.
    QTest::addColumn<int>("wrong");         // answers given wrong, the first ones of the run
    QTest::addColumn<int>("passedBefore");  // the lesson had passed before this run
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("steps");      // eye, method, free after the result
    QTest::newRow("one wrong: 97.5, not full marks") << 1 << 0 << 97.5 << "001";
    QTest::newRow("passed lesson, one wrong: still passed") << 1 << 1 << 97.5 << "001";
    QTest::newRow("passed lesson, all wrong: still passed") << 40 << 1 << 0.0 << "010";
}

void TestReadingRun::resultKeepsToTheRule()
{
    QFETCH(int, wrong);
    QFETCH(int, passedBefore);
    QFETCH(double, score);
    QFETCH(QString, steps);
    for (int i = 0; i < 4; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(2, 8), "16");
    testing::resetCourseRecords();
    CurEdition = 2;
    CurLesson = 0;
    ItemResult[0].score = 80; // the eye-training total
    ItemResult[20].score = 100;
    ItemResult[21].score = 100; // item 23 not yet taken
    LessonState[0].passed = passedBefore;
    startLesson(0);
    int asked = 0;
    for (qint64 spent = 0; Form5->Running() && spent < 2000000; spent += 10) {
        if (Form5->RadioGroup1Tag == 100 && Form5->Timer1->enabled())
            answerOpenQuestion(asked++ < wrong ? Learner::Wrong : Learner::Right);
        env->clock.advance(10);
    }
    QVERIFY(!Form5->Running());
    QCOMPARE(asked, 40);

    QCOMPARE(ItemResult[19].score, float(score));
    QCOMPARE(ItemResult[19].isok, 40 - wrong);
    QCOMPARE(ItemResult[19].iserr, wrong);
    QCOMPARE(ItemResult[19].passed, 0);
    QCOMPARE(Form5->ButtonGroup1Image[0], 0);
    QCOMPARE(Form5->Label21->text(), QString::number(score) + QStringLiteral("分"));
    QCOMPARE(scoreRow(20), (QVariantList{score, 40 - wrong, wrong, 0, QStringLiteral("课程20")}));
    QCOMPARE(LessonState[0].passed, passedBefore);
    QSqlQuery q = platform::exec("select passed, sz_score from lession_state where dj=1 and lession_idx=0");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), passedBefore);
    QCOMPARE(q.value(1).toDouble(), score + 200);
    const course::StepState s = course::steps();
    QCOMPARE(QString("%1%2%3").arg(int(s.eyeTraining)).arg(int(s.methodPractice)).arg(int(s.freeApplication)), steps);
    // Selected again, a passed lesson opens all three steps.
    if (passedBefore) {
        ApplyUnlockOnSelection(0);
        const course::StepState again = course::steps();
        QVERIFY(again.eyeTraining && again.methodPractice && again.freeApplication);
    }
}

void TestReadingRun::unlockRule_data()
{
    QTest::addColumn<float>("eye");
    QTest::addColumn<float>("others"); // items 21 and 22
    QTest::addColumn<float>("free");   // item 23
    QTest::addColumn<int>("passed");
    QTest::addColumn<QString>("steps"); // eye, method, free
    QTest::newRow("eye 80, reading done") << 80.0f << 100.0f << 0.0f << 0 << "001";
    QTest::newRow("everything passed") << 80.0f << 85.0f << 80.0f << 1 << "111";
    QTest::newRow("item 22 short") << 80.0f << 79.5f << 0.0f << 0 << "010";
    QTest::newRow("eye 79.5 unlocks nothing") << 79.5f << 100.0f << 100.0f << 0 << "100";
}

void TestReadingRun::unlockRule()
{
    QFETCH(float, eye);
    QFETCH(float, others);
    QFETCH(float, free);
    QFETCH(int, passed);
    QFETCH(QString, steps);
    for (int i = 0; i < 4; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(2, 8), "16");
    CurLesson = 0;
    SetEyeTrainingEnabled(true);
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(false);
    for (int k = 0; k < 18; ++k)
        ItemResult[k].score = 0;
    ItemResult[0].score = eye;
    ItemResult[20].score = others;
    ItemResult[21].score = others;
    ItemResult[22].score = free;
    startLesson(0);
    learn(Learner::Right);
    QCOMPARE(ItemResult[19].score, 100.0f);
    const course::StepState s = course::steps();
    QCOMPARE(QString("%1%2%3").arg(int(s.eyeTraining)).arg(int(s.methodPractice)).arg(int(s.freeApplication)), steps);
    QCOMPARE(LessonState[0].passed, passed);
    QCOMPARE(env->count("score"), 25); // saved whatever was unlocked
    QSqlQuery q = platform::exec("select passed, sz_score from lession_state where dj=1 and lession_idx=0");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), passed);
    QCOMPARE(q.value(1).toFloat(), 100.0f + 2 * others);
}

void TestReadingRun::lineVariants_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("rowsPerStep");
    QTest::addColumn<int>("beatsPerRow"); // x 2 for half rows
    QTest::newRow("lesson 1: half rows") << 0 << 0.5 << 1 << 2;
    QTest::newRow("lesson 5: half rows") << 4 << 0.5 << 1 << 2;
    QTest::newRow("lesson 6: one row") << 5 << 1.0 << 1 << 1;
    QTest::newRow("lesson 10: one row") << 9 << 1.0 << 1 << 1;
    QTest::newRow("lesson 11: two rows") << 10 << 2.0 << 2 << 0;
}

void TestReadingRun::lineVariants()
{
    QFETCH(int, lesson);
    QFETCH(double, factor);
    QFETCH(int, rowsPerStep);
    QFETCH(int, beatsPerRow);
    QString txt;
    for (int i = 0; i < 75; ++i)
        txt += QChar(0x4E00 + (i * 53) % 900);
    addText(lesson + 1, 2, QStringLiteral("一篇"), txt, "75");
    Form5->TextsPerRun = 1;
    Form5->ReadSpeed = 600 + 100 * lesson;
    startLesson(lesson);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    const qint64 started = env->clock.now();
    const QStringList rows = WrapRows(txt, Form5->RichEdit1->font(), 812);
    QVERIFY(rows.size() >= 5);
    // A row's time at the lesson's speed; a step lasts the time of the rows it
    // shows (half of it for a half row), in whole milliseconds.
    const double rowMs = 75.0 / Form5->ReadSpeed * 60 * 1000 / rows.size();

    // The first step on screen.
    env->clock.advance(1);
    const int page = Form5->RichEdit1->linesPerPage();
    if (lesson <= 4) {
        QCOMPARE(Form5->RichEdit1->rows(), rows.mid(0, page));
        QCOMPARE(Form5->RichEdit1->blackText(0), rows.at(0).left(rows.at(0).size() / 2));
    } else {
        const int m = page / 2;
        QCOMPARE(Form5->RichEdit1->rowCount() >= page, true);
        QCOMPARE(Form5->RichEdit1->blackText(m), rows.at(0));
        if (rowsPerStep == 2)
            QCOMPARE(Form5->RichEdit1->blackText(m + 1), rows.at(1));
        for (int r = 0; r < page; ++r)
            if (r < m || r >= m + rowsPerStep)
                QCOMPARE(Form5->RichEdit1->row(r).trimmed(), QString());
    }

    // Steps keep to their deadlines: the reading lasts the sum of the steps.
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 600000, 1));
    const int halves = lesson <= 4 ? 2 : 1;
    qint64 total = 0;
    for (int r = 0; r < rows.size(); r += rowsPerStep) {
        const int shown = std::min(rowsPerStep, int(rows.size()) - r);
        total += halves * qint64(rowMs * factor * shown / rowsPerStep);
    }
    QCOMPARE(env->clock.now() - started, total);
    QCOMPARE(env->sound.events.count("effect:mybeep"), int(rows.size()) * beatsPerRow);
    learn(Learner::Right);
    QCOMPARE(Form5->RightCount, 10);
}

void TestReadingRun::halfRowSplits()
{
    // Rows of 5, 8, 12 and 13 characters: 5 whole then nothing, 6 + 2, 6 + 6, 6 + 7.
    const QString txt = QStringLiteral("一二三四五\r\n一二三四五六七八\r\n一二三四五六七八九十甲乙\r\n"
                                       "一二三四五六七八九十abc");
    addText(1, 2, QStringLiteral("分半"), txt, "38");
    Form5->TextsPerRun = 1;
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    QCOMPARE(WrapRows(txt, Form5->RichEdit1->font(), 812).size(), 4);
    // 38 characters at 600 a minute over 4 rows: 950 ms a row, 475 a half.
    const int wait = 475;
    const qint64 start = env->clock.now();
    const QList<QPair<int, int>> halves{{5, 0}, {6, 2}, {6, 6}, {6, 7}};
    for (int row = 0; row < 4; ++row)
        for (int half = 0; half < 2; ++half) {
            const int step = row * 2 + half;
            env->clock.advance(start + step * wait + wait / 2 - env->clock.now());
            const int len = half == 0 ? halves.at(row).first : halves.at(row).second;
            QCOMPARE(Form5->RichEdit1->blackText(row).size(), len);
            if (half == 1)
                QCOMPARE(Form5->RichEdit1->blackText(row), Form5->RichEdit1->row(row).mid(halves.at(row).first));
        }
    QCOMPARE(env->sound.events.count("effect:mybeep"), 8); // even an empty half has its beat
}

void TestReadingRun::kindSwitchEndsTheRun()
{
    for (int i = 0; i < 8; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(2, 8), "16");
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 60000));
    Form5->RadioGroup1->choose(1);
    env->clock.advance(100); // the mark is on screen
    QCOMPARE(Form5->RightCount, 1);
    QVERIFY(Form4->isVisible());
    // The mark belongs to the reading window: a window manager keeps it above.
    QCOMPARE(Form4->windowHandle()->transientParent(), Form5->windowHandle());

    Form5->ButtonGroup1Click(0); // line reading again, from inside the quiz
    QVERIFY(Form5->Running());
    QCOMPARE(Form5->RightCount, 0);
    QCOMPARE(Form5->AnswerNo, 0);
    QVERIFY(!Form4->isVisible());
    QVERIFY(!Form5->Timer1->enabled());
    env->clock.advance(2000); // the old run's waits wake and find it replaced
    QCOMPARE(Form5->RightCount, 0);
    QCOMPARE(Form5->AnswerNo, 0);
    QVERIFY(Form5->Panel10->isVisible()); // the new run's intro
    learn(Learner::Right);
    QCOMPARE(Form5->RightCount, 40);
    QCOMPARE(ItemResult[19].score, 100.0f);
    QCOMPARE(savesSeen, 1); // only the run that completed was recorded
}

void TestReadingRun::noTextLeftKeepsTheWindowUsable()
{
    // Lesson 6 makes the window see-through before it chooses a text.
    addText(6, 2, QStringLiteral("甲"), linesText(2, 8), "16");
    addText(6, 2, QStringLiteral("乙"), linesText(2, 8), "16");
    env->boxes.expect(kNoText);
    startLesson(5);
    learn(Learner::Right);
    QVERIFY(env->boxes.allExpectedShown());
    QCOMPARE(env->boxes.shown.last().caption, QStringLiteral("温馨提示"));
    QVERIFY(!Form5->Running());
    QVERIFY(Form5->isVisible());
    QCOMPARE(Form5->windowOpacity(), 1.0);
    QVERIFY(Form5->Button2->isVisible());
    QCOMPARE(Form5->RightCount, 20);
    QCOMPARE(env->count("score"), 0); // the first two texts are not recorded
    QCOMPARE(ItemResult[19].score, 0.0f);
    // The window still works: exit closes it.
    Form5->Button2->click();
    QVERIFY(!Form5->isVisible());
}

void TestReadingRun::questionErrorEndsTheRun()
{
    addText(1, 2, QStringLiteral("甲"), linesText(2, 8), "16");
    startLesson(0);
    env->clock.advance(500); // the text is chosen; its questions are read later
    env->sql("drop table answer");
    env->boxes.expect(QStringLiteral("answer"));
    learn(Learner::Right, 60000);
    QVERIFY(env->boxes.allExpectedShown());
    QVERIFY(!Form5->Running());
    QVERIFY(!Form5->Timer1->enabled());
    env->clock.advance(30000);
    QCOMPARE(Form5->WrongCount, 0); // no time-outs of a question never shown
    QVERIFY(env->sound.events.filter("err").isEmpty());
    QVERIFY(!Form5->Panel4->isVisible());
    QCOMPARE(env->count("score"), 0);
}

void TestReadingRun::answerJudgedOnce()
{
    addText(1, 2, QStringLiteral("甲"), linesText(2, 8), "16");
    Form5->TextsPerRun = 1;
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 60000));
    Form5->RadioGroup1->choose(1);
    env->clock.advance(100);
    Form5->RadioGroup1->choose(1); // during the mark
    Form5->RadioGroup1->choose(0);
    env->clock.advance(1000);
    QCOMPARE(Form5->RightCount, 1);
    QCOMPARE(Form5->WrongCount, 0);
    QCOMPARE(Form5->AnswerNo, 1);

    // The second question times out; a click after that is not an answer.
    QVERIFY(env->clock.advanceUntil([] { return Form5->WrongCount == 1; }, 10000));
    QCOMPARE(Form5->Panel1Tag, 0);
    Form5->RadioGroup1->choose(1);
    env->clock.advance(1100);
    QCOMPARE(Form5->RightCount, 1);
    QCOMPARE(Form5->WrongCount, 1);
    QCOMPARE(Form5->AnswerNo, 2);
    QCOMPARE(env->sound.events.count("effect:err"), 1);
}

void TestReadingRun::closeAndPause()
{
    for (int i = 0; i < 4; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(3, 10), "30");
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    env->clock.advance(5); // first half of row 0 is black
    const QString shown = Form5->RichEdit1->blackText(0);
    QVERIFY(!shown.isEmpty());
    Form5->Button1->click();
    QCOMPARE(Form5->Button1->text(), QStringLiteral("继续"));
    env->clock.advance(20000); // held before the second half
    QCOMPARE(Form5->RichEdit1->blackText(0), shown);
    QVERIFY(!Form5->Panel4->isVisible());
    Form5->Button1->click();
    QCOMPARE(Form5->Button1->text(), QStringLiteral("暂停"));
    env->clock.advance(10);
    QCOMPARE(Form5->RichEdit1->blackText(0), Form5->RichEdit1->row(0).mid(shown.size()));

    // Exit during the quiz: nothing is recorded and clicks do nothing.
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 60000));
    Form5->Button2->click();
    QVERIFY(!Form5->isVisible());
    QVERIFY(Form5->StopFlag);
    env->clock.advance(10);
    QVERIFY(!Form5->Running());
    Form5->RadioGroup1->choose(1);
    env->clock.advance(60000);
    QCOMPARE(Form5->RightCount, 0);
    QCOMPARE(Form5->WrongCount, 0);
    QCOMPARE(env->count("score"), 0);

    // A new launch starts unpaused.
    Form5->Button1->click();
    startLesson(0);
    QVERIFY(!Form5->Paused);
    QCOMPARE(Form5->Button1->text(), QStringLiteral("暂停"));
}

void TestReadingRun::fewerQuestionsAndPlainText()
{
    const QString title = QStringLiteral("<b>粗体</b> & <i>斜</i>");
    addText(1, 2, title, QStringLiteral("<h1>大</h1>文"), QStringLiteral("不是数"), 7);
    Form5->TextsPerRun = 1;
    Form5->ReadSpeed = 0; // never divides by zero
    startLesson(0);
    env->clock.advance(100);
    QCOMPARE(Form5->Label6->text(), title);
    QCOMPARE(Form5->Label6->textFormat(), Qt::PlainText);
    QCOMPARE(Form5->Label4->text(), QStringLiteral("参考字数：不是数"));
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000));
    QCOMPARE(Form5->RichEdit1->text(), QStringLiteral("<h1>大</h1>文"));
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 60000));
    QCOMPARE(Form5->Label3->textFormat(), Qt::PlainText);
    learn(Learner::Right);
    QCOMPARE(Form5->RightCount, 10); // the seventh question is asked again
    QCOMPARE(Form5->Label3->text(), QStringLiteral("   第7题：文中说了什么？"));
}

void TestReadingRun::firstIntroIsLonger()
{
    for (int i = 0; i < 2; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(1, 4), "4");
    FirstIntroShown = false;
    Form5->TextsPerRun = 2;
    startLesson(0);
    const qint64 first = env->clock.now();
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    QCOMPARE(env->clock.now() - first, qint64(6000));
    QVERIFY(FirstIntroShown);
    // Answer the first text; the second intro has the ordinary length.
    for (qint64 spent = 0; !Form5->Panel10->isVisible() && spent < 200000; ++spent) {
        if (Form5->RadioGroup1Tag == 100 && Form5->Timer1->enabled())
            Form5->RadioGroup1->choose(1);
        env->clock.advance(1);
    }
    const qint64 second = env->clock.now();
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    QVERIFY(qAbs(env->clock.now() - second - 3000) <= 1);
}

void TestReadingRun::windowGoneMidRun()
{
    for (int i = 0; i < 4; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(2, 8), "16");
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 60000));
    Form5->RadioGroup1->choose(1);
    env->clock.advance(100);
    delete Form5; // a waiting run must never touch it again
    Form5 = nullptr;
    env->clock.advance(120000);
    QCOMPARE(env->count("score"), 0);
}

void TestReadingRun::counter_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("digits"); // pictures of img1, Image4, Image3 (10 blank)
    QTest::newRow("5") << 5 << QList<int>{10, 10, 5};
    QTest::newRow("40") << 40 << QList<int>{10, 4, 0};
    QTest::newRow("100") << 100 << QList<int>{1, 0, 0};
    QTest::newRow("105") << 105 << QList<int>{1, 0, 5};
    QTest::newRow("1234 shows 999") << 1234 << QList<int>{9, 9, 9};
    QTest::newRow("negative changes nothing") << -1 << QList<int>{10, 10, 7};
}

void TestReadingRun::speedOverride()
{
    Form5->ReadSpeed = 700;
    Form5->edt1->setText(QStringLiteral("12a"));
    Form5->btn1Click();
    QCOMPARE(Form5->ReadSpeed, 700.0f);
    Form5->edt1->setText(QStringLiteral("900"));
    Form5->btn1Click();
    QCOMPARE(Form5->ReadSpeed, 900.0f);
}

void TestReadingRun::counter()
{
    QFETCH(int, n);
    QFETCH(QList<int>, digits);
    Form5->ShowCounter(7);
    Form5->ShowCounter(n);
    const QLabel *images[3] = {Form5->img1, Form5->Image4, Form5->Image3};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(images[i]->pixmap().toImage(), Form5->other_ico.picture(digits.at(i)).toImage());
}

void TestReadingRun::refusedSaveIsSaid()
{
    // The database refuses the save: the learner reads so in Chinese, with the
    // database's own text as the detail; the result card stays.
    for (int i = 0; i < 4; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(2, 8), "16");
    platform::exec("create trigger refusing before insert on score begin select raise(abort, 'disk I/O error'); end");
    env->boxes.expect(QStringLiteral("本次训练成绩没有保存！"));
    startLesson(0);
    learn(Learner::Right);
    QVERIFY(env->boxes.allExpectedShown());
    QVERIFY(env->boxes.shown.first().text.contains("disk I/O error"));
    QCOMPARE(env->count("score"), 0);
    QCOMPARE(savesSeen, 0); // the rest of the result panel's work is skipped
    QVERIFY(Form5->Panel27->isVisible());
}

void TestReadingRun::runsClosedDuringAPauseEnd()
{
    // A run closed while it is paused ends on the clock's next turn, run after
    // run: its waits are woken and its coroutines finish, so nothing of it is
    // left behind (the sanitizer build counts what would be).
    for (int i = 0; i < 8; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(3, 10), "30");
    for (int k = 0; k < 3; ++k) {
        startLesson(0);
        QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
        env->clock.advance(5);
        Form5->Button1->click();
        QVERIFY(Form5->Paused);
        env->clock.advance(5000);
        QVERIFY(Form5->Running());
        Form5->Button2->click();
        env->clock.advance(0);
        QVERIFY2(!Form5->Running(), qPrintable(QString("run %1 still waits").arg(k + 1)));
        QCOMPARE(env->count("score"), 0);
    }
}

QTEST_MAIN(TestReadingRun)
#include "test_readingrun.moc"
