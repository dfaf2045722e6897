// Item 14: nine pictures memorised for 8 seconds, six put back in 20 seconds.
#include "exercisefixture.h"

#include "training/picturebutton.h"
#include "training/restorepositionsitem.h"

#include <QLabel>

class TestRestorePositions : public QObject {
    Q_OBJECT
private slots:
    void courseRun_data();
    void courseRun();
    void question();
    void placing_data();
    void placing();
    void timeOutTakesNoClicks();
};

namespace {

RestorePositionsItem *item() { return static_cast<RestorePositionsItem *>(Form3->Item(14)); }
bool answering() { return Form3->Panel12->isVisible() && Form3->Timer2->enabled(); }

PictureSetButton *candidateWith(int pic)
{
    for (PictureSetButton *c : item()->Candidates)
        if (c->ImageIndex() == pic)
            return c;
    return nullptr;
}

QList<int> emptyCells()
{
    QList<int> cells;
    for (int i = 0; i < 9; ++i)
        if (item()->Cells[i]->ImageIndex() == -1)
            cells << i;
    return cells;
}

void place(PictureSetButton *candidate, int cell)
{
    candidate->click();
    item()->Cells[cell]->click();
}

void restoreAll()
{
    for (int cell : emptyCells())
        place(candidateWith(Form3->Slots[cell]), cell);
}

} // namespace

void TestRestorePositions::courseRun_data()
{
    QTest::addColumn<QString>("learner");
    QTest::newRow("right") << "right";
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("no answer") << "none";
}

void TestRestorePositions::courseRun()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    f.start(14, 0);
    for (int q = 0; q < 2; ++q) {
        QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel12->isVisible(); }, 6000, 50));
        QCOMPARE(Form3->Panel7->Tag, 8);
        f.env.clock.advance(7900);
        QVERIFY(!answering());
        QVERIFY(f.env.clock.advanceUntil(answering, 200, 50));
        QCOMPARE(Form3->Panel7->Tag, 20);
        if (learner == "right") {
            restoreAll();
        } else if (learner == "wrong") {
            // Every picture one cell further on: the full grid is wrong.
            const QList<int> cells = emptyCells();
            for (int j = 0; j < 6; ++j)
                place(candidateWith(Form3->Slots[cells[(j + 1) % 6]]), cells[j]);
        } else {
            f.env.clock.advance(19900);
            QVERIFY(Form3->Timer2->enabled());
            f.env.clock.advance(100);
        }
        QVERIFY(Form3->Answered);
        QVERIFY(Form4->isVisible());
        f.env.clock.advance(1000);
    }
    QVERIFY(f.waitResult(1000));
    const bool right = learner == "right";
    QCOMPARE(Form3->Label20->text(), QString("物归原位"));
    QCOMPARE(Form3->Label21->text(), right ? QString("4分") : QString("0分"));
    QCOMPARE(ItemResult[13].isok, right ? 2 : 0);
    QCOMPARE(ItemResult[13].iserr, right ? 0 : 2);
    QCOMPARE(f.stored(0, 14).value(0).toDouble(), right ? 4.0 : 0.0);
}

// Nine different pictures; six cells emptied and their pictures on the candidates.
void TestRestorePositions::question()
{
    ExerciseFixture f;
    f.start(14, 1);
    QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel12->isVisible(); }, 6000, 50));
    QSet<int> grid;
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(item()->Cells[i]->ImageIndex(), Form3->Slots[i]);
        grid.insert(Form3->Slots[i]);
    }
    QCOMPARE(grid.size(), 9);
    for (PictureSetButton *c : item()->Candidates)
        QCOMPARE(c->ImageIndex(), -1);
    // During memorising a cell click is ignored.
    item()->Candidates[0]->click();
    item()->Cells[0]->click();
    QCOMPARE(item()->Cells[0]->ImageIndex(), Form3->Slots[0]);

    QVERIFY(f.env.clock.advanceUntil(answering, 9000, 50));
    const QList<int> empty = emptyCells();
    QCOMPARE(empty.size(), 6);
    QSet<int> missing, offered;
    for (int cell : empty)
        missing.insert(Form3->Slots[cell]);
    for (PictureSetButton *c : item()->Candidates)
        offered.insert(c->ImageIndex());
    QCOMPARE(offered, missing);
    // The grid is centred on the whole panel; the candidate bar is at its right edge.
    QCOMPARE(item()->Panel14->x(), (Form3->Panel12->width() - 414) / 2);
    QCOMPARE(item()->Panel13->geometry(), QRect(Form3->Panel12->width() - 200, 0, 200, Form3->Panel12->height()));
}

void TestRestorePositions::placing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("right");
    QTest::newRow("corrected while a cell is empty") << "correct" << 1;
    QTest::newRow("one candidate in two cells") << "twice" << 0;
    QTest::newRow("a kept cell overwritten") << "kept" << 0;
}

void TestRestorePositions::placing()
{
    QFETCH(QString, how);
    QFETCH(int, right);
    ExerciseFixture f;
    f.start(14, 1);
    QVERIFY(f.env.clock.advanceUntil(answering, 15000, 50));
    const QList<int> empty = emptyCells();
    if (how == "correct") {
        place(candidateWith(Form3->Slots[empty[1]]), empty[0]); // wrong picture first
        place(candidateWith(Form3->Slots[empty[0]]), empty[0]); // put right
        restoreAll();
    } else if (how == "twice") {
        PictureSetButton *c = candidateWith(Form3->Slots[empty[0]]);
        place(c, empty[0]);
        item()->Cells[empty[1]]->click(); // still selected
        QCOMPARE(item()->Cells[empty[1]]->ImageIndex(), c->ImageIndex());
        for (int k = 2; k < 6; ++k)
            place(candidateWith(Form3->Slots[empty[k]]), empty[k]);
    } else {
        int kept = 0;
        while (empty.contains(kept))
            ++kept;
        place(candidateWith(Form3->Slots[empty[0]]), kept);
        QVERIFY(!Form3->Answered);
        restoreAll();
    }
    // Judged once, when the grid is restored or full.
    QVERIFY(Form3->Answered);
    QCOMPARE(f.effects(right ? "right" : "err"), 1);
    f.env.clock.advance(1000);
    QCOMPARE(Form3->RightCount, right);
    QCOMPARE(Form3->WrongCount, 1 - right);
}

void TestRestorePositions::timeOutTakesNoClicks()
{
    ExerciseFixture f;
    f.start(14, 1);
    QVERIFY(f.env.clock.advanceUntil(answering, 15000, 50));
    f.env.clock.advance(20000);
    QVERIFY(!Form3->Panel12->isEnabled());
    restoreAll();
    f.env.clock.advance(1000);
    QCOMPARE(Form3->RightCount, 0);
    QCOMPARE(Form3->WrongCount, 1);
    QCOMPARE(f.effects("right"), 0);
}

QTEST_MAIN(TestRestorePositions)
#include "test_restorepositions.moc"
