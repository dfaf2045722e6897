// Tests of the Schulte table.
// The Schulte table (item 11): the grid of each size, the shuffle, the clicks
// and the judgement of a table, and scripted learners through whole runs.
#include "exercisefixture.h"

#include "platform/random.h"
#include "training/schultetableitem.h"

#include <QLabel>
#include <QSet>

namespace {

bool tableOpen() { return Form3->Panel6->isVisible() && Form3->Timer2->enabled(); }

QLabel *cellOf(int number)
{
    for (QLabel *cell : Form3->SchulteCells)
        if (cell->isVisible() && cell->text().toInt() == number)
            return cell;
    return nullptr;
}

void clickNumber(int number) { QTest::mouseClick(cellOf(number), Qt::LeftButton); }

void clickAll(const QVector<int> &numbers)
{
    for (int n : numbers)
        clickNumber(n);
}

QVector<int> ascending(int n)
{
    QVector<int> v;
    for (int i = 1; i <= n; ++i)
        v << i;
    return v;
}

} // namespace

class TestSchulte : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::resetCourseRecords(); }
    void orderAndShuffle();
    void grid_data();
    void grid();
    void scriptedLearner_data();
    void scriptedLearner();
    void judgedNumberByNumber_data();
    void judgedNumberByNumber();
    void clicksDuringMarkOnlyRecorded();
    void timeOutClosesTable();
    void hoverColours();
};

void TestSchulte::orderAndShuffle()
{
    QCOMPARE(SchulteOrderText(12), QString("123456789101112"));
    QCOMPARE(SchulteOrderText(64).size(), 9 + 2 * 55);
    platform::setFixedSeed(11);
    bool someInPlace = false;
    for (int k = 0; k < 200; ++k) {
        const QVector<int> s = ShuffledNumbers(25);
        QVector<int> sorted = s;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, ascending(25));
        for (int i = 0; i < 25; ++i)
            someInPlace = someInPlace || s[i] == i + 1;
    }
    QVERIFY(someInPlace); // the shuffle may leave numbers where they were
    platform::clearFixedSeed();
    SchulteGrid g;
    QVERIFY(!SchulteGridOf(20, g));
}

void TestSchulte::grid_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("12") << 12 << 4 << 3;
    QTest::newRow("16") << 16 << 4 << 4;
    QTest::newRow("25") << 25 << 5 << 5;
    QTest::newRow("30") << 30 << 6 << 5;
    QTest::newRow("36") << 36 << 6 << 6;
    QTest::newRow("49") << 49 << 7 << 7;
    QTest::newRow("64") << 64 << 8 << 8;
}

void TestSchulte::grid()
{
    QFETCH(int, size);
    QFETCH(int, columns);
    QFETCH(int, rows);
    ExerciseFixture f;
    Form3->SchulteSize = size;
    f.start(11, 1);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 7000, 50));
    // The countdown runs N seconds.
    QCOMPARE(Form3->Panel7->Tag, size);
    QCOMPARE(SchulteExtra, size - 12);
    QCOMPARE(Form3->SchulteOrder, SchulteOrderText(size));
    const int W = Form3->width(), H = Form3->height();
    QCOMPARE(Form3->Panel6->geometry(), QRect(0, 41, W, H - 82));
    const int w = W / columns, h = (H - 82) / rows;
    QSet<int> numbers;
    for (int i = 0; i < 64; ++i) {
        QLabel *cell = Form3->SchulteCells[i];
        QCOMPARE(cell->isVisible(), i < size);
        if (i >= size)
            continue;
        QCOMPARE(cell->geometry(), QRect((i % columns) * w, (i / columns) * h, w, h));
        QCOMPARE(cell->alignment(), Qt::AlignCenter);
        numbers << cell->text().toInt();
    }
    QCOMPARE(numbers.size(), size);
    QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1);
    QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), size);
    f.env.clock.advance(1000);
    QCOMPARE(Form3->Panel7->Tag, size - 1);
}

// A learner clicks both tables in order, in a wrong order, or not at all; the
// run is a course run of lesson 1 and saved at its end.
void TestSchulte::scriptedLearner_data()
{
    QTest::addColumn<QString>("learner");
    QTest::newRow("right") << "right";
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("none") << "none";
}

