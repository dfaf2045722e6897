// The paths of items 1-5 and the numbers offered for the count.
#include "platform/random.h"
#include "training/pathitems.h"

#include <QTest>
#include <set>

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void pointsFor1024x768();
    void zigzagsReturnShifted();
    void diagonalRepeats();
    void randomJumpWithinMargins();
    void randomJumpOnSmallWindow_data();
    void randomJumpOnSmallWindow();
    void countChoices_data();
    void countChoices();
};

namespace {
const PathArea kArea{1024, 768, 105, 105, 41};
}

void TestPaths::pointsFor1024x768()
{
    const QVector<QPoint> h = MakePath(PathKind::HorizontalZigzag, kArea);
    QCOMPARE(h.size(), 40);
    QCOMPARE(h[0], QPoint(100, 20));
    QCOMPARE(h[1], QPoint(799, 63));
    QCOMPARE(h[2], QPoint(100, 106));
    QCOMPARE(h[13], QPoint(799, 20 + 13 * 43));

    const QVector<QPoint> d = MakePath(PathKind::DiagonalPath, kArea);
    QCOMPARE(d.size(), 36);
    QCOMPARE(d[0], QPoint(513, 258));
    QCOMPARE(d[1], QPoint(385, 343));
    QCOMPARE(d[2], QPoint(577, 215));
    QCOMPARE(d[3], QPoint(321, 386));
    // Falling diagonal: P(10+2j) = (cx - j d, cy - e(j)).
    QCOMPARE(d[12], QPoint(385, 258));
    QCOMPARE(d[13], QPoint(513, 343));

    const QVector<QPoint> v = MakePath(PathKind::VerticalZigzag, kArea);
    const int B = 768 - 70 - 41 - 105, dv = (1024 - 20 - 105) / 14;
    QCOMPARE(v[0], QPoint(20, 50));
    QCOMPARE(v[1], QPoint(20 + dv, B));
    QCOMPARE(v[2], QPoint(20 + 2 * dv, 50));
    QCOMPARE(v[14], QPoint(20 + 14 * dv - 210, 50));

    const QVector<QPoint> e = MakePath(PathKind::FigureEight, kArea);
    const int R = 1024 - 105 - 70, B8 = 768 - 70 - 41 - 105;
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(e[4 * k], QPoint(50, 50));
        QCOMPARE(e[4 * k + 1], QPoint(R, 50));
        QCOMPARE(e[4 * k + 2], QPoint(50, B8));
        QCOMPARE(e[4 * k + 3], QPoint(R, B8));
    }
}

void TestPaths::zigzagsReturnShifted()
{
    const QVector<QPoint> h = MakePath(PathKind::HorizontalZigzag, kArea);
    const int d = 43;
    for (int m = 1; m <= 13; ++m) {
        QCOMPARE(h[13 + m], QPoint(m % 2 ? 100 : 799, 20 + (15 - m) * d - 105));
        QCOMPARE(h[26 + m], h[m]);
    }
    // On a low window the way up starts above the top edge.
    const QVector<QPoint> low = MakePath(PathKind::HorizontalZigzag, PathArea{1024, 300, 105, 105, 41});
    const int dl = (300 - 20 - 41 - 105) / 14;
    QCOMPARE(low[26].y(), 20 + 2 * dl - 105);
    QVERIFY(low[26].y() < 0);

    const QVector<QPoint> v = MakePath(PathKind::VerticalZigzag, kArea);
    for (int m = 1; m <= 13; ++m)
        QCOMPARE(v[26 + m], v[m]);
}

void TestPaths::diagonalRepeats()
{
    const QVector<QPoint> d = MakePath(PathKind::DiagonalPath, kArea);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(d[24 + i], d[i]);
}

void TestPaths::randomJumpWithinMargins()
{
    platform::setFixedSeed(7);
    const int MX = 1024 - 105 - 220, MY = 768 - 170 - 41 - 105;
    for (int round = 0; round < 50; ++round) {
        const QVector<QPoint> r = MakePath(PathKind::RandomJump, kArea);
        QCOMPARE(r.size(), 40);
        for (const QPoint &p : r) {
            QVERIFY(p.x() >= 201 && p.x() < MX);
            QVERIFY(p.y() >= 151 && p.y() < MY);
        }
    }
    platform::clearFixedSeed();
}

void TestPaths::randomJumpOnSmallWindow_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::newRow("narrow") << 500 << 768;
    QTest::newRow("low") << 1024 << 400;
    QTest::newRow("tiny") << 120 << 100;
    QTest::newRow("empty") << 0 << 0;
}

// Too small for the usual margins: the points stay on the window, no endless draw.
void TestPaths::randomJumpOnSmallWindow()
{
    QFETCH(int, W);
    QFETCH(int, H);
    platform::setFixedSeed(3);
    const QVector<QPoint> r = MakePath(PathKind::RandomJump, PathArea{W, H, 105, 105, 41});
    QCOMPARE(r.size(), 40);
    for (const QPoint &p : r) {
        QVERIFY(p.x() >= 0 && p.x() <= std::max(0, W - 105));
        QVERIFY(p.y() >= 0 && p.y() <= std::max(0, H - 41 - 105));
    }
    platform::clearFixedSeed();
}

void TestPaths::countChoices_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highest"); // highest distractor possible
    QTest::newRow("never shown") << 0 << 7;
    QTest::newRow("four") << 4 << 11;
    QTest::newRow("five") << 5 << 6;
    QTest::newRow("ten") << 10 << 14;
    QTest::newRow("forty") << 40 << 59;
}

void TestPaths::countChoices()
{
    QFETCH(int, count);
    QFETCH(int, highest);
    platform::setFixedSeed(11);
    std::set<int> slotsOfTruth;
    for (int round = 0; round < 300; ++round) {
        const std::array<int, 4> c = CountChoices(count);
        QCOMPARE(int(std::count(c.begin(), c.end(), count)), 1);
        slotsOfTruth.insert(int(std::find(c.begin(), c.end(), count) - c.begin()));
        const std::set<int> distinct(c.begin(), c.end());
        QCOMPARE(int(distinct.size()), 4);
        for (int v : c)
            if (v != count)
                QVERIFY2(v >= 1 && v <= highest, qPrintable(QString::number(v)));
    }
    QCOMPARE(int(slotsOfTruth.size()), 4);
    platform::clearFixedSeed();
}

QTEST_MAIN(TestPaths)
#include "test_paths.moc"
