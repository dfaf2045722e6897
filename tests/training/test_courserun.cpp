// Test of a whole eye-training course run of lesson 1.
// A whole eye-training course run of lesson 1: a learner who answers every
// question of items 1-18 right reaches 100, opens method practice, has every
// item saved, and is taken back to the course entry page after item 18.
#include "exercisefixture.h"

#include "course/steps.h"
#include "training/carditem.h"
#include "training/colourorderitem.h"
#include "training/mandalaitem.h"
#include "training/oddoneoutitem.h"
#include "training/picturebutton.h"
#include "training/picturegroupflashitem.h"
#include "training/picturepairsitem.h"
#include "training/restorepositionsitem.h"
#include "training/twintargetsitem.h"

#include <QLabel>

// Drives lesson 1 as a course run from item 1 to item 18, answering every question right and
// checking each item's score, pass flag, stored row and progress step.
class TestCourseRun : public QObject {
    Q_OBJECT
private slots:
    void allRight();
};

namespace {

// Casts Form3->Item(n) with static_cast and no check, so the caller must name the class that item
// n really is.
template <class T> T *item(int n) { return static_cast<T *>(Form3->Item(n)); }
// A panel counts as open only while it is visible and Timer2 runs; each branch of answerRight
// waits for this before it answers.
bool open(QWidget *panel) { return panel->isVisible() && Form3->Timer2->enabled(); }
// Clicks 5 px in from the widget's top-left corner rather than at its centre.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

// Answers the open question of the running item right; false when no question opened.
bool answerRight(ExerciseFixture &f)
{
    // Items 1-5 are answered through the fixture. Every other item is answered by reading its
    // widgets and clicking the matching ones.
    const int n = Form3->ItemNo;
    // Advances the test clock in 50 ms steps until pred holds. It gives up after 90000 ms, and
    // answerRight then returns false.
    auto waitFor = [&f](const std::function<bool()> &pred) { return f.env.clock.advanceUntil(pred, 90000, 50); };
    if (n <= 5) {
        if (!f.waitQuestion())
            return false;
        f.answer(true);
    } else if (n == 6) {
        if (!waitFor([] { return open(Form3->Panel4); }))
            return false;
        // For each of the two targets, clicks the first surrounding button with the same image
        // index. The break keeps it to one click per target.
        auto *it = item<TwinTargetsItem>(6);
        for (PictureSetButton *target : {it->Button19, it->Button20})
            for (PictureSetButton *b : it->Surround)
                if (b->ImageIndex() == target->ImageIndex()) {
                    b->click();
                    break;
                }
    } else if (n <= 10 || n == 15) {
        // The choices are static texts 2 to 5. Static text 1 holds the value that one choice must
        // match.
        auto choice = [](int i) { return CardItem::StaticText(Form3, i + 2); };
        if (!waitFor([&] { return open(Form3->Panel5) && choice(0)->isVisible(); }))
            return false;
        QString wanted = CardItem::StaticText(Form3, 1)->caption();
        // Item 15 wants one character only. The fifth character of Panel7's caption is read as a
        // 1-based position, so a digit 3 selects wanted.mid(2, 1).
        if (n == 15)
            wanted = wanted.mid(Form3->Panel7->caption().at(4).digitValue() - 1, 1);
        for (int i = 0; i < 4; ++i)
            if (choice(i)->caption() == wanted) {
                click(choice(i));
                break;
            }
    } else if (n == 11) {
        if (!waitFor([] { return open(Form3->Panel6); }))
            return false;
        // Clicks the numbers 1 to SchulteSize in order, each time on the first visible cell
        // showing that number.
        for (int k = 1; k <= Form3->SchulteSize; ++k)
            for (QLabel *cell : Form3->SchulteCells)
                if (cell->isVisible() && cell->text().toInt() == k) {
                    QTest::mouseClick(cell, Qt::LeftButton);
                    break;
                }
    } else if (n == 12) {
        if (!waitFor([] { return open(Form3->Panel9); }))
            return false;
        auto *it = item<OddOneOutItem>(12);
        it->Buttons[it->oddButton()]->click();
    } else if (n == 13) {
        auto *it = item<MandalaItem>(13);
        if (!waitFor([it] { return open(Form3->Panel10) && it->Image6->isVisible(); }))
            return false;
        // Each line of MandalaCheckPoints is one point. The loop ends at MandalaFillLimit points,
        // or earlier once Answered is set.
        const QStringList lines = MandalaCheckPoints(Form3->MandalaPic).split('\n');
        const int pens[4] = {0xFFFF00, 0x3939FF, 0x00F4F4, 0xFF3939};
        for (int i = 0; i < MandalaFillLimit(Form3->MandalaPic) && !Form3->Answered; ++i) {
            int x = 0, y = 0;
            ParsePoint(lines[i], x, y);
            const QRgb s = it->Sample.pixel(x, y);
            // Picks the first pen whose rule matches the sample pixel at the point. If none
            // matches, the pen picked before stays and the press still happens.
            for (int p = 0; p < 4; ++p) {
                // The pen that complements the sample's colour there.
                const bool fits = (pens[p] == 0xFFFF00 && qRed(s) >= 251) ||
                                  (pens[p] == 0x3939FF && qGreen(s) >= 251) ||
                                  (pens[p] == 0x00F4F4 && qBlue(s) >= 251) ||
                                  (pens[p] == 0xFF3939 && qRed(s) >= 251 && qGreen(s) >= 251);
                if (fits) {
                    click(it->Pens[p]);
                    break;
                }
            }
            // Fills the point with a press at its coordinates in Image6.
            QTest::mousePress(it->Image6, Qt::LeftButton, {}, QPoint(x, y));
        }
    } else if (n == 14) {
        if (!waitFor([] { return open(Form3->Panel12); }))
            return false;
        auto *it = item<RestorePositionsItem>(14);
        // Only empty cells (image index -1) are filled. For each one, the candidate whose image is
        // Slots[cell] is clicked first, then the cell.
        for (int cell = 0; cell < 9; ++cell)
            if (it->Cells[cell]->ImageIndex() == -1)
                for (PictureSetButton *c : it->Candidates)
                    if (c->ImageIndex() == Form3->Slots[cell]) {
                        c->click();
                        it->Cells[cell]->click();
                        break;
                    }
    } else if (n == 16) {
        if (!waitFor([] { return open(Form3->Panel15); }))
            return false;
        item<PictureGroupFlashItem>(16)->Buttons[0][0]->click();
    } else if (n == 17) {
        if (!waitFor([] { return open(Form3->Panel20); }))
            return false;
        // Clicks every card once, in the order of Cards.
        for (ColourPanel *card : item<ColourOrderItem>(17)->Cards)
            click(card);
    } else {
        if (!waitFor([] { return open(Form3->Panel26); }))
            return false;
        auto *it = item<PicturePairsItem>(18);
        // For each of the first six buttons, clicks it and another button with the same Tag. Then
        // 300 ms pass before the next pair.
        for (int k = 0; k < 6; ++k) {
            PictureSetButton *a = it->Buttons[k];
            for (PictureSetButton *b : it->Buttons)
                if (b != a && b->Tag == a->Tag) {
                    a->click();
                    b->click();
                    break;
                }
            f.env.clock.advance(300);
        }
    }
    // Returns Answered rather than true, so a question that opened but did not take the answer
    // also gives false.
    return Form3->Answered;
}

} // namespace

