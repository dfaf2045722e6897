// Tests of the exercise window's frame with the path items.
// The exercise window's frame with the path items: course runs, single items,
// the result panel, the answer guards, closing, the notice and the counter.
#include "exercisefixture.h"

#include "course/steps.h"
#include "platform/database.h"
#include "training/imagelistpicture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWindow>

class TestExercise : public QObject {
    Q_OBJECT
private slots:
    void courseRunOfPathItems_data();
    void courseRunOfPathItems();
    void singleItemChangesMemoryOnly();
    void resultTexts_data();
    void resultTexts();
    void doubleClickJudgedOnce();
    void closingDuringMarkEndsRun();
    void closingDuringNoticeEndsRun();
    void saveErrorLeavesWindowUsable();
    void itemNotBuiltShowsZeroAndGoesOn();
    void nextItemSchulteSize_data();
    void nextItemSchulteSize();
    void lastItemReturnsAfterTwoSeconds();
    void beatOnStepsInFirstFiveLessons_data();
    void beatOnStepsInFirstFiveLessons();
    void stepsKeepToLessonSpeed();
    void randomJumpOnSmallWindowRuns();
    void showCounter_data();
    void showCounter();
    void noticeOfItem_data();
    void noticeOfItem();
    void memorisingClock();
    void secondStartWhileStartingIgnored();
    void countdownNotice();
    void countdownAlreadyShowing();
    void noticeAndMarkBelongToTheWindow();
};

// A scripted learner runs items 1-5 of lesson 1 as a course run.
void TestExercise::courseRunOfPathItems_data()
{
    // "right" and "wrong" answer every question. "none" lets each question run out.
    QTest::addColumn<QString>("learner");
    QTest::newRow("all right") << "right";
    QTest::newRow("all wrong") << "wrong";
    QTest::newRow("no answer") << "none";
}

void TestExercise::courseRunOfPathItems()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    // The checks below read LessonState[0] and row 0 of the store, so this start runs lesson index
    // 0 in course mode.
    f.start(1, 0);
    for (int item = 1; item <= 5; ++item) {
        QCOMPARE(Form3->ItemNo, item);
        QCOMPARE(Form3->ButtonGroup1->picture(item), 0);
        // Each of the path items 1 to 5 asks four questions.
        for (int q = 0; q < 4; ++q) {
            QVERIFY2(f.waitQuestion(), qPrintable(QString("item %1 question %2").arg(item).arg(q)));
            if (learner != "none")
                f.answer(learner == "right");
            else
                QVERIFY(f.env.clock.advanceUntil([] { return !Form3->Timer2->enabled(); }, 7000, 50));
            QVERIFY(!f.questionOpen());
        }
        QVERIFY(f.waitResult());
        const bool right = learner == "right";
        // Each right answer earns 1.5, so four right give 6. "wrong" and "none" both give 0 with
        // four errors.
        const float score = right ? 6 : 0;
        QCOMPARE(Form3->Label21->text(), right ? QString("6分") : QString("0分"));
        QCOMPARE(ItemResult[item - 1].score, score);
        QCOMPARE(ItemResult[item - 1].isok, right ? 4 : 0);
        QCOMPARE(ItemResult[item - 1].iserr, right ? 0 : 4);
        QCOMPARE(ItemResult[item - 1].passed, right ? 1 : 0);
        QCOMPARE(Form3->ButtonGroup1->picture(item), right ? 1 : 0);
        // The lesson sum grows item by item; after item 3 all right it is 18.
        QCOMPARE(LessonState[0].score, score * item);
        // Saved at once, with every item before it.
        for (int k = 1; k <= item; ++k) {
            const QVariantList row = f.stored(0, k);
            QCOMPARE(row.size(), 4);
            QCOMPARE(row[0].toDouble(), double(score));
            QCOMPARE(row[1].toInt(), right ? 4 : 0);
            QCOMPARE(row[2].toInt(), right ? 0 : 4);
        }
        // The item buttons are refreshed once per finished item.
        QCOMPARE(f.buttonsUpdated, item);
        QVERIFY(Form3->Button83->isHidden()); // no "again" in a course run
        if (item < 5)
            Form3->Button84->click();
    }
    // 5 items × 4 questions give 20 effects. A question that runs out plays "err" just like a
    // wrong answer.
    QCOMPARE(f.effects("right"), learner == "right" ? 20 : 0);
    QCOMPARE(f.effects("err"), learner == "right" ? 0 : 20);
    // Over the five saves the store counts 25 writes to "score" and a single write to
    // "lession_state".
    QCOMPARE(f.env.count("score"), 25);
    QCOMPARE(f.env.count("lession_state"), 1);
    QCOMPARE(f.results, 5);
    QVERIFY(f.env.boxes.shown.isEmpty());
}

