// Tests of page reading.
// Page reading on the virtual clock with a scripted learner: whole runs, the
// three-row steps with their timing and beat, the pages, and the early ends.
#include "course/model.h"
#include "course/navigation.h"
#include "platform/widgets.h"
#include "reading/lessontexts.h"
#include "reading/radiogroup.h"
#include "reading/readingbox.h"
#include "reading/readingwindow.h"
#include "reading/textengine.h"
#include "readingfixture.h"
#include "support/testenv.h"
#include "training/markoverlay.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace readingtest;

namespace {

// Rows of the reading box shown black, as "first-last" ranges ("0-2").
QString blackRows(const ReadingBox *box)
{
    QStringList ranges;
    int first = -1;
    for (int r = 0; r <= box->rowCount(); ++r) {
        const bool black = r < box->rowCount() && !box->row(r).isEmpty() && box->blackText(r) == box->row(r);
        if (black && first < 0)
            first = r;
        if (!black && first >= 0) {
            ranges << QStringLiteral("%1-%2").arg(first).arg(r - 1);
            first = -1;
        }
    }
    return ranges.join(QLatin1Char(' '));
}
} // namespace

class TestPageReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeRun_data();
    void wholeRun();
    void stepsAndPages_data();
    void stepsAndPages();
    void stepBaseEdge_data();
    void stepBaseEdge();
    void shortTextAndPause();
    void earlyEnds();

private:
    void makeBeatFile();
    void learn(Learner how, qint64 maxMs = 2000000);
    void start(int lesson);
    std::unique_ptr<testing::TestEnv> env;
    int saves = 0;
    QList<qint64> returns;
};

void TestPageReading::initTestCase()
{
    quietOffscreenWarnings();
}

void TestPageReading::init()
{
    env = std::make_unique<testing::TestEnv>();
    testing::resetCourseRecords();
    openReadingWindow();
    FirstIntroShown = true;
    Form5->ReadSpeed = 600;
    saves = 0;
    returns.clear();
    course::mainWindowHooks().updateLessonButtons = [this] { ++saves; };
    course::mainWindowHooks().returnFromForm5 = [this] { returns << env->clock.now(); };
}

void TestPageReading::cleanup()
{
    closeReadingWindow();
    QVERIFY(env->boxes.unexpected.isEmpty());
    env.reset();
}

void TestPageReading::makeBeatFile()
{
    QVERIFY(readingtest::makeBeatFile(env->folder()));
}

void TestPageReading::start(int lesson)
{
    CurLesson = lesson;
    Form5->StopFlag = false;
    Form5->show();
    Form5->StartReading(rkPage);
}

void TestPageReading::learn(Learner how, qint64 maxMs)
{
    answerUntilTheEnd(env->clock, how, maxMs);
}

void TestPageReading::wholeRun_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::newRow("all right") << int(Learner::Right) << 100.0 << 40 << 0;
    QTest::newRow("all wrong") << int(Learner::Wrong) << 0.0 << 0 << 40;
    QTest::newRow("silent") << int(Learner::Silent) << 0.0 << 0 << 40;
}