void TestSchulte::scriptedLearner()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    Form3->SchulteSize = 16;
    f.start(11, 0);
    for (int table = 0; table < 2; ++table) {
        QVERIFY(f.env.clock.advanceUntil(tableOpen, 7000, 50));
        QCOMPARE(Form3->StepNo, 0);
        if (learner == "none") {
            QVERIFY(f.env.clock.advanceUntil([] { return !Form3->Timer2->enabled(); }, 17000, 50));
            QVERIFY(!Form3->Panel6->isEnabled());
            continue;
        }
        QVector<int> order = ascending(16);
        if (learner == "wrong")
            std::swap(order[0], order[1]);
        clickAll(order);
        QCOMPARE(Form3->StepNo, 16);
        QVERIFY(!Form3->Timer2->enabled());
        QVERIFY(Form4->isVisible());
        // The mark stands in the middle of the table.
        const int x0 = (Form3->Panel6->width() - Form4->width()) / 2;
        const int y0 = 41 - 41 + Form3->Panel6->height() / 2;
        QCOMPARE(Form4->pos(), Form3->mapToGlobal(QPoint(x0 + 20, y0 + 20)));
    }
    QVERIFY(f.waitResult(5000));
    const bool right = learner == "right";
    QCOMPARE(Form3->Label20->text(), QString("舒尔特表"));
    QCOMPARE(Form3->Label21->text(), right ? QString("4分") : QString("0分"));
    QCOMPARE(Form3->Label22->text(), QString("达标: 分数达到4分为满分,(每题2分)"));
    QCOMPARE(ItemResult[10].score, right ? 4.0f : 0.0f);
    QCOMPARE(ItemResult[10].isok, right ? 2 : 0);
    QCOMPARE(ItemResult[10].iserr, right ? 0 : 2);
    QCOMPARE(ItemResult[10].passed, right ? 1 : 0);
    QCOMPARE(f.stored(0, 11).value(0).toDouble(), right ? 4.0 : 0.0);
    QCOMPARE(f.effects("mybeep"), learner == "none" ? 0 : 32);
    QCOMPARE(f.effects("right"), right ? 2 : 0);
    QCOMPARE(f.effects("err"), right ? 0 : 2);
    QCOMPARE(f.results, 1);
    // Clicks after the run change nothing.
    clickNumber(1);
    QCOMPARE(f.effects("mybeep"), learner == "none" ? 0 : 32);
}

// A table is right only when its cells were clicked 1, 2, ..., N: neither a
// cell clicked twice nor an order whose digits merely join to the same text.
void TestSchulte::judgedNumberByNumber_data()
{
    QTest::addColumn<QVector<int>>("clicks");
    QTest::addColumn<bool>("right");
    QTest::newRow("in order") << ascending(12) << true;
    QTest::newRow("joined digits alike") << QVector<int>{12, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2} << false;
    QTest::newRow("one cell twice") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11} << false;
    QTest::newRow("last two swapped") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11} << false;
}

void TestSchulte::judgedNumberByNumber()
{
    QFETCH(QVector<int>, clicks);
    QFETCH(bool, right);
    QCOMPARE(SchulteClicksInOrder(clicks, 12), right);
    ExerciseFixture f;
    Form3->SchulteSize = 12;
    f.start(11, 1);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 7000, 50));
    clickAll(clicks);
    QCOMPARE(f.effects("mybeep"), 12);
    QCOMPARE(f.effects("right"), right ? 1 : 0);
    QCOMPARE(f.effects("err"), right ? 0 : 1);
}

// Clicks after the N-th one, while the mark shows, beep and are recorded but
// judge nothing; the next table starts counting from 0.
void TestSchulte::clicksDuringMarkOnlyRecorded()
{
    ExerciseFixture f;
    Form3->SchulteSize = 12;
    f.start(11, 1);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 7000, 50));
    clickAll(ascending(12));
    clickAll({5, 6, 7});
    QCOMPARE(Form3->StepNo, 15);
    QCOMPARE(Form3->History[13], 5);
    // More clicks than the record holds are taken without harm.
    auto *item = static_cast<SchulteTableItem *>(Form3->Item(11));
    for (int k = 0; k < 80; ++k)
        item->Label6Click(cellOf(1));
    QCOMPARE(Form3->History[69], 1);
    QCOMPARE(f.effects("mybeep"), 95);
    QCOMPARE(f.effects("right"), 1);
    QCOMPARE(f.effects("err"), 0);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 2000, 50));
    QCOMPARE(Form3->StepNo, 0);
    QCOMPARE(Form3->QuestionNo, 1);
    clickAll(ascending(12));
    QVERIFY(f.waitResult(2000));
    QCOMPARE(Form3->Score, 4.0f);
}

// When the countdown runs out first the table is wrong and takes no more clicks.
void TestSchulte::timeOutClosesTable()
{
    ExerciseFixture f;
    Form3->SchulteSize = 12;
    f.start(11, 1);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 7000, 50));
    clickAll({1, 2, 3});
    f.env.clock.advance(11900);
    QVERIFY(Form3->Panel6->isEnabled());
    f.env.clock.advance(200);
    QCOMPARE(Form3->Panel7->Tag, 0);
    QVERIFY(!Form3->Panel6->isEnabled());
    QCOMPARE(f.effects("err"), 1);
    clickAll({4, 5, 6, 7, 8, 9, 10, 11, 12});
    QCOMPARE(f.effects("mybeep"), 3);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 2000, 50));
    QVERIFY(Form3->Panel6->isEnabled());
    QCOMPARE(Form3->WrongCount, 1);
    QCOMPARE(Form3->Panel7->Tag, 12);
}

void TestSchulte::hoverColours()
{
    ExerciseFixture f;
    Form3->SchulteSize = 25;
    f.start(11, 1);
    QVERIFY(f.env.clock.advanceUntil(tableOpen, 7000, 50));
    QLabel *cell = Form3->SchulteCells[7];
    auto background = [cell] { return cell->palette().color(cell->backgroundRole()); };
    cell->ensurePolished();
    QCOMPARE(background(), QColor(Qt::black));
    QCOMPARE(cell->palette().color(cell->foregroundRole()), QColor(Qt::yellow));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cell, &enter);
    cell->ensurePolished();
    QCOMPARE(background(), QColor(21, 21, 21));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    cell->ensurePolished();
    QCOMPARE(background(), QColor(Qt::black));
}

QTEST_MAIN(TestSchulte)
#include "test_schulte.moc"