void TestExercise::singleItemChangesMemoryOnly()
{
    ExerciseFixture f;
    // Items before bring the eye-training sum to 74: item 3 at full marks reaches 80.
    ItemResult[6].score = 74;
    course::resetSteps();
    SetMethodPracticeEnabled(false);
    // Item 3 in single mode (1) for lesson index 2.
    f.start(3, 1, 2);
    for (int q = 0; q < 4; ++q) {
        QVERIFY(f.waitQuestion());
        f.answer(true);
    }
    QVERIFY(f.waitResult());
    QCOMPARE(ItemResult[2].score, 6.0f);
    QCOMPARE(ItemResult[2].passed, 1);
    // The sum reaches LessonState[2] in memory, while nothing is written to the store below.
    QCOMPARE(LessonState[2].score, 80.0f);
    QVERIFY(course::steps().methodPractice);
    QVERIFY(!course::steps().eyeTraining);
    QCOMPARE(f.env.count("score"), 0);
    QCOMPARE(f.env.count("lession_state"), 0);
    QCOMPARE(f.buttonsUpdated, 1);
    // The "again" button shows only in single mode.
    QVERIFY(Form3->Button83->isVisible());

    // "再练一次" runs the same item again in the same mode.
    Form3->Button83->click();
    QVERIFY(Form3->Panel27->isHidden());
    QVERIFY(f.waitQuestion());
    QCOMPARE(Form3->ItemNo, 3);
    QCOMPARE(Form3->SingleMode, 1);
}

void TestExercise::resultTexts_data()
{
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("passed");
    // 3 right answers × 1.5 = 4.5, which is below the full 6, so the item is not passed.
    QTest::newRow("four right") << 4 << "6" << 1;
    QTest::newRow("three right") << 3 << "4.5" << 0;
}

void TestExercise::resultTexts()
{
    QFETCH(int, rightAnswers);
    QFETCH(QString, score);
    QFETCH(int, passed);
    ExerciseFixture f;
    f.start(2, 1);
    for (int q = 0; q < 4; ++q) {
        QVERIFY(f.waitQuestion());
        f.answer(q < rightAnswers);
    }
    QVERIFY(f.waitResult());
    QCOMPARE(Form3->Label20->text(), QString("纵之测试"));
    QCOMPARE(Form3->Label21->text(), score + "分");
    QCOMPARE(Form3->Label22->text(), QString("达标: 分数达到6分为满分,(每题1.5分)"));
    QCOMPARE(Form3->Label24->text(), QString("%1次 (每题1.5分)").arg(rightAnswers));
    QCOMPARE(Form3->Label26->text(), QString("%1次").arg(4 - rightAnswers));
    QCOMPARE(ItemResult[1].passed, passed);
    QCOMPARE(Form3->ButtonGroup1->picture(2), passed ? 1 : 0);
    // The panel covers the window above the bottom bar, the box in its middle.
    QCOMPARE(Form3->Panel27->geometry(), QRect(0, 0, Form3->width(), Form3->height() - 41));
    // Panel28 is centred horizontally in Panel27's own coordinates.
    QCOMPARE(Form3->Panel28->geometry().center().x(), Form3->Panel27->rect().center().x());
}

