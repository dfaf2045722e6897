// Item 6: the two centre pictures hidden among sixteen, picked in 3 seconds.
#include "exercisefixture.h"

#include <QLabel>

#include "platform/random.h"
#include "training/picturebutton.h"
#include "training/twintargetsitem.h"

class TestTwinTargets : public QObject {
    Q_OBJECT
private slots:
    void courseRun_data();
    void courseRun();
    void eachTargetHiddenOnce();
    void picks_data();
    void picks();
    void firstPickShowsNothing();
    void timeOutDisablesPanel();
};

namespace {

TwinTargetsItem *item() { return static_cast<TwinTargetsItem *>(Form3->Item(6)); }

bool questionOpen() { return Form3->Panel4->isVisible() && Form3->Timer2->enabled(); }

// The surrounding button that shows picture `pic`.
PictureSetButton *showing(int pic)
{
    for (PictureSetButton *b : item()->Surround)
        if (b->ImageIndex() == pic)
            return b;
    return nullptr;
}

PictureSetButton *other(int a, int b)
{
    for (PictureSetButton *button : item()->Surround)
        if (button->ImageIndex() != a && button->ImageIndex() != b)
            return button;
    return nullptr;
}

} // namespace

void TestTwinTargets::courseRun_data()
{
    QTest::addColumn<QString>("learner");
    QTest::newRow("right") << "right";
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("no answer") << "none";
}

void TestTwinTargets::courseRun()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    f.start(6, 0);
    for (int q = 0; q < 4; ++q) {
        QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
        QCOMPARE(Form3->Panel7->Tag, 3);
        QCOMPARE(Form3->AnswerSeconds, 3);
        const int a = item()->Button19->ImageIndex(), b = item()->Button20->ImageIndex();
        if (learner == "right") {
            showing(b)->click();
            showing(a)->click();
        } else if (learner == "wrong") {
            showing(a)->click();
            other(a, b)->click();
        } else {
            f.env.clock.advance(2900);
            QVERIFY(Form3->Timer2->enabled());
            f.env.clock.advance(100);
        }
        QVERIFY(!Form3->Timer2->enabled());
        QVERIFY(Form4->isVisible());
    }
    QVERIFY(f.waitResult(3000));
    const bool right = learner == "right";
    QCOMPARE(Form3->Label20->text(), QString("一箭双雕"));
    QCOMPARE(Form3->Label21->text(), right ? QString("6分") : QString("0分"));
    QCOMPARE(ItemResult[5].isok, right ? 4 : 0);
    QCOMPARE(ItemResult[5].iserr, right ? 0 : 4);
    QCOMPARE(ItemResult[5].passed, right ? 1 : 0);
    QCOMPARE(f.stored(0, 6).value(0).toDouble(), right ? 6.0 : 0.0);
    QCOMPARE(f.effects("right"), right ? 4 : 0);
    QCOMPARE(f.effects("err"), right ? 0 : 4);
}

// a and b differ, stand once each among the sixteen, and no other button shows them.
void TestTwinTargets::eachTargetHiddenOnce()
{
    ExerciseFixture f;
    platform::setFixedSeed(5);
    f.start(6, 1);
    QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
    for (int round = 0; round < 200; ++round) {
        Form3->InitQuestion();
        const int a = item()->Button19->ImageIndex(), b = item()->Button20->ImageIndex();
        QVERIFY(a != b);
        QVERIFY(a >= 0 && a < 12 && b >= 0 && b < 12);
        int na = 0, nb = 0;
        for (PictureSetButton *button : item()->Surround) {
            QCOMPARE(button->Images, item()->Button19->Images);
            na += button->ImageIndex() == a;
            nb += button->ImageIndex() == b;
        }
        QCOMPARE(na, 1);
        QCOMPARE(nb, 1);
    }
    platform::clearFixedSeed();
}

void TestTwinTargets::picks_data()
{
    QTest::addColumn<QString>("picks");
    QTest::addColumn<bool>("right");
    QTest::newRow("a then b") << "ab" << true;
    QTest::newRow("b then a") << "ba" << true;
    QTest::newRow("a twice") << "aa" << false;
    QTest::newRow("b and another") << "bx" << false;
}

void TestTwinTargets::picks()
{
    QFETCH(QString, picks);
    QFETCH(bool, right);
    ExerciseFixture f;
    f.start(6, 1);
    QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
    const int a = item()->Button19->ImageIndex(), b = item()->Button20->ImageIndex();
    for (QChar c : picks)
        (c == 'a' ? showing(a) : c == 'b' ? showing(b) : other(a, b))->click();
    QCOMPARE(f.effects(right ? "right" : "err"), 1);
    // A pick during the mark changes nothing.
    showing(a)->click();
    showing(b)->click();
    f.env.clock.advance(1000);
    QCOMPARE(Form3->QuestionNo, 1);
    QCOMPARE(Form3->RightCount, right ? 1 : 0);
    QCOMPARE(Form3->WrongCount, right ? 0 : 1);
    QCOMPARE(Form3->Score, right ? 1.5f : 0.0f);
    QVERIFY(questionOpen()); // the next question
}

void TestTwinTargets::firstPickShowsNothing()
{
    ExerciseFixture f;
    f.start(6, 1);
    QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
    showing(item()->Button19->ImageIndex())->click();
    QVERIFY(f.env.sound.events.isEmpty());
    QVERIFY(!Form4->isVisible());
    QVERIFY(Form3->Timer2->enabled());
    QCOMPARE(Form3->StepNo, 1);
    // The first pick alone runs into the time-out.
    f.env.clock.advance(3000);
    QCOMPARE(f.effects("err"), 1);
    f.env.clock.advance(1000);
    QCOMPARE(Form3->WrongCount, 1);
    QCOMPARE(Form3->StepNo, 0); // the next question starts afresh
}

void TestTwinTargets::timeOutDisablesPanel()
{
    ExerciseFixture f;
    f.start(6, 1);
    QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
    f.env.clock.advance(3000);
    QVERIFY(!Form3->Panel4->isEnabled());
    // Late picks are ignored.
    const int a = item()->Button19->ImageIndex(), b = item()->Button20->ImageIndex();
    showing(a)->click();
    showing(b)->click();
    f.env.clock.advance(1000);
    QCOMPARE(Form3->RightCount, 0);
    QCOMPARE(Form3->WrongCount, 1);
    QVERIFY(Form3->Panel4->isEnabled()); // the next question enables it again
}

QTEST_MAIN(TestTwinTargets)
#include "test_twintargets.moc"
