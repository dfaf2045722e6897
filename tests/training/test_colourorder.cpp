// Item 17: five colour cards shown one by one, then clicked in that order.
#include "exercisefixture.h"

#include "training/colourorderitem.h"
#include "training/picturebutton.h"

#include <QLabel>

// Covers item 17 in a scored course run, its show, answers given by clicks, a partial answer that
// times out, and closing during the show.
class TestColourOrder : public QObject {
    Q_OBJECT
private slots:
    void courseRun_data();
    void courseRun();
    void show();
    void clicks_data();
    void clicks();
    void fourClicksThenTimeOut();
    void closingDuringShow();
};

namespace {

// The row is open when its panel is visible and the answer timer runs.
ColourOrderItem *item() { return static_cast<ColourOrderItem *>(Form3->Item(17)); }
bool rowOpen() { return Form3->Panel20->isVisible() && Form3->Timer2->enabled(); }

QList<ColourPanel *> visibleCards()
{
    // During the show exactly one card is visible at a time.
    QList<ColourPanel *> cards;
    for (ColourPanel *c : item()->Cards)
        if (c->isVisible())
            cards << c;
    return cards;
}

// Clicks the cards by their numbers, "12345" being the order of appearance.
void clickCards(const QString &numbers)
{
    for (QChar n : numbers)
        QTest::mouseClick(item()->Cards[n.digitValue() - 1], Qt::LeftButton);
}

// The cards from left to right as they stand in the row.
QString rowOrder()
{
    QList<ColourPanel *> cards(item()->Cards.begin(), item()->Cards.end());
    // Sorting by x reads the Tags from left to right, e.g. Tags 3, 1, 5, 2, 4 by position give
    // "31524".
    std::sort(cards.begin(), cards.end(), [](ColourPanel *a, ColourPanel *b) { return a->x() < b->x(); });
    QString order;
    for (ColourPanel *c : cards)
        order += QString::number(c->Tag);
    return order;
}

} // namespace

void TestColourOrder::courseRun_data()
{
    QTest::addColumn<QString>("learner");
    QTest::newRow("right") << "right";
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("no answer") << "none";
}

void TestColourOrder::courseRun()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    f.start(17, 0);
    // A course run (SingleMode 0) asks two questions; each waits up to 14 seconds for its row,
    // where Panel7's Tag reads 5.
    for (int q = 0; q < 2; ++q) {
        QVERIFY(f.env.clock.advanceUntil(rowOpen, 14000, 50));
        QCOMPARE(Form3->Panel7->Tag, 5);
        if (learner == "right") {
            clickCards("12345");
        } else if (learner == "wrong") {
            clickCards("54321");
        } else {
            // With no answer the timer still runs at 4.9 seconds; the last 100 ms time the
            // question out, which also marks it answered.
            f.env.clock.advance(4900);
            QVERIFY(Form3->Timer2->enabled());
            f.env.clock.advance(100);
        }
        QVERIFY(Form3->Answered);
        // One second lets the mark pass before the next question.
        f.env.clock.advance(1000);
    }
    QVERIFY(f.waitResult(1000));
    const bool right = learner == "right";
    QCOMPARE(Form3->Label20->text(), QString("色卡有序"));
    // Two right questions give "2分" and passed 1; wrong or missing answers give "0分", two errors
    // and passed 0, and the stored record of item 17 in lesson 0 holds the same score.
    QCOMPARE(Form3->Label21->text(), right ? QString("2分") : QString("0分"));
    QCOMPARE(ItemResult[16].isok, right ? 2 : 0);
    QCOMPARE(ItemResult[16].iserr, right ? 0 : 2);
    QCOMPARE(ItemResult[16].passed, right ? 1 : 0);
    QCOMPARE(f.stored(0, 17).value(0).toDouble(), right ? 2.0 : 0.0);
}