// Further clicks after an answer are ignored until the next question: no
// question is scored twice, and the result panel and the save run once.
void TestExercise::doubleClickJudgedOnce()
{
    ExerciseFixture f;
    f.start(1, 0);
    for (int q = 0; q < 4; ++q) {
        QVERIFY(f.waitQuestion());
        QRadioButton *right = f.choice(true);
        QRadioButton *wrong = f.choice(false);
        // The repeated click, and the click on the wrong choice 400 ms later, must both be
        // ignored.
        right->click();
        right->click();
        f.env.clock.advance(400);
        wrong->click();
        // The ignored click leaves the answered number checked.
        QVERIFY(right->isChecked());
        QVERIFY(!wrong->isChecked());
        right->click();
        // The question counter stays at q. Extra clicks do not move it on; only the next question
        // does.
        QCOMPARE(Form3->QuestionNo, q);
    }
    QVERIFY(f.waitResult());
    // 5 s more give any late second judgement time to show up in the counts.
    f.env.clock.advance(5000);
    QCOMPARE(Form3->RightCount, 4);
    QCOMPARE(Form3->WrongCount, 0);
    QCOMPARE(Form3->Score, 6.0f);
    QCOMPARE(f.effects("right"), 4);
    QCOMPARE(f.effects("err"), 0);
    QCOMPARE(f.results, 1);
    QCOMPARE(f.buttonsUpdated, 1);
    // Clicks on the still visible choices after the result change nothing.
    QRadioButton *answered = f.choice(true);
    QRadioButton *other = f.choice(false);
    other->click();
    QVERIFY(answered->isChecked());
    QVERIFY(!other->isChecked());
    f.env.clock.advance(2000);
    QCOMPARE(f.results, 1);
    QCOMPARE(f.effects("right") + f.effects("err"), 4);
}

void TestExercise::closingDuringMarkEndsRun()
{
    ExerciseFixture f;
    f.start(1, 0);
    for (int q = 0; q < 4; ++q) {
        QVERIFY(f.waitQuestion());
        f.answer(true);
        // For the first three answers, waits for the mark window to hide before the next question.
        if (q < 3)
            QVERIFY(f.env.clock.advanceUntil([] { return Form4->isHidden(); }, 2000, 50));
    }
    // The last answer's mark is showing: close the window now.
    QVERIFY(Form4->isVisible());
    f.env.clock.advance(300);
    // Remembers the sound count, to prove that closing stops any further sound.
    const int sounds = int(f.env.sound.events.size());
    Form3->SpeedButton1->click();
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form4->isHidden());
    // Two minutes after closing, nothing may have fired: no result, no sound, all three timers off
    // and no save.
    f.env.clock.advance(120000);
    QCOMPARE(f.env.sound.events.size(), sounds);
    QCOMPARE(f.results, 0);
    QVERIFY(Form3->Panel27->isHidden());
    // The fourth question is never counted as finished.
    QCOMPARE(Form3->QuestionNo, 3);
    QVERIFY(!Form3->Timer1->enabled() && !Form3->Timer2->enabled() && !Form3->Timer3->enabled());
    QCOMPARE(f.env.count("score"), 0);
    QVERIFY(f.env.clock.idle());

    // Shown again, the window runs a new item from its start.
    f.start(1, 0);
    QVERIFY(f.waitQuestion());
    QCOMPARE(Form3->QuestionNo, 0);
}

void TestExercise::closingDuringNoticeEndsRun()
{
    ExerciseFixture f;
    f.start(4, 0);
    // Two seconds in, the notice is showing and the window is Busy.
    f.env.clock.advance(2000);
    QVERIFY(Form7->isVisible());
    QVERIFY(Form3->Busy);
    Form3->close();
    f.env.clock.advance(100);
    QVERIFY(Form7->isHidden());
    QVERIFY(!Form3->Busy);
    // Closing leaves the window at full opacity and clears Busy.
    QCOMPARE(Form3->windowOpacity(), 1.0);
    f.env.clock.advance(30000);
    // The run must not go on behind the closed notice: no target panel and no sound after 30 s.
    QVERIFY(Form3->Panel2->isHidden());
    QVERIFY(f.env.sound.events.isEmpty());
    QVERIFY(f.env.clock.idle());
}