void TestCourseRun::allRight()
{
    ExerciseFixture f;
    // The mandala pictures are needed by item 13.
    f.copyMandalaPictures();
    // Steps are reset and method practice is turned off, so the check below sees it switch on only
    // when the sum reaches 80.
    course::resetSteps();
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(false);
    // Starts item 1 in mode 0, the course run, for lesson index 0.
    f.start(1, 0, 0);
    for (int n = 1; n <= 18; ++n) {
        QCOMPARE(Form3->ItemNo, n);
        // The number of questions comes from the item itself, since it differs between items.
        const int questions = Form3->QuestionsPerRun();
        for (int q = 0; q < questions; ++q) {
            QVERIFY2(answerRight(f), qPrintable(QString("item %1 question %2").arg(n).arg(q + 1)));
            // After each answer the question counter must move on within 1100 ms.
            QVERIFY(f.env.clock.advanceUntil([q] { return Form3->QuestionNo == q + 1; }, 1100, 50));
        }
        QVERIFY(f.waitResult(1000));
        QString points;
        // A right run must give the full mark of the item's score rule. The points text filled in
        // by GetScoreRule is not checked.
        QCOMPARE(ItemResult[n - 1].score, float(GetScoreRule(points, n)));
        QCOMPARE(ItemResult[n - 1].passed, 1);
        QCOMPARE(Form3->ButtonGroup1->picture(n), 1);
        // The stored row's first column holds the same score as memory.
        QCOMPARE(f.stored(0, n).value(0).toDouble(), double(ItemResult[n - 1].score));
        // Method practice opens once the eye-training sum reaches 80.
        QCOMPARE(course::steps().methodPractice, LessonState[0].score >= 80);
        // Button84 moves to the next item. After item 18 the run ends on its own.
        if (n < 18)
            Form3->Button84->click();
    }
    // All eighteen full marks sum to 100 for the lesson.
    QCOMPARE(LessonState[0].score, 100.0f);
    QVERIFY(!course::steps().eyeTraining);
    QVERIFY(!course::steps().freeApplication);
    // The window returns to the course entry only after a delay: not yet at the result, but within
    // 2100 ms of it.
    QCOMPARE(f.returned, 0);
    f.env.clock.advance(2100);
    QCOMPARE(f.returned, 1);
    QVERIFY(!Form3->isVisible());
}

QTEST_MAIN(TestCourseRun)
#include "test_courserun.moc"