// One empty second, then cards 1-5 at the centre one second each, then the row.
void TestColourOrder::show()
{
    ExerciseFixture f;
    f.start(17, 1);
    QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel20->isVisible(); }, 6000, 10));
    QCOMPARE(Form3->Panel7->Tag, Form3->AnswerSeconds); // stands still during the show
    const int shownTag = Form3->Panel7->Tag;
    // Half a second in, no card is visible yet: the empty first second.
    f.env.clock.advance(500);
    QVERIFY(visibleCards().isEmpty());
    const QPoint centre((Form3->Panel20->width() - 112) / 2, (Form3->Panel20->height() - 112) / 2);
    QSet<QRgb> colours;
    // Cards appear one per second at the same centred spot with Tags 1 to 5 in order, five
    // different colours, and a click leaves them unframed.
    for (int k = 1; k <= 5; ++k) {
        f.env.clock.advance(1000);
        const QList<ColourPanel *> cards = visibleCards();
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0]->Tag, k);
        QCOMPARE(cards[0]->pos(), centre);
        colours.insert(cards[0]->colour().rgb());
        // Clicks during the show do not count.
        QTest::mouseClick(cards[0], Qt::LeftButton);
        QVERIFY(!cards[0]->framed());
    }
    QCOMPARE(colours.size(), 5);
    QCOMPARE(Form3->Panel7->Tag, shownTag);
    QVERIFY(!Form3->Timer2->enabled());
    // Half a second after the fifth card the row opens: all cards at y 30 with lefts 122 apart
    // from 50.
    f.env.clock.advance(500);
    QVERIFY(rowOpen());
    QSet<int> lefts;
    for (ColourPanel *c : item()->Cards) {
        QVERIFY(c->isVisible());
        QCOMPARE(c->y(), 30);
        lefts.insert(c->x());
    }
    QCOMPARE(lefts, (QSet<int>{50, 172, 294, 416, 538}));
    // The order text is still empty before any click.
    QVERIFY(item()->OrderText.isEmpty());
}

void TestColourOrder::clicks_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("right");
    // The repeated click on card 1 does not count, so the answer is still right; the "row" case
    // clicks left to right and is right only when the row happens to stand in order of appearance.
    QTest::newRow("first card twice, then the rest") << "112345" << 1;
    QTest::newRow("appearance order") << "12345" << 1;
    QTest::newRow("row order") << "row" << -1;
    QTest::newRow("two swapped") << "12354" << 0;
}

void TestColourOrder::clicks()
{
    QFETCH(QString, clicks);
    QFETCH(int, right);
    ExerciseFixture f;
    f.start(17, 1);
    QVERIFY(f.env.clock.advanceUntil(rowOpen, 14000, 50));
    if (clicks == "row") {
        clicks = rowOrder();
        // The bool becomes 1 or 0.
        right = clicks == "12345";
    }
    clickCards(clicks);
    QVERIFY(Form3->Answered);
    // The fifth distinct click answers: one sound and every card framed.
    QCOMPARE(f.effects(right ? "right" : "err"), 1);
    for (ColourPanel *c : item()->Cards)
        QVERIFY(c->framed());
    clickCards("12345"); // during the mark: nothing more
    f.env.clock.advance(1000);
    // The clicks made during the mark changed nothing.
    QCOMPARE(Form3->RightCount, right);
    QCOMPARE(Form3->WrongCount, 1 - right);
    // The next question takes the frames off.
    QVERIFY(f.env.clock.advanceUntil(rowOpen, 7000, 50));
    // Once the next question opens, no card keeps its frame.
    for (ColourPanel *c : item()->Cards)
        QVERIFY(!c->framed());
}

void TestColourOrder::fourClicksThenTimeOut()
{
    ExerciseFixture f;
    f.start(17, 1);
    QVERIFY(f.env.clock.advanceUntil(rowOpen, 14000, 50));
    // Four clicks leave the question open; after 5 seconds it times out and the panel is disabled,
    // so the late fifth click counts for nothing.
    clickCards("1234");
    QVERIFY(!Form3->Answered);
    f.env.clock.advance(5000);
    QVERIFY(!Form3->Panel20->isEnabled());
    clickCards("5");
    f.env.clock.advance(1000);
    QCOMPARE(Form3->RightCount, 0);
    QCOMPARE(Form3->WrongCount, 1);
    QCOMPARE(f.effects("err"), 1);
    QCOMPARE(Form3->StepNo, 0);
}

// Closing the window mid-show ends the question: nothing of it runs on later.
void TestColourOrder::closingDuringShow()
{
    ExerciseFixture f;
    f.start(17, 1);
    QVERIFY(f.env.clock.advanceUntil([] { return visibleCards().size() == 1; }, 8000, 50));
    // Closing through the button mid-show: eight seconds later the row has not been shown, the
    // timer is off and the question number is still 0.
    Form3->Button1Click();
    f.env.clock.advance(8000);
    QVERIFY(!item()->RowShown);
    QVERIFY(!Form3->Timer2->enabled());
    QCOMPARE(Form3->QuestionNo, 0);
    // A new start runs its own show from the beginning.
    Form3->show();
    Form3->StartExercise(17);
    QVERIFY(f.env.clock.advanceUntil(rowOpen, 14000, 50));
    // The restarted question runs its own show and opens its row with Panel7's Tag at 5 again.
    QCOMPARE(Form3->Panel7->Tag, 5);
}

QTEST_MAIN(TestColourOrder)
#include "test_colourorder.moc"