// A failing save is reported; the rest of the result still happens and the
// learner can go on.
void TestExercise::saveErrorLeavesWindowUsable()
{
    ExerciseFixture f;
    f.env.boxes.expect("本次训练成绩没有保存！"); // in the learner's words, the database's text below
    f.start(1, 0);
    // Closing the database after the start makes the save at the result fail.
    platform::closeDatabase();
    for (int q = 0; q < 4; ++q) {
        QVERIFY(f.waitQuestion());
        f.answer(true);
    }
    QVERIFY(f.waitResult());
    // Exactly one box is shown, and it carries the database's message.
    QCOMPARE(f.env.boxes.shown.size(), 1);
    QVERIFY(f.env.boxes.allExpectedShown());
    QVERIFY(f.env.boxes.shown.first().text.contains("数据库未打开"));
    QCOMPARE(ItemResult[0].score, 6.0f);
    QCOMPARE(f.buttonsUpdated, 1);
    QVERIFY(Form3->Button84->isVisible());
    // Despite the failed save, Button84 still moves on to item 2.
    Form3->Button84->click();
    QVERIFY(f.waitQuestion());
    QCOMPARE(Form3->ItemNo, 2);
}

// Items whose kind is not built yet show their notice and a result of 0, so a
// course run goes on through them.
void TestExercise::itemNotBuiltShowsZeroAndGoesOn()
{
    ExerciseFixture f;
    // The first item before 18 whose kind is not built yet, if any is left.
    int n = 2;
    // Item(n) is null for a kind that is not built. The search starts at item 2 so that item 1 can
    // hold a stored score.
    while (n < 18 && Form3->Item(n))
        ++n;
    if (n >= 18)
        QSKIP("every item kind before 18 is built");
    const char *const titles[18] = {"横之测试", "纵之测试", "8字形测试", "对角线测试", "小鹿乱撞", "一箭双雕",
                                    "数字闪卡", "字符闪卡", "字母闪卡",   "综合闪卡",   "舒尔特表", "与众不同",
                                    "曼陀罗卡", "物归原位", "句群挑一",   "图组闪视",   "色卡有序", "图片配对"};
    // Item 1's score set in memory must reach the store when the zero result is saved.
    ItemResult[0].score = 6;
    f.start(n, 0);
    // 6000 ms covers the notice and the zero result.
    QVERIFY(f.waitResult(6000));
    QCOMPARE(Form3->Label20->text(), QString(titles[n - 1]));
    QCOMPARE(Form3->Label21->text(), QString("0分"));
    QCOMPARE(ItemResult[n - 1].score, 0.0f);
    QCOMPARE(f.stored(0, 1).value(0).toDouble(), 6.0);
    Form3->Button84->click();
    QCOMPARE(Form3->ItemNo, n + 1);
}

void TestExercise::nextItemSchulteSize_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("size");
    QTest::newRow("lesson 1") << 0 << 12;
    QTest::newRow("lesson 4") << 3 << 16;
    QTest::newRow("lesson 8") << 7 << 25;
    QTest::newRow("lesson 12") << 11 << 30;
    QTest::newRow("lesson 18") << 17 << 36;
    QTest::newRow("no lesson") << -1 << 49;
}

void TestExercise::nextItemSchulteSize()
{
    QFETCH(int, lesson);
    QFETCH(int, size);
    ExerciseFixture f;
    // Item 10 in single mode. No one answers, so the wait lasts until its questions run out.
    f.start(10, 1, 0);
    QVERIFY(f.waitResult(120000));
    // SchulteSize is set away from the expected values, so the click must recompute it from
    // CurLesson; lesson index 3, for example, must give 16.
    Form3->SchulteSize = 49;
    CurLesson = lesson;
    Form3->Button84->click();
    QCOMPARE(Form3->SchulteSize, size);
    // With no lesson the size stays 49, and nothing starts: the result panel stays and the item
    // number does not change.
    if (lesson < 0) {
        QVERIFY(Form3->Panel27->isVisible()); // nothing started
        QCOMPARE(Form3->ItemNo, 10);
    } else {
        QCOMPARE(Form3->ItemNo, 11);
    }
}

void TestExercise::lastItemReturnsAfterTwoSeconds()
{
    // The delayed return happens in both course and single mode.
    for (int mode : {0, 1}) {
        ExerciseFixture f;
        f.start(18, mode);
        QVERIFY(f.waitResult(120000)); // nobody answers: four questions run out

        // The return comes between 1900 and 2100 ms after the result.
        f.env.clock.advance(1900);
        QCOMPARE(f.returned, 0);
        QVERIFY(Form3->isVisible());
        f.env.clock.advance(200);
        QCOMPARE(f.returned, 1);
        QVERIFY(!Form3->isVisible());
        Form3->Button84->click(); // nothing after item 18
        QCOMPARE(Form3->ItemNo, 18);
    }
}