void TestPageReading::wholeRun()
{
    QFETCH(int, how);
    QFETCH(double, score);
    QFETCH(int, right);
    QFETCH(int, wrong);
    for (int i = 0; i < 5; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(4, 10), "40");
    start(0);
    QCOMPARE(Form5->ButtonGroup1Image[2], 0);
    QVERIFY(Form5->ButtonGroup1->isVisible());
    QVERIFY(Form5->Button5->isHidden());
    env->clock.advance(10);
    QCOMPARE(Form5->Label2->text(), QStringLiteral("当前阅读速度为 600/分钟"));
    QCOMPARE(Form5->Label4->text(), QStringLiteral("参考字数：40"));

    learn(Learner(how));
    QVERIFY(!Form5->Running());

    QCOMPARE(ItemResult[21].score, float(score));
    QCOMPARE(ItemResult[21].isok, right);
    QCOMPARE(ItemResult[21].iserr, wrong);
    QCOMPARE(ItemResult[21].passed, score == 100.0 ? 1 : 0);
    QCOMPARE(Form5->ButtonGroup1Image[2], score == 100.0 ? 1 : 0);
    QCOMPARE(LessonState[0].sz_score, float(score));
    QCOMPARE(Form5->Label20->text(), QStringLiteral("面式阅读"));
    QCOMPARE(Form5->Label21->text(), QString::number(score) + QStringLiteral("分"));
    QCOMPARE(Form5->Label24->text(), QStringLiteral("%1次 (每题2.5分)").arg(right));
    QCOMPARE(Form5->Label26->text(), QStringLiteral("%1次").arg(wrong));
    QCOMPARE(ReadIds.size(), 4);
    QCOMPARE(env->count("score"), 25);
    QCOMPARE(saves, 1);
    QCOMPARE(returns.size(), 1);

    // No beat file in the program folder: the run went on without its beat.
    QVERIFY(env->sound.events.contains("open:beep.wav"));
    QCOMPARE(env->sound.events.count("play"), 0);
    QCOMPARE(env->sound.events.count("effect:mybeep"), 0);
}

void TestPageReading::stepsAndPages_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<bool>("beat");
    QTest::newRow("lesson 5: with the beat") << 4 << true;
    QTest::newRow("lesson 6: silent") << 5 << false;
}

void TestPageReading::stepsAndPages()
{
    QFETCH(int, lesson);
    QFETCH(bool, beat);
    makeBeatFile();
    const int lpp = Form5->RichEdit1->linesPerPage();
    QVERIFY(lpp >= 5);
    // Two full pages and two rows more.
    const int rows = 2 * lpp + 2;
    const QString txt = linesText(rows, 10);
    addText(lesson + 1, 2, QStringLiteral("一篇"), txt, QString::number(rows * 10));
    Form5->TextsPerRun = 1;
    Form5->ReadSpeed = 600 + 100 * lesson;
    start(lesson);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    QCOMPARE(env->clock.now(), qint64(3000));
    QCOMPARE(Form5->RichEdit1->linesPerPage(), lpp);
    // A row's time at the lesson's speed; a step lasts the time of the rows it
    // shows, in whole milliseconds.
    const double rowMs = double(rows * 10) / Form5->ReadSpeed * 60 * 1000 / rows;
    const qint64 started = env->clock.now();

    // Expected steps: up to three rows, never over the end of a page.
    QStringList expected;
    QList<qint64> begins{started};
    for (int page = 0; page < 3; ++page) {
        const int onPage = page < 2 ? lpp : 2;
        for (int j = 0; j < onPage; j += 3) {
            const int last = std::min(j + 2, onPage - 1);
            expected << QStringLiteral("%1-%2").arg(j).arg(last);
            begins << begins.last() + qint64(rowMs * (last - j + 1));
        }
    }
    const QStringList all = WrapRows(txt, Form5->RichEdit1->font(), 812);
    QCOMPARE(all.size(), rows);
    QStringList seen;
    int step = 0;
    for (int page = 0; page < 3; ++page) {
        const int onPage = page < 2 ? lpp : 2;
        for (int j = 0; j < onPage; j += 3, ++step) {
            env->clock.advance((begins[step] + begins[step + 1]) / 2 - env->clock.now());
            seen << blackRows(Form5->RichEdit1);
            QCOMPARE(Form5->RichEdit1->row(j), all.at(page * lpp + j));
            QCOMPARE(Form5->RichEdit1->rowCount(), onPage);
        }
    }
    QCOMPARE(seen, expected);
    // The text ends with its short last page: the questions follow on the deadline.
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 600000, 1));
    QCOMPARE(env->clock.now(), begins.last());
    QVERIFY(Form5->Panel8->isVisible());

    QStringList beats;
    for (int i = 0; i < step; ++i)
        beats << "play" << "stop";
    QCOMPARE(env->sound.events.filter(QRegularExpression("^(play|stop)$")), beat ? beats : QStringList());
    learn(Learner::Right);
    QCOMPARE(ItemResult[21].score, 25.0f);
}

