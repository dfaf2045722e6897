// Item 18 of the exercise window: picture pairs.
#include "training/picturepairsitem.h"

#include "platform/random.h"
#include "platform/sound.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

#include <QPointer>

namespace {

int drawDistinct(int n, QList<int> &drawn)
{
    int v = platform::random(n);
    while (drawn.contains(v))
        v = platform::random(n);
    drawn << v;
    return v;
}

} // namespace

PicturePairsItem::PicturePairsItem(TForm3 *form) : ExerciseItem(form)
{
    for (int i = 0; i < 12; ++i) {
        auto *b = new PictureSetButton(Form->Panel26);
        b->setObjectName(QStringLiteral("Button%1").arg(71 + i));
        b->resize(81, 81);
        b->setBackFace(true);
        QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { Button71Click(b); });
        Buttons[i] = b;
    }
}

void PicturePairsItem::Setup() { setupQuestion(); }

QCoro::Task<> PicturePairsItem::setupQuestion()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    Covered = false;
    Looking = false;

    Form->Panel7->show();
    Form->Panel7->raise();
    Form->Panel7->Tag = 3;
    Form->ShowCounter(3);
    TextPanel *panel = Form->Panel26;
    panel->setEnabled(true);
    AlignToClientArea(Form, panel);
    panel->show();

    // Four columns, three rows; the centring counts 20 pixels more than the grid.
    const int w = Buttons[0]->width();
    const int left0 = (panel->width() - (4 * w + 80)) / 2;
    const int top0 = (panel->height() - (3 * w + 60)) / 2;
    for (int i = 0; i < 12; ++i)
        Buttons[i]->move(left0 + (i % 4) * (w + 20), top0 + (i / 4) * (w + 20));

    const platform::ImageList *set = &PictureSet(4 + platform::random(3));
    QList<int> pictures, places;
    for (int k = 0; k < 6; ++k) {
        const int p = drawDistinct(9, pictures);
        PictureSetButton *first = Buttons[k];
        PictureSetButton *second = Buttons[6 + drawDistinct(6, places)];
        for (PictureSetButton *b : {first, second}) {
            b->setImages(set);
            b->setImageIndex(p);
            b->Tag = p;
        }
    }

    // The show: 3 seconds with every picture uncovered.
    Form->MemoSeconds = 3;
    Form->Timer3->start();
    co_await platform::sleep(3000, &Form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;

    for (PictureSetButton *b : Buttons)
        b->setImageIndex(-1);
    form->FirstPick = nullptr;
    FoundPairs.clear();
    Covered = true;
    form->AnswerSeconds = 20;
    form->Panel7->Tag = 20;
    form->ShowCounter(20);
    form->Timer2->start();
}

void PicturePairsItem::Button71Click(PictureSetButton *button)
{
    if (Form->QuestionNo > 3 || button->Tag == 100)
        return; // the run is over, or the pair is found
    if (!Covered || Looking)
        return; // still showing, or a pair is being looked at
    if (!Form->FirstPick) {
        Form->FirstPick = button;
        button->setImageIndex(button->Tag);
        return;
    }
    if (Form->FirstPick == button)
        return;
    secondPick(button);
}

QCoro::Task<> PicturePairsItem::secondPick(PictureSetButton *button)
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    Looking = true;
    button->setImageIndex(button->Tag);
    // The answer clock keeps running while the pair is looked at.
    co_await platform::sleep(300, &Form->StopFlag);
    if (!form || !form->StillCurrent(run) || !form->FirstPick) {
        if (form && form->Run() == run)
            Looking = false;
        co_return;
    }
    Looking = false;
    auto *first = static_cast<PictureSetButton *>(form->FirstPick);
    form->FirstPick = nullptr;
    if (form->Answered)
        co_return; // the time ran out during the look: the wrong mark shows, the pair is not judged
    if (first->Tag == button->Tag) {
        PlayRightSound();
        FoundPairs += QString::number(button->Tag);
        first->Tag = 100;
        button->Tag = 100;
        if (FoundPairs.size() == 6) {
            if (form->Panel7->Tag == 0)
                co_return; // completed after the time ran out: not scored
            if (form->BeginAnswer())
                form->FinishAnswer(markPoint(), true, false); // the pair's sound has just played
        }
    } else {
        // A miss costs nothing but time.
        PlayErrSound();
        first->setImageIndex(-1);
        button->setImageIndex(-1);
    }
}

QPoint PicturePairsItem::markPoint() const { return Form->CentredMarkPoint(Form->Panel26); }

QPoint PicturePairsItem::TimeoutMarkPoint() const { return markPoint(); }
