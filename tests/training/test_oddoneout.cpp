// Item 12: the one picture of another set among twenty, clicked in 2 seconds.
#include "exercisefixture.h"

#include <QLabel>

#include "platform/random.h"
#include "training/oddoneoutitem.h"
#include "training/picturebutton.h"

class TestOddOneOut : public QObject {
    Q_OBJECT
private slots:
    void courseRun_data();
    void courseRun();
    void oneOddButton();
    void layoutAndGuards();
};

namespace {

OddOneOutItem *item() { return static_cast<OddOneOutItem *>(Form3->Item(12)); }
bool questionOpen() { return Form3->Panel9->isVisible() && Form3->Timer2->enabled(); }
PictureSetButton *odd() { return item()->Buttons[item()->oddButton()]; }
PictureSetButton *normal() { return item()->Buttons[(item()->oddButton() + 1) % 20]; }

} // namespace

void TestOddOneOut::courseRun_data()
{
    QTest::addColumn<QString>("learner");
    QTest::newRow("right") << "right";
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("no answer") << "none";
}

void TestOddOneOut::courseRun()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    f.start(12, 0, 2);
    for (int q = 0; q < 5; ++q) {
        QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
        QCOMPARE(Form3->Panel7->Tag, 2);
        if (learner == "right") {
            odd()->click();
        } else if (learner == "wrong") {
            normal()->click();
        } else {
            f.env.clock.advance(1900);
            QVERIFY(Form3->Timer2->enabled());
            f.env.clock.advance(100);
        }
        QVERIFY(!Form3->Timer2->enabled());
    }
    QVERIFY(f.waitResult(3000));
    const bool right = learner == "right";
    QCOMPARE(Form3->Label20->text(), QString("与众不同"));
    QCOMPARE(Form3->Label21->text(), right ? QString("5分") : QString("0分"));
    QCOMPARE(ItemResult[11].isok, right ? 5 : 0);
    QCOMPARE(ItemResult[11].iserr, right ? 0 : 5);
    QCOMPARE(ItemResult[11].passed, right ? 1 : 0);
    QCOMPARE(f.stored(2, 12).value(0).toDouble(), right ? 5.0 : 0.0);
}

// One button of another set, Tag 100; the others share the main set, Tag -1.
void TestOddOneOut::oneOddButton()
{
    ExerciseFixture f;
    platform::setFixedSeed(9);
    f.start(12, 1);
    QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
    QSet<int> places;
    for (int round = 0; round < 200; ++round) {
        Form3->InitQuestion();
        const int o = item()->oddButton();
        QVERIFY(o >= 0);
        places.insert(o);
        const platform::ImageList *main = normal()->Images;
        for (int i = 0; i < 20; ++i) {
            PictureSetButton *b = item()->Buttons[i];
            QVERIFY(b->ImageIndex() >= 0 && b->ImageIndex() < 12);
            QCOMPARE(b->Tag, i == o ? 100 : -1);
            QCOMPARE(b->Images == main, i != o);
        }
    }
    QCOMPARE(places.size(), 20);
    platform::clearFixedSeed();
}

void TestOddOneOut::layoutAndGuards()
{
    ExerciseFixture f;
    f.start(12, 1);
    QVERIFY(f.env.clock.advanceUntil(questionOpen, 8000, 50));
    // Centred between the two bars.
    QCOMPARE(Form3->Panel9->size(), QSize(586, 448));
    QCOMPARE(Form3->Panel9->y(), (Form3->height() - 41 - 41 - 448) / 2);
    QCOMPARE(Form3->findChild<QWidget *>("Button28")->geometry(), QRect(151, 120, 89, 89));
    QCOMPARE(Form3->findChild<QWidget *>("Button39")->geometry(), QRect(46, 336, 89, 89));
    // A second click during the mark is not a second answer.
    odd()->click();
    normal()->click();
    f.env.clock.advance(1000);
    QCOMPARE(Form3->RightCount, 1);
    QCOMPARE(Form3->WrongCount, 0);
    QCOMPARE(Form3->QuestionNo, 1);
    // After the time-out, clicks are ignored.
    QVERIFY(questionOpen());
    f.env.clock.advance(2000);
    QVERIFY(!Form3->Panel9->isEnabled());
    odd()->click();
    f.env.clock.advance(1000);
    QCOMPARE(Form3->RightCount, 1);
    QCOMPARE(Form3->WrongCount, 1);
}

QTEST_MAIN(TestOddOneOut)
#include "test_oddoneout.moc"
