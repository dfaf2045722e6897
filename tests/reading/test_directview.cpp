// Tests of direct-view reading.
// Direct-view reading runs of the reading window on the virtual clock: whole
// runs with a scripted learner, the steps of a page and their timing, the beat
// of the early lessons, and the ways a run ends without a result.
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
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace readingtest;

namespace {

// The time of a step that shows `shown` rows of a text of `rows` rows: those
// rows' time at the target speed, in whole milliseconds.
int stepTime(int words, double speed, int rows, int shown)
{
    return int(std::trunc(double(words) / speed * 60 * 1000 / rows * shown));
}
} // namespace

class TestDirectView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeRun_data();
    void wholeRun();
    void steps_data();
    void steps();
    void ownRowOnly_data();
    void ownRowOnly();
    void pauseHoldsTheStep();
    void missingBeatFile();
    void endsWithoutResult();

private:
    void learn(Learner how, qint64 maxMs = 2000000);
    void startLesson(int lesson);
    void makeBeatFile();
    // Brings the clock to the middle of the step that runs from `begin` to `end`.
    void toMiddle(qint64 begin, qint64 end);
    QStringList blackRows() const;
    std::unique_ptr<testing::TestEnv> env;
    int saves = 0;
    int pageRows = 0;
};

void TestDirectView::initTestCase()
{
    quietOffscreenWarnings();
}

void TestDirectView::init()
{
    env = std::make_unique<testing::TestEnv>();
    openReadingWindow();
    pageRows = Form5->RichEdit1->linesPerPage();
    QVERIFY(pageRows >= 3);
    saves = 0;
    course::mainWindowHooks().updateLessonButtons = [this] { ++saves; };
}

void TestDirectView::cleanup()
{
    closeReadingWindow();
    QVERIFY(env->boxes.unexpected.isEmpty());
    env.reset();
}

void TestDirectView::makeBeatFile()
{
    QVERIFY(readingtest::makeBeatFile(env->folder()));
}

void TestDirectView::startLesson(int lesson)
{
    CurLesson = lesson;
    Form5->ReadSpeed = 600 + 100 * lesson;
    Form5->StopFlag = false;
    Form5->show();
    Form5->StartReading(rkDirectView);
}

void TestDirectView::learn(Learner how, qint64 maxMs)
{
    answerUntilTheEnd(env->clock, how, maxMs);
}

void TestDirectView::toMiddle(qint64 begin, qint64 end)
{
    env->clock.advance((begin + end) / 2 - env->clock.now());
}

QStringList TestDirectView::blackRows() const
{
    QStringList black;
    for (int r = 0; r < Form5->RichEdit1->rowCount(); ++r)
        black << Form5->RichEdit1->blackText(r);
    return black;
}

void TestDirectView::wholeRun_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("how");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("sound");
    QTest::newRow("lesson 1, all right") << 0 << int(Learner::Right) << 100.0 << "effect:right";
    QTest::newRow("lesson 7, all wrong") << 6 << int(Learner::Wrong) << 0.0 << "effect:err";
    QTest::newRow("lesson 12, silent") << 11 << int(Learner::Silent) << 0.0 << "effect:err";
}

void TestDirectView::wholeRun()
{
    QFETCH(int, lesson);
    QFETCH(int, how);
    QFETCH(double, score);
    QFETCH(QString, sound);
    makeBeatFile();
    for (int i = 0; i < 5; ++i)
        addText(lesson + 1, 2, QStringLiteral("课文%1").arg(i), linesText(3, 8), "24");
    startLesson(lesson);
    QCOMPARE(Form5->ButtonGroup1Image[1], 0); // started
    learn(Learner(how));

    QVERIFY(!Form5->Running());
    const int right = score == 100.0 ? 40 : 0;
    QCOMPARE(Form5->RightCount, right);
    QCOMPARE(Form5->WrongCount, 40 - right);
    const TItemResult &rec = ItemResult[20];
    QCOMPARE(rec.score, float(score));
    QCOMPARE(rec.isok, right);
    QCOMPARE(rec.iserr, 40 - right);
    QCOMPARE(rec.passed, right == 40 ? 1 : 0);
    QCOMPARE(Form5->ButtonGroup1Image[1], right == 40 ? 1 : 0);
    QCOMPARE(LessonState[lesson].sz_score, float(score));
    QVERIFY(Form5->Panel27->isVisible());
    QVERIFY(Form5->Button84->isVisible()); // "下个训练" leads on to page reading
    QCOMPARE(Form5->Label20->text(), QStringLiteral("直式阅读"));
    QCOMPARE(Form5->Label21->text(), QString::number(score) + QStringLiteral("分"));
    QCOMPARE(ReadIds.size(), 4);
    QCOMPARE(env->sound.events.count(sound), 40);
    QCOMPARE(Form5->windowOpacity(), 1.0);

    // Saved once: item 21 with the lesson's other records.
    QCOMPARE(saves, 1);
    QCOMPARE(env->count("score"), 25);
    QSqlQuery q = platform::exec(QStringLiteral("select score, isok, iserr, passed, lession from score "
                                                "where dj=1 and lession_idx=? order by id limit 1 offset 20"),
                                 {lesson});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), score);
    QCOMPARE(q.value(1).toInt(), right);
    QCOMPARE(q.value(4).toString(), QStringLiteral("课程21"));

    // The beat: under every row of lessons 1-5 only.
    QCOMPARE(env->sound.events.count("play"), lesson <= 4 ? 4 * 3 : 0);
    QCOMPARE(env->sound.events.count("stop"), lesson <= 4 ? 4 * 3 : 0);
    QCOMPARE(env->sound.events.count("effect:mybeep"), 0);
}

