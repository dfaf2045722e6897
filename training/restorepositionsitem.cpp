// Item 14 of the exercise window: restore positions.
#include "training/restorepositionsitem.h"

#include "platform/random.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

#include <QPointer>
#include <algorithm>

namespace {

const QPoint kCells[9] = {{55, 40},  {159, 40},  {263, 40},  {55, 142}, {159, 142},
                          {263, 142}, {55, 246}, {159, 246}, {263, 246}};
const QPoint kCandidates[6] = {{9, 12}, {104, 12}, {9, 111}, {104, 113}, {9, 212}, {104, 212}};

// A whole number drawn by Random(n), again while it was drawn before.
int drawDistinct(int n, QList<int> &drawn)
{
    int v = platform::random(n);
    while (drawn.contains(v))
        v = platform::random(n);
    drawn << v;
    return v;
}

} // namespace

RestorePositionsItem::RestorePositionsItem(TForm3 *form) : ExerciseItem(form)
{
    TextPanel *panel = Form->Panel12;
    Panel13 = new TextPanel(panel);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setFill(QColor(0xEA, 0xF5, 0xFF));
    Panel14 = new TextPanel(panel);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->resize(414, 386);
    Panel14->setFill(QColor(255, 255, 255, 150));
    for (int i = 0; i < 9; ++i) {
        auto *b = new PictureSetButton(Panel14);
        b->setObjectName(QStringLiteral("Button%1").arg(40 + i));
        b->setGeometry(QRect(kCells[i], QSize(89, 89)));
        QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { Button40Click(b); });
        Cells[i] = b;
    }
    for (int i = 0; i < 6; ++i) {
        auto *b = new PictureSetButton(Panel13);
        b->setObjectName(QStringLiteral("Button%1").arg(49 + i));
        b->setGeometry(QRect(kCandidates[i], QSize(89, 89)));
        QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { Button49Click(b); });
        Candidates[i] = b;
    }
}

void RestorePositionsItem::layout()
{
    TextPanel *panel = Form->Panel12;
    AlignToClientArea(Form, panel);
    Panel13->setGeometry(panel->width() - 200, 0, 200, panel->height());
    // The grid is centred on the whole panel, the candidate bar's width included.
    Panel14->move((panel->width() - Panel14->width()) / 2, (panel->height() - Panel14->height()) / 2);
}

void RestorePositionsItem::Setup() { setupQuestion(); }

QCoro::Task<> RestorePositionsItem::setupQuestion()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();

    // Memorising: the full grid for 8 seconds; the candidates are empty.
    Form->Panel7->Tag = 8;
    Form->Panel7->show();
    Form->Panel7->raise();
    Form->ShowCounter(8);
    TextPanel *panel = Form->Panel12;
    panel->setEnabled(true);
    layout();
    panel->show();
    Form->SelectedPic = -1;
    const platform::ImageList *set = &PictureSet(4 + platform::random(3));
    for (PictureSetButton *c : Candidates) {
        c->setImages(set);
        c->setImageIndex(-1);
        c->setHighlighted(false);
    }
    QList<int> drawn;
    for (int i = 0; i < 9; ++i) {
        Cells[i]->setImages(set);
        const int pic = drawDistinct(12, drawn);
        Cells[i]->setImageIndex(pic);
        Form->Slots[i] = pic;
    }
    Form->MemoSeconds = 8;
    Form->Timer3->start();
    co_await platform::sleep(8000, &Form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;

    // Answering: six cells emptied, their pictures on the candidates, 20 seconds.
    form->Panel7->Tag = 20;
    form->Panel7->show();
    form->ShowCounter(20);
    form->Timer2->start();
    QList<int> cells, places;
    for (int k = 0; k < 6; ++k) {
        PictureSetButton *cell = Cells[drawDistinct(9, cells)];
        const int pic = cell->ImageIndex();
        cell->setImageIndex(-1);
        Candidates[drawDistinct(6, places)]->setImageIndex(pic);
    }
}

void RestorePositionsItem::Button49Click(PictureSetButton *candidate)
{
    Form->SelectedPic = candidate->ImageIndex();
    for (PictureSetButton *c : Candidates)
        c->setHighlighted(c == candidate && candidate->ImageIndex() >= 0);
}

void RestorePositionsItem::Button40Click(PictureSetButton *cell)
{
    if (Form->SelectedPic == -1 || Form->Answered)
        return; // no candidate chosen, or this question is judged already
    cell->setImageIndex(Form->SelectedPic);
    bool restored = true, full = true;
    for (int i = 0; i < 9; ++i) {
        restored = restored && Cells[i]->ImageIndex() == Form->Slots[i];
        full = full && Cells[i]->ImageIndex() != -1;
    }
    if (restored) {
        if (Form->Panel7->Tag == 0)
            return;
        if (Form->BeginAnswer())
            Form->FinishAnswer(markPoint(), true);
    } else if (full) {
        if (Form->BeginAnswer())
            Form->FinishAnswer(markPoint(), false);
    }
}

QPoint RestorePositionsItem::markPoint() const
{
    const QRect g = Form->Panel12->geometry();
    return QPoint(g.left() + (g.width() - MarkSize().width()) / 2, g.top() + g.height() / 2);
}

QPoint RestorePositionsItem::TimeoutMarkPoint() const { return markPoint(); }

void RestorePositionsItem::TimedOut() { Form->StepNo = 0; }
