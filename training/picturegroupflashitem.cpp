// Item 16 of the exercise window: picture-group flash.
#include "training/picturegroupflashitem.h"

#include "platform/random.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

#include <QPointer>

namespace {

// Set numbers 0-5 and their picture lists.
const int kLists[6] = {4, 5, 6, 8, 9, 10};
// White is the resting colour of a row; yellow marks the row under the mouse once the flash is
// over.
const QColor kRowWhite(0xFF, 0xFF, 0xFF);
const QColor kRowYellow(0xFF, 0xFF, 0x00);

} // namespace

PictureGroupFlashItem::PictureGroupFlashItem(TForm3 *form) : ExerciseItem(form)
{
    TextPanel *panel = Form->Panel15;
    for (int r = 0; r < 4; ++r) {
        // Rows and buttons are built once and hidden; each question only moves, fills and shows
        // them.
        auto *row = new ColourPanel(panel);
        row->setObjectName(QStringLiteral("Panel%1").arg(16 + r));
        row->resize(699, 125);
        row->setRounded(true);
        row->setCursor(Qt::PointingHandCursor);
        row->hide();
        // Row signals go through lambdas bound to the row, so the connection ends when the row is
        // destroyed.
        QObject::connect(row, &ColourPanel::clicked, row, [this](QWidget *w) { Panel17Click(w); });
        QObject::connect(row, &ColourPanel::mouseEntered, row, [this](QWidget *w) { RowEntered(w); });
        QObject::connect(row, &ColourPanel::mouseLeft, row, [this](QWidget *w) { RowLeft(w); });
        Rows[r] = row;
        for (int c = 0; c < 4; ++c) {
            auto *b = new PictureSetButton(row, PictureSetButton::Look::Flat);
            b->setObjectName(QStringLiteral("Button%1").arg(55 + 4 * r + c));
            // Only the size and the 18-pixel top are fixed here; the x position is set for each
            // question in setupQuestion.
            b->setGeometry(0, 18, 81, 81);
            // A click on a picture button counts as a click on its row, and hover on a button
            // counts as hover on the row, because rowOf maps a button to its parent row.
            QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { Button55Click(b); });
            QObject::connect(b, &PictureSetButton::mouseEntered, b, [this](QWidget *w) { RowEntered(w); });
            QObject::connect(b, &PictureSetButton::mouseLeft, b, [this](QWidget *w) { RowLeft(w); });
            Buttons[r][c] = b;
        }
    }
}

// UsedPicSets holds entries such as "2,5,". The single digits 0-5 cannot match inside one another,
// so contains() finds exactly the sets already used.
int PictureGroupFlashItem::DrawPictureSet()
{
    // Six questions use the six sets once each; should a run ask more, the sets start over.
    bool left = false;
    for (int s = 0; s < 6; ++s)
        left = left || !Form->UsedPicSets.contains(QString::number(s));
    // Once all six sets are used the record is cleared, so the draw below always ends.
    if (!left)
        Form->UsedPicSets.clear();
    int s = platform::random(6);
    while (Form->UsedPicSets.contains(QString::number(s)))
        s = platform::random(6);
    Form->UsedPicSets += QString::number(s) + QLatin1Char(',');
    return s;
}

void PictureGroupFlashItem::Setup() { setupQuestion(); }