void TestExercise::beatOnStepsInFirstFiveLessons_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("beats");
    QTest::newRow("lesson 1") << 0 << 40;
    QTest::newRow("lesson 5") << 4 << 40;
    QTest::newRow("lesson 6") << 5 << 0;
    QTest::newRow("lesson 20") << 19 << 0;
}

void TestExercise::beatOnStepsInFirstFiveLessons()
{
    QFETCH(int, lesson);
    QFETCH(int, beats);
    ExerciseFixture f;
    f.start(3, 1, lesson);
    QVERIFY(f.waitQuestion());
    // Lesson indexes 0 to 4 play 40 "mybeep" effects before item 3's first question; later lessons
    // play none.
    QCOMPARE(f.effects("mybeep"), beats);
}

// The target shows 3 s; then one point per step interval along the path; the
// question comes one interval after the last point.
void TestExercise::stepsKeepToLessonSpeed()
{
    ExerciseFixture f;
    f.start(4, 1, 6); // lesson 7: 280 ms
    // Steps of 1 ms let the times below be checked exactly.
    QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel2->isVisible(); }, 6000, 1));
    const qint64 shown = f.env.clock.now();
    QCOMPARE(Form3->Image2->pixmap().toImage(), Form3->PicSet->picture(Form3->TargetPic).toImage());
    QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel2->isHidden(); }, 4000, 1));
    // The target picture stays exactly 3000 ms.
    QCOMPARE(f.env.clock.now() - shown, 3000);
    const qint64 start = f.env.clock.now();
    // The expected points come from MakePath for the diagonal path over the window's size.
    QVector<QPoint> expected = MakePath(PathKind::DiagonalPath, PathArea{Form3->width(), Form3->height()});
    for (int k = 0; k < 36; ++k) {
        QVERIFY(f.env.clock.advanceUntil([k] { return Form3->StepNo == k + 1; }, 1000, 1));
        // Step k+1 lands 280 × (k+1) ms after the target hides, so step 36 lands at 10080 ms.
        QCOMPARE(f.env.clock.now() - start, qint64(280) * (k + 1));
        QCOMPARE(Form3->Image1->pos(), expected[k]);
        QVERIFY(Form3->Image1->isVisible());
        // Every history entry is a picture index from 0 to 8.
        QVERIFY(Form3->History[k] >= 0 && Form3->History[k] < 9);
    }
    QVERIFY(f.env.clock.advanceUntil([&f] { return f.questionOpen(); }, 1000, 1));
    // The question opens at 37 intervals, 10360 ms.
    QCOMPARE(f.env.clock.now() - start, qint64(280) * 37);
    QVERIFY(Form3->Image1->isHidden());
    // TargetCount counts the target picture in the first 50 history entries, which covers more
    // than the 36 steps checked above.
    QCOMPARE(Form3->TargetCount, int(std::count(Form3->History.begin(), Form3->History.begin() + 50,
                                                Form3->TargetPic)));
    // Panel7->Tag holds the seconds left to answer; it starts at 6.
    QCOMPARE(Form3->Panel7->Tag, 6);
    // The answer time counts down; at 0 the question counts as wrong.
    f.env.clock.advance(6000);
    QCOMPARE(Form3->Panel7->Tag, 0);
    // When the time runs out the choices are disabled, the mark shows and a single "err" plays.
    QVERIFY(!Form3->Panel3->isEnabled());
    QVERIFY(Form4->isVisible());
    QCOMPARE(f.effects("err"), 1);
    // The mark hides 1000 ms later and the question counts as wrong.
    f.env.clock.advance(1000);
    QVERIFY(Form4->isHidden());
    QCOMPARE(Form3->WrongCount, 1);
    QCOMPARE(Form3->QuestionNo, 1);
    // A click after the answer time is ignored.
    Form3->RadioButtons[0]->click();
    QCOMPARE(f.effects("right") + f.effects("err"), 1);
}

