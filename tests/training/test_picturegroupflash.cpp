// Item 16: a row of four pictures flashed for a second, then found among four rows.
#include "exercisefixture.h"

#include "training/picturebutton.h"
#include "training/picturegroupflashitem.h"

#include <QEnterEvent>
#include <QLabel>

class TestPictureGroupFlash : public QObject {
    Q_OBJECT
private slots:
    void courseRun_data();
    void courseRun();
    void flashThenRows();
    void hover();
    void setsStartOverWhenAllUsed();
};

namespace {

PictureGroupFlashItem *item() { return static_cast<PictureGroupFlashItem *>(Form3->Item(16)); }
bool choosing() { return Form3->Panel15->isVisible() && Form3->Timer2->enabled(); }
bool flashing() { return item()->Rows[0]->isVisible() && item()->Rows[0]->Tag == 0; }

void enter(QWidget *w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

void TestPictureGroupFlash::courseRun_data()
{
    QTest::addColumn<QString>("learner");
    QTest::newRow("right, on the row") << "right row";
    QTest::newRow("right, on a picture") << "right picture";
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("no answer") << "none";
}

void TestPictureGroupFlash::courseRun()
{
    QFETCH(QString, learner);
    ExerciseFixture f;
    Form3->UsedPicSets.clear();
    f.start(16, 0);
    QSet<const platform::ImageList *> sets;
    for (int q = 0; q < 6; ++q) {
        QVERIFY(f.env.clock.advanceUntil(choosing, 8000, 50));
        QCOMPARE(Form3->Panel7->Tag, Form3->AnswerSeconds);
        sets.insert(item()->Buttons[0][0]->Images);
        if (learner == "right row")
            QTest::mouseClick(item()->Rows[0], Qt::LeftButton, {}, QPoint(5, 5));
        else if (learner == "right picture")
            item()->Buttons[0][2]->click();
        else if (learner == "wrong")
            item()->Buttons[1 + q % 3][1]->click();
        else
            f.env.clock.advance(Form3->AnswerSeconds * 1000);
        QVERIFY(Form3->Answered);
        f.env.clock.advance(1000);
    }
    QVERIFY(f.waitResult(1000));
    QCOMPARE(sets.size(), 6); // six different picture sets
    QCOMPARE(Form3->UsedPicSets.size(), 12);
    const bool right = learner.startsWith("right");
    QCOMPARE(Form3->Label20->text(), QString("图组闪视"));
    QCOMPARE(Form3->Label21->text(), right ? QString("6分") : QString("0分"));
    QCOMPARE(ItemResult[15].isok, right ? 6 : 0);
    QCOMPARE(ItemResult[15].iserr, right ? 0 : 6);
    QCOMPARE(f.stored(0, 16).value(0).toDouble(), right ? 6.0 : 0.0);
}

void TestPictureGroupFlash::flashThenRows()
{
    ExerciseFixture f;
    f.start(16, 1);
    QVERIFY(f.env.clock.advanceUntil(flashing, 6000, 10));
    QWidget *panel = Form3->Panel15;
    ColourPanel *flashed = item()->Rows[0];
    QCOMPARE(Form3->Panel7->Tag, 1);
    QCOMPARE(flashed->geometry(), QRect(0, (panel->height() - 125) / 2, panel->width(), 125));
    for (int r = 1; r < 4; ++r)
        QVERIFY(!item()->Rows[r]->isVisible());
    const int q = panel->width() / 4;
    for (int c = 0; c < 4; ++c)
        QCOMPARE(item()->Buttons[0][c]->x(), (q - 81) / 2 + c * q);
    for (auto &row : item()->Buttons)
        for (PictureSetButton *b : row)
            QVERIFY(b->ImageIndex() >= 1 && b->ImageIndex() <= 9);
    // A click during the flash is ignored.
    QTest::mouseClick(flashed, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!Form3->Answered);

    QVERIFY(f.env.clock.advanceUntil(choosing, 1100, 10));
    QCOMPARE(flashed->Tag, 100);
    QSet<int> tops;
    for (ColourPanel *row : item()->Rows) {
        QVERIFY(row->isVisible());
        QCOMPARE(row->width(), panel->width());
        tops.insert(row->y());
    }
    QCOMPARE(tops, (QSet<int>{0, 135, 270, 405}));
}

// Rows turn yellow under the mouse once they stand, never during the flash.
void TestPictureGroupFlash::hover()
{
    ExerciseFixture f;
    f.start(16, 1);
    QVERIFY(f.env.clock.advanceUntil(flashing, 6000, 10));
    enter(item()->Rows[0]);
    QCOMPARE(item()->Rows[0]->colour(), QColor(Qt::white));
    QVERIFY(f.env.clock.advanceUntil(choosing, 1100, 10));
    enter(item()->Rows[2]);
    QCOMPARE(item()->Rows[2]->colour(), QColor(Qt::yellow));
    leave(item()->Rows[2]);
    QCOMPARE(item()->Rows[2]->colour(), QColor(Qt::white));
    enter(item()->Buttons[3][1]);
    QCOMPARE(item()->Rows[3]->colour(), QColor(Qt::yellow));
    // The next question paints every row white again.
    item()->Buttons[3][1]->click();
    QVERIFY(f.env.clock.advanceUntil(choosing, 3000, 10));
    QCOMPARE(item()->Rows[3]->colour(), QColor(Qt::white));
}

// A run that goes past six questions does not wait for a seventh set.
void TestPictureGroupFlash::setsStartOverWhenAllUsed()
{
    ExerciseFixture f;
    Form3->UsedPicSets = "3,0,5,1,4,2,";
    const int s = item()->DrawPictureSet();
    QVERIFY(s >= 0 && s < 6);
    QCOMPARE(Form3->UsedPicSets, QString::number(s) + ",");
    Form3->UsedPicSets = "3,0,5,1,4,";
    QCOMPARE(item()->DrawPictureSet(), 2);
}

QTEST_MAIN(TestPictureGroupFlash)
#include "test_picturegroupflash.moc"
