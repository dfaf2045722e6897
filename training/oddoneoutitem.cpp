// Item 12 of the exercise window: odd one out.
#include "training/oddoneoutitem.h"

#include "platform/random.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

namespace {

// One button's place: its number, used in its object name, and its top-left corner in Panel9.
struct Cell {
    int number; // Button<number>
    int left, top;
};

// Four rows of five; the rows after the first run from right to left in
// their numbers, as the buttons were laid out.
const Cell kCells[20] = {
    {2, 46, 17},   {21, 150, 17},  {22, 254, 17},  {23, 352, 17},  {24, 454, 17},
    {25, 454, 120}, {26, 352, 120}, {27, 254, 120}, {28, 151, 120}, {29, 46, 120},
    {30, 454, 227}, {31, 352, 227}, {32, 254, 227}, {33, 150, 227}, {34, 46, 227},
    {35, 454, 336}, {36, 352, 336}, {37, 254, 336}, {38, 150, 336}, {39, 46, 336},
};

} // namespace

// Each of the twenty 89 x 89 buttons passes itself to Button2Click when clicked. Tag -1 marks a
// button holding the main set.
OddOneOutItem::OddOneOutItem(TForm3 *form) : ExerciseItem(form)
{
    TextPanel *panel = Form->Panel9;
    panel->resize(586, 448);
    for (int i = 0; i < 20; ++i) {
        auto *b = new PictureSetButton(panel);
        b->setObjectName(QStringLiteral("Button%1").arg(kCells[i].number));
        b->setGeometry(kCells[i].left, kCells[i].top, 89, 89);
        b->Tag = -1;
        QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { Button2Click(b); });
        Buttons[i] = b;
    }
}

void OddOneOutItem::Setup()
{
    Form->AnswerSeconds = 2;
    Form->Panel7->Tag = 2;
    Form->ShowCounter(2);
    Form->Panel7->show();
    Form->Panel7->raise();

    TextPanel *panel = Form->Panel9;
    // Centres Panel9 across the window, and vertically in the height left above Panel1 and Panel7.
    panel->move((Form->width() - panel->width()) / 2,
                (Form->height() - Form->Panel1->height() - Form->Panel7->height() - panel->height()) / 2);
    panel->setEnabled(true);
    panel->show();
    panel->raise();

    // main and other are distinct indices 0-2, so picture sets 4-6 are used. Example: main 1 and
    // other 2 give set 5 to nineteen buttons and set 6 to the odd one.
    const int main = platform::random(3);
    int other = platform::random(3);
    while (other == main)
        other = platform::random(3);
    // The odd button is the only one with Tag 100, which oddButton and Button2Click test. Each
    // picture index 0-11 is drawn separately, so pictures of the main set may repeat.
    const int odd = platform::random(20);
    for (int i = 0; i < 20; ++i) {
        PictureSetButton *b = Buttons[i];
        b->Tag = -1;
        if (i == odd) {
            b->setImages(&PictureSet(4 + other));
            b->setImageIndex(platform::random(12));
            b->Tag = 100;
        } else {
            b->setImages(&PictureSet(4 + main));
            b->setImageIndex(platform::random(12));
        }
    }
    Form->Timer2->start();
}

int OddOneOutItem::oddButton() const
{
    for (int i = 0; i < 20; ++i)
        if (Buttons[i]->Tag == 100)
            return i;
    return -1;
}

QPoint OddOneOutItem::TimeoutMarkPoint() const { return Form->CentredMarkPoint(Form->Panel9); }

void OddOneOutItem::Button2Click(QObject *sender)
{
    auto *button = qobject_cast<PictureSetButton *>(sender);
    // Clicks are ignored past question 4 or while Panel7's Tag is 0.
    if (!button || Form->QuestionNo > 4 || Form->Panel7->Tag == 0)
        return;
    if (!Form->BeginAnswer())
        return; // this question is already judged
    // The answer is right exactly when the clicked button carries Tag 100.
    Form->FinishAnswer(Form->CentredMarkPoint(Form->Panel9), button->Tag == 100);
}