void TestPageReading::stepBaseEdge_data()
{
    // 3 rows at 65536 characters a minute: 132 words give a step of 120 ms,
    // too short to wait for at all; 133 words 121 ms, all of it waited.
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("wait");
    QTest::newRow("step of 120 ms: no wait") << 132 << 0;
    QTest::newRow("step of 121 ms: its whole time") << 133 << 121;
}

void TestPageReading::stepBaseEdge()
{
    QFETCH(int, words);
    QFETCH(int, wait);
    makeBeatFile();
    addText(1, 2, QStringLiteral("快"), linesText(3, 10), QString::number(words));
    Form5->TextsPerRun = 1;
    Form5->ReadSpeed = 65536;
    start(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 60000, 1));
    // Three rows: one step.
    QCOMPARE(env->clock.now(), qint64(3000 + wait));
    QCOMPARE(env->sound.events.count("play"), 1); // the beat also without a wait
    QCOMPARE(env->sound.events.count("stop"), 1);
}

void TestPageReading::shortTextAndPause()
{
    // A text shorter than a page: its own rows only, no empty rows to wait over.
    const int lpp = Form5->RichEdit1->linesPerPage();
    QVERIFY(lpp >= 5);
    const int rows = lpp - 1;
    addText(1, 2, QStringLiteral("短"), linesText(rows, 10), QString::number(rows * 10));
    Form5->TextsPerRun = 1;
    start(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    QCOMPARE(Form5->RichEdit1->rowCount(), rows);
    env->clock.advance(1);
    QCOMPARE(blackRows(Form5->RichEdit1), QStringLiteral("0-2"));

    // Pause: the step shown stays black until the pause ends.
    Form5->Button1Click();
    env->clock.advance(60000);
    QCOMPARE(blackRows(Form5->RichEdit1), QStringLiteral("0-2"));
    QVERIFY(!Form5->Panel4->isVisible());
    const qint64 resumed = env->clock.now();
    Form5->Button1Click();
    env->clock.advance(1);
    QCOMPARE(blackRows(Form5->RichEdit1), QStringLiteral("3-%1").arg(std::min(5, rows - 1)));
    // After the pause the rows from the fourth on take their time: 10
    // characters at 600 a minute, 1000 ms a row.
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 600000, 1));
    QCOMPARE(env->clock.now() - resumed, qint64(rows - 3) * 1000);
}

void TestPageReading::earlyEnds()
{
    for (int i = 0; i < 8; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(6, 10), "60");

    // Exit during the intro: no question, nothing recorded.
    start(0);
    env->clock.advance(1000);
    Form5->Button2->click();
    env->clock.advance(10);
    QVERIFY(!Form5->Running());
    QCOMPARE(Form5->RadioGroup1Tag, 0);
    QVERIFY(env->sound.events.endsWith("stop"));

    // Line reading from the kind bar in the middle of a page: the page run ends
    // without its result, its beat stopped; line reading runs to its own result.
    makeBeatFile();
    start(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    env->clock.advance(100);
    QCOMPARE(env->sound.events.last(), QStringLiteral("play"));
    Form5->ButtonGroup1Click(0);
    env->clock.advance(10);
    QCOMPARE(env->sound.events.last(), QStringLiteral("stop"));
    QCOMPARE(Form5->ReadKind, int(rkLine));
    learn(Learner::Right);
    QCOMPARE(ItemResult[19].score, 100.0f);
    QCOMPARE(ItemResult[21].score, 0.0f);
    QCOMPARE(Form5->ButtonGroup1Image[2], 0);
    QCOMPARE(saves, 1);
    QVERIFY(returns.isEmpty());

    // No text left: the message, no result, the window usable.
    env->boxes.expect(QStringLiteral("可以练习文章已使用完毕"));
    start(0);
    learn(Learner::Right);
    QVERIFY(env->boxes.allExpectedShown());
    QCOMPARE(Form5->windowOpacity(), 1.0);
    QCOMPARE(saves, 1);
    QCOMPARE(ItemResult[21].score, 0.0f);
}

QTEST_MAIN(TestPageReading)
#include "test_pagereading.moc"