// Item 5 on a window too small for its margins still runs its question.
void TestExercise::randomJumpOnSmallWindowRuns()
{
    ExerciseFixture f;
    f.start(5, 1);
    // The window shrinks after the start but before the path is made. The points must stay within
    // 400 − 105 = 295 horizontally and 300 − 41 − 105 = 154 vertically.
    Form3->setGeometry(0, 0, 400, 300);
    QVERIFY(f.waitQuestion());
    for (int k = 0; k < 40; ++k) {
        QVERIFY(Form3->Path[k].x() >= 0 && Form3->Path[k].x() <= 400 - 105);
        QVERIFY(Form3->Path[k].y() >= 0 && Form3->Path[k].y() <= 300 - 41 - 105);
    }
    f.answer(true);
    QVERIFY(f.waitQuestion());
    QCOMPARE(Form3->RightCount, 1);
}

void TestExercise::showCounter_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("tens");
    QTest::addColumn<int>("units");
    // Below 10 the tens place shows picture 10, so 5 shows pictures 10 and 5, and 0 shows 10 and
    // 0.
    QTest::newRow("5") << 5 << 10 << 5;
    QTest::newRow("12") << 12 << 1 << 2;
    QTest::newRow("0") << 0 << 10 << 0;
    QTest::newRow("99") << 99 << 9 << 9;
}

void TestExercise::showCounter()
{
    QFETCH(int, n);
    QFETCH(int, tens);
    QFETCH(int, units);
    ExerciseFixture f;
    // ShowCounter must behave the same on the exercise window and on the notice.
    Form3->ShowCounter(n);
    QCOMPARE(Form3->Image4->pixmap().toImage(), DigitPictures().picture(tens).toImage());
    QCOMPARE(Form3->Image3->pixmap().toImage(), DigitPictures().picture(units).toImage());
    Form7->ShowCounter(n);
    QCOMPARE(Form7->Image4->pixmap().toImage(), DigitPictures().picture(tens).toImage());
    QCOMPARE(Form7->Image3->pixmap().toImage(), DigitPictures().picture(units).toImage());
    // Picture 10 is transparent at its centre, so the tens place looks empty.
    if (tens == 10) {
        const QImage blank = Form3->Image4->pixmap().toImage();
        QVERIFY(!blank.isNull());
        QCOMPARE(blank.pixelColor(blank.width() / 2, blank.height() / 2).alpha(), 0);
    }
}

void TestExercise::noticeOfItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "横向“之”字形训练"
                       << "    集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向肌肉。";
    QTest::newRow("3") << 3 << "“8”字形训练"
                       << "     集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向以及斜向肌肉。";
    QTest::newRow("5") << 5 << "小鹿乱撞训练"
                       << "    集中注意力，眼睛盯着屏幕中心，用余光感知不断出现的图片，找出目标图片出现的次数。";
    // Item 13 has no notice: the sample to memorise shows at once.
    QTest::newRow("13 without notice") << 13 << "" << "";
}

void TestExercise::noticeOfItem()
{
    QFETCH(int, item);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ExerciseFixture f;
    f.copyMandalaPictures();
    f.start(item, 1);
    if (title.isEmpty()) {
        QVERIFY(Form7->isHidden());
        QVERIFY(Form3->Panel10->isVisible()); // the sample to memorise at once
        return;
    }
    QVERIFY(Form7->isVisible());
    QCOMPARE(Form7->lbl1->text(), title);
    QCOMPARE(Form7->Label2->text(), text);
    // The notice shows for exactly 5000 ms, and the first target appears 1 ms after it hides.
    f.env.clock.advance(4999);
    QVERIFY(Form7->isVisible());
    QVERIFY(Form3->Panel2->isHidden());
    f.env.clock.advance(1);
    QVERIFY(Form7->isHidden());
    f.env.clock.advance(1);
    QVERIFY(Form3->Panel2->isVisible()); // the target of the first question
    QCOMPARE(Form3->windowOpacity(), 1.0);
}

void TestExercise::memorisingClock()
{
    ExerciseFixture f;
    // Each 1000 ms, Timer3 lowers MemoSeconds and redraws the units digit. It stops itself at 0.
    Form3->MemoSeconds = 3;
    Form3->ShowCounter(3);
    Form3->Timer3->start();
    for (int left : {2, 1, 0}) {
        f.env.clock.advance(1000);
        QCOMPARE(Form3->MemoSeconds, left);
        QCOMPARE(Form3->Image3->pixmap().toImage(), DigitPictures().picture(left).toImage());
    }
    QVERIFY(!Form3->Timer3->enabled());
}