void TestDirectView::steps_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("pages");  // full pages...
    QTest::addColumn<int>("extra");  // ...and rows more (or less)
    QTest::addColumn<int>("perStep"); // rows a step reads
    QTest::addColumn<bool>("beat");
    QTest::newRow("lesson 1: one row, beat, two pages and a row") << 0 << 2 << 1 << 1 << true;
    QTest::newRow("lesson 5: still the beat, exactly a page") << 4 << 1 << 0 << 1 << true;
    QTest::newRow("lesson 6: no beat, a page and a row") << 5 << 1 << 1 << 1 << false;
    QTest::newRow("lesson 10: shorter than a page") << 9 << 1 << -1 << 1 << false;
    QTest::newRow("lesson 11: two rows, two pages and a row") << 10 << 2 << 1 << 2 << false;
    QTest::newRow("lesson 20: two rows, exactly a page") << 19 << 1 << 0 << 2 << false;
    QTest::newRow("lesson 11: two rows, shorter than a page") << 10 << 1 << -1 << 2 << false;
}

void TestDirectView::steps()
{
    QFETCH(int, lesson);
    QFETCH(int, pages);
    QFETCH(int, extra);
    QFETCH(int, perStep);
    QFETCH(bool, beat);
    makeBeatFile();
    const int P = pageRows;
    const int n = pages * P + extra;
    const QString txt = linesText(n, 8);
    const QStringList rows = WrapRows(txt, Form5->RichEdit1->font(), 812);
    QCOMPARE(rows.size(), n); // a line of 8 characters is one row
    addText(lesson + 1, 2, QStringLiteral("一篇"), txt, "900");
    Form5->TextsPerRun = 1;
    startLesson(lesson);

    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    qint64 begin = env->clock.now();
    const qint64 start = begin;
    int step = 0;
    for (int first = 0; first < n; first += P) {
        const QStringList page = rows.mid(first, P);
        for (int k = 0; k < page.size(); k += perStep, ++step) {
            // A step of fewer rows at the end of a page lasts only their time.
            const qint64 end = begin + stepTime(900, 600 + 100 * lesson, n, std::min<int>(perStep, page.size() - k));
            toMiddle(begin, end);
            begin = end;
            // The page holds only the text's rows, each in its place; the
            // step's rows are black, every other row faded.
            QCOMPARE(Form5->RichEdit1->rows(), page);
            QStringList black(page.size());
            for (int r = k; r < k + perStep && r < page.size(); ++r)
                black[r] = page.at(r);
            QCOMPARE(blackRows(), black);
            QCOMPARE(env->sound.events.count("play"), beat ? step + 1 : 0);
            QCOMPARE(env->sound.events.count("stop"), beat ? step : 0);
        }
        if (page.size() < P)
            break;
    }
    // The questions follow the last step without a pause and without drift.
    QVERIFY(!Form5->Panel4->isVisible());
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 600000, 1));
    QCOMPARE(env->clock.now(), begin);
    QVERIFY(begin - start <= stepTime(900, 600 + 100 * lesson, n, n)); // never slower than the text's time
    QCOMPARE(env->sound.events.count("stop"), beat ? step : 0);
    learn(Learner::Right);
    QCOMPARE(ItemResult[20].score, 25.0f);
}

void TestDirectView::ownRowOnly_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("black");
    // The third row repeats the first; the second is empty and still takes its step.
    QTest::newRow("one row") << 0 << QStringLiteral("春眠不觉晓\r\n\r\n春眠不觉晓\r\n处处闻啼鸟") << 2
                             << QStringList{"", "", "春眠不觉晓", ""};
    QTest::newRow("an empty row is a step") << 0 << QStringLiteral("春眠不觉晓\r\n\r\n春眠不觉晓\r\n处处闻啼鸟") << 1
                                            << QStringList{"", "", "", ""};
    // The fourth row stands inside the first.
    QTest::newRow("two rows") << 10 << QStringLiteral("春眠不觉晓处处\r\n闻啼鸟\r\n夜来风雨\r\n处处") << 1
                              << QStringList{"", "", "夜来风雨", "处处"};
}