QCoro::Task<> PictureGroupFlashItem::setupQuestion()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    TextPanel *panel = Form->Panel15;
    ColourPanel *flashed = Rows[0];

    // The flash: the first row alone in the middle for one second.
    Form->Panel7->show();
    Form->Panel7->raise();
    // The counter shows 1 for the flash second. Rows[0]->Tag = 0 below marks the flash phase, in
    // which hover and clicks are ignored.
    Form->Panel7->Tag = 1;
    Form->ShowCounter(1);
    panel->setEnabled(true);
    AlignToClientArea(Form, panel);
    panel->show();
    for (int r = 1; r < 4; ++r)
        Rows[r]->hide();
    flashed->Tag = 0;
    // The flashed row spans the panel's width and is centred vertically in it.
    flashed->setGeometry(0, (panel->height() - flashed->height()) / 2, panel->width(), flashed->height());
    flashed->setColour(kRowWhite);
    flashed->show();

    const platform::ImageList *set = &PictureSet(kLists[DrawPictureSet()]);
    // Each button is centred in a quarter of the row. Example: a 699-wide row gives q = 174 and x0
    // = 46, so buttons sit at x 46, 220, 394 and 568.
    const int q = flashed->width() / 4;
    const int x0 = (q - Buttons[0][0]->width()) / 2;
    for (auto &row : Buttons)
        for (int c = 0; c < 4; ++c) {
            row[c]->move(x0 + c * q, 18);
            row[c]->setImages(set);
            // Indexes 1-9 are drawn for every button of every row, so the other rows get their own
            // random pictures.
            row[c]->setImageIndex(platform::random(9) + 1);
        }

    Form->MemoSeconds = 1;
    Form->Timer3->start();
    co_await platform::sleep(1000, &Form->StopFlag);
    // The wait can outlive the window or the question, so after it form (the QPointer) is used and
    // the run is checked.
    if (!form || !form->StillCurrent(run))
        co_return;

    // The four rows in random order, the flashed one among them.
    flashed->hide();
    QList<int> places;
    for (ColourPanel *row : Rows) {
        // Each row gets a different slot of four. With 125-pixel rows and a 10-pixel gap, the rows
        // sit at y 0, 135, 270 and 405.
        int slot = platform::random(4);
        while (places.contains(slot))
            slot = platform::random(4);
        places << slot;
        row->setGeometry(0, slot * (flashed->height() + 10), panel->width(), flashed->height());
    }
    // Tag 100 marks the flashed row as the right answer. A nonzero Rows[0]->Tag also ends the
    // flash phase for the hover and click handlers; the other rows keep Tag 0.
    flashed->Tag = 100;
    for (ColourPanel *row : Rows) {
        row->setColour(kRowWhite);
        row->show();
    }
    form->Panel7->Tag = form->AnswerSeconds;
    form->ShowCounter(form->AnswerSeconds);
    // The counter switches to the answer time, and Timer2 starts the answer clock.
    form->Timer2->start();
}

// Returns the row for the row itself or for one of its direct child buttons, and null for any
// other widget, including null.
ColourPanel *PictureGroupFlashItem::rowOf(QWidget *w) const
{
    for (ColourPanel *row : Rows)
        if (w == row || (w && w->parentWidget() == row))
            return row;
    return nullptr;
}

void PictureGroupFlashItem::RowEntered(QWidget *w)
{
    if (ColourPanel *row = rowOf(w); row && Rows[0]->Tag != 0)
        row->setColour(kRowYellow);
}

void PictureGroupFlashItem::RowLeft(QWidget *w)
{
    if (ColourPanel *row = rowOf(w); row && Rows[0]->Tag != 0)
        row->setColour(kRowWhite);
}

void PictureGroupFlashItem::Button55Click(PictureSetButton *button) { Panel17Click(button->parentWidget()); }

void PictureGroupFlashItem::Panel17Click(QWidget *w)
{
    ColourPanel *row = rowOf(w);
    // Panel7->Tag reaches 0 when the answer time is up, so late clicks are ignored.
    if (!row || Rows[0]->Tag == 0 || Form->QuestionNo > 5 || Form->Panel7->Tag == 0)
        return; // the flash, the run is over, or the time is up
    if (!Form->BeginAnswer())
        return; // this question is judged already
    // Judged right only when the clicked row carries the Tag 100 set on the flashed row.
    Form->FinishAnswer(markPoint(), row->Tag == 100);
}

QPoint PictureGroupFlashItem::markPoint() const
{
    const QRect g = Form->Panel15->geometry();
    // Horizontally the mark is centred on Panel15 using its own width; vertically its top edge
    // sits at the panel's middle.
    return QPoint(g.left() + (g.width() - MarkSize().width()) / 2, g.top() + g.height() / 2);
}

QPoint PictureGroupFlashItem::TimeoutMarkPoint() const { return markPoint(); }

void PictureGroupFlashItem::TimedOut() { Form->StepNo = 0; }