// A second start while the notice of the first is showing changes nothing.
void TestExercise::secondStartWhileStartingIgnored()
{
    ExerciseFixture f;
    f.start(2, 1);
    f.env.clock.advance(1000);
    // A start during item 2's notice must not replace the item or the notice title.
    Form3->StartExercise(4);
    QCOMPARE(Form3->ItemNo, 2);
    QCOMPARE(Form7->lbl1->text(), QString("纵向“之”字形训练"));
    QVERIFY(f.waitQuestion());
    QCOMPARE(Form3->ItemNo, 2);
    // Busy is cleared once the first question opens.
    QVERIFY(!Form3->Busy);
}

void TestExercise::countdownNotice()
{
    ExerciseFixture f;
    for (int seconds : {5, 1, 0}) {
        int result = -1;
        // ShowCountdown resolves to 0 after counting down, including when seconds is 0.
        auto run = [&]() -> QCoro::Task<> { result = co_await ShowCountdown("标题", "    说明", seconds); };
        auto task = run();
        QVERIFY(Form7->isVisible());
        QCOMPARE(Form7->lbl1->text(), QString("标题"));
        QCOMPARE(Form7->Label2->text(), QString("    说明"));
        QList<int> shownDigits;
        // Each digit from seconds down to 1 shows for 1000 ms: the notice is still visible at 999
        // ms.
        for (int t = seconds; t >= 1; --t) {
            QCOMPARE(Form7->Image3->pixmap().toImage(), DigitPictures().picture(t).toImage());
            f.env.clock.advance(999);
            QVERIFY(Form7->isVisible());
            f.env.clock.advance(1);
        }
        // With 0 seconds, digit 0 shows for 1000 ms before the notice hides.
        if (seconds == 0) {
            QCOMPARE(Form7->Image3->pixmap().toImage(), DigitPictures().picture(0).toImage());
            f.env.clock.advance(1000);
        }
        QVERIFY(Form7->isHidden());
        // The coroutine takes one more clock turn after the hide before result is set.
        f.env.clock.advance(1);
        QCOMPARE(result, 0);
    }
}

void TestExercise::countdownAlreadyShowing()
{
    ExerciseFixture f;
    int first = -1, second = -1;
    auto one = [&]() -> QCoro::Task<> { first = co_await ShowCountdown("一", "说明一", 5); };
    auto two = [&]() -> QCoro::Task<> { second = co_await ShowCountdown("二", "说明二", 3); };
    auto t1 = one();
    f.env.clock.advance(1000);
    auto t2 = two();
    // A call while a countdown is showing returns 1 at once and leaves the first notice's title in
    // place.
    QCOMPARE(second, 1);
    QCOMPARE(Form7->lbl1->text(), QString("一"));
    // One second into the five-second countdown, 4 seconds are left.
    QCOMPARE(Form7->Timer1->Tag, 4);
    // The first countdown then runs out as usual and gives 0.
    f.env.clock.advance(4001);
    QCOMPARE(first, 0);
}

// The notice and the mark belong to the exercise window: a window manager
// keeps them above it, whatever the learner clicks.
void TestExercise::noticeAndMarkBelongToTheWindow()
{
    ExerciseFixture f;
    f.start(1, 1);
    // Only dialog and tool windows carry their owner to the window manager.
    auto ownedKind = [](QWidget *w) { return w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool; };
    QVERIFY(Form7->isVisible());
    QVERIFY(ownedKind(Form7));
    // Both windows take the exercise window's handle as their transient parent.
    QCOMPARE(Form7->windowHandle()->transientParent(), Form3->windowHandle());
    QVERIFY(f.waitQuestion());
    f.answer(true);
    QVERIFY(Form4->isVisible());
    QVERIFY(ownedKind(Form4));
    QCOMPARE(Form4->windowHandle()->transientParent(), Form3->windowHandle());
}

QTEST_MAIN(TestExercise)
#include "test_exercise.moc"