void TestDirectView::ownRowOnly()
{
    QFETCH(int, lesson);
    QFETCH(QString, txt);
    QFETCH(int, step);
    QFETCH(QStringList, black);
    makeBeatFile();
    addText(lesson + 1, 2, QStringLiteral("一篇"), txt, "20");
    Form5->TextsPerRun = 1;
    startLesson(lesson);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    const int wait = stepTime(20, 600 + 100 * lesson, 4, lesson <= 9 ? 1 : 2);
    const qint64 start = env->clock.now();
    toMiddle(start + step * wait, start + (step + 1) * wait);
    QCOMPARE(blackRows(), black);
    if (lesson <= 4)
        QCOMPARE(env->sound.events.count("play"), step + 1); // the empty row has its beat too
}

void TestDirectView::pauseHoldsTheStep()
{
    makeBeatFile();
    addText(1, 2, QStringLiteral("一篇"), linesText(3, 8), "600");
    Form5->TextsPerRun = 1;
    startLesson(0);
    // 600 characters at 600 a minute over 3 rows: 20000 ms a row.
    const int wait = 20000;
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    const qint64 start = env->clock.now();
    const QStringList rows = Form5->RichEdit1->rows();
    toMiddle(start, start + wait);
    Form5->Button1->click(); // takes hold before the next row
    env->clock.advance(60000);
    QCOMPARE(blackRows(), (QStringList{rows.at(0), "", ""})); // the row read last stays black
    QCOMPARE(env->sound.events.count("play"), 1);
    QCOMPARE(env->sound.events.count("stop"), 1); // no beat while paused
    QVERIFY(!Form5->Panel4->isVisible());

    Form5->Button1->click();
    const qint64 resumed = env->clock.now();
    env->clock.advance(10);
    QCOMPARE(blackRows(), (QStringList{"", rows.at(1), ""}));
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel4->isVisible(); }, 100000, 1));
    QCOMPARE(env->clock.now() - resumed, qint64(2) * wait); // each row its full time again
}

void TestDirectView::missingBeatFile()
{
    // No sound/beep.wav in the program folder: the run goes on without its beat.
    addText(1, 2, QStringLiteral("一篇"), linesText(3, 8), "24");
    Form5->TextsPerRun = 1;
    startLesson(0);
    learn(Learner::Right);
    QVERIFY(env->sound.events.contains("open:beep.wav"));
    QCOMPARE(env->sound.events.count("play"), 0);
    QCOMPARE(ItemResult[20].score, 25.0f);
    QCOMPARE(saves, 1);
}

void TestDirectView::endsWithoutResult()
{
    makeBeatFile();
    for (int i = 0; i < 6; ++i)
        addText(1, 2, QStringLiteral("课文%1").arg(i), linesText(3, 8), "600");

    // Exit during a row's wait: the beat stops with the window, nothing is recorded.
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->Panel9->isVisible(); }, 10000, 1));
    env->clock.advance(100);
    QCOMPARE(env->sound.events.last(), QStringLiteral("play"));
    Form5->Button2->click();
    env->clock.advance(10);
    QVERIFY(!Form5->Running());
    QCOMPARE(env->sound.events.last(), QStringLiteral("stop"));
    env->clock.advance(120000);
    QCOMPARE(env->sound.events.count("play"), 1);
    QVERIFY(Form5->Panel4->isHidden());

    // A kind button during the questions: the other kind runs, this one records nothing.
    startLesson(0);
    QVERIFY(env->clock.advanceUntil([] { return Form5->RadioGroup1Tag == 100; }, 200000));
    Form5->RadioGroup1->choose(1);
    env->clock.advance(600);
    Form5->ButtonGroup1Click(0);
    QCOMPARE(Form5->ReadKind, int(rkLine));
    learn(Learner::Right);
    QCOMPARE(ItemResult[19].score, 100.0f);
    QCOMPARE(ItemResult[20].score, 0.0f);
    QCOMPARE(saves, 1);

    // No text left for the second text: a message, no result, the window visible.
    ResetReadIds();
    env->sql("delete from lession where id > 1");
    env->boxes.expect(QStringLiteral("可以练习文章已使用完毕"));
    startLesson(0);
    learn(Learner::Right);
    QVERIFY(env->boxes.allExpectedShown());
    QCOMPARE(Form5->RightCount, 10);
    QCOMPARE(ItemResult[20].score, 0.0f);
    QCOMPARE(saves, 1);
    QCOMPARE(Form5->windowOpacity(), 1.0);
}

QTEST_MAIN(TestDirectView)
#include "test_directview.moc"
