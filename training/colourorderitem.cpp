// Item 17 of the exercise window: colour order.
#include "training/colourorderitem.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

#include <QPointer>

namespace {

// Red, yellow, blue, black, green, fuchsia, aqua.
const QColor kColours[7] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255),  QColor(0, 0, 0),
                            QColor(0, 128, 0), QColor(255, 0, 255), QColor(0, 255, 255)};

// Draws until it gets a value that is not yet in drawn, then appends it and returns it. A call
// with all n values already drawn would never return; the callers here draw 5 of 7 colours and 5
// of 5 places. Example: with drawn = {2, 5} and n = 7, any draw of 2 or 5 is drawn again.
int drawDistinct(int n, QList<int> &drawn)
{
    int v = platform::random(n);
    while (drawn.contains(v))
        v = platform::random(n);
    drawn << v;
    return v;
}

} // namespace

ColourOrderItem::ColourOrderItem(TForm3 *form) : ExerciseItem(form)
{
    TextPanel *panel = Form->Panel20;
    panel->setPicture(QStringLiteral("colour_order_bg.jpg"));
    // Panel21-25 with Tag 1-5, the order in which they appear. The click lambda has the card as
    // its context, so it ends together with the card.
    for (int k = 0; k < 5; ++k) {
        auto *card = new ColourPanel(panel);
        card->setObjectName(QStringLiteral("Panel%1").arg(21 + k));
        card->resize(112, 112);
        card->Tag = k + 1;
        card->setCursor(Qt::PointingHandCursor);
        card->hide();
        QObject::connect(card, &ColourPanel::clicked, card, [this, card] { Panel21Click(card); });
        Cards[k] = card;
    }
}

// The task is not awaited; the show runs on by the clock after Setup returns.
void ColourOrderItem::Setup() { setupQuestion(); }

QCoro::Task<> ColourOrderItem::setupQuestion()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    RowShown = false;

    // The show: the number on the bar stands still meanwhile.
    Form->Panel7->Tag = Form->AnswerSeconds;
    Form->ShowCounter(Form->AnswerSeconds);
    Form->Panel7->show();
    Form->Panel7->raise();
    TextPanel *panel = Form->Panel20;
    panel->setEnabled(true);
    AlignToClientArea(Form, panel);
    panel->show();
    for (ColourPanel *card : Cards)
        card->hide();

    const QPoint centre((panel->width() - Cards[0]->width()) / 2, (panel->height() - Cards[0]->height()) / 2);
    // Every wake-up is set from one start time, so delays do not add up: card k appears at (k + 1)
    // seconds, the fifth at 5 s, and the row at 6 s.
    const qint64 start = platform::clock().now();
    QList<int> colours;
    for (int k = 0; k < 5; ++k) {
        ColourPanel *card = Cards[k];
        card->setColour(kColours[drawDistinct(7, colours)]);
        card->move(centre);
        card->setFramed(false);
        co_await platform::sleepUntil(start + 1000 * (k + 1), &Form->StopFlag);
        // The window may have been destroyed or started a new question during the sleep.
        if (!form || !form->StillCurrent(run))
            co_return;
        for (ColourPanel *c : Cards)
            c->hide();
        card->show();
    }
    co_await platform::sleepUntil(start + 6000, &Form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;

    // The row in random order; 5 seconds to click the cards in their order.
    QList<int> places;
    for (ColourPanel *card : Cards) {
        // Places 0-4 are drawn without repeats, so the row has no overlaps: place 3 gives x = 50 +
        // 3 × 122 = 416.
        card->move(50 + drawDistinct(5, places) * (card->width() + 10), 30);
        card->show();
    }
    OrderText.clear();
    // OrderText is emptied before RowShown opens the cards to clicks.
    RowShown = true;
    form->Panel7->show();
    form->Panel7->Tag = 5;
    form->ShowCounter(5);
    form->Timer2->start();
}

void ColourOrderItem::Panel21Click(ColourPanel *card)
{
    // Two questions per run (QuestionNo 0 and 1).
    if (Form->QuestionNo > 1 || !RowShown)
        return; // both questions done, or the cards are still being shown
    // The frame is set even on a repeated click, which is not counted again.
    card->setFramed(true);
    const QString number = QString::number(card->Tag);
    if (OrderText.contains(number))
        return; // each card counts once
    // Example: clicks on cards 1, 2, 3, 5 and 4 build "12354", which is judged wrong once the
    // fifth card is in.
    OrderText += number;
    if (OrderText.size() < 5)
        return;
    // 0 seconds left: the answer time has already run out.
    if (Form->Panel7->Tag == 0)
        return;
    if (!Form->BeginAnswer())
        return;
    Form->FinishAnswer(Form->CentredMarkPoint(Form->Panel20), OrderText == QStringLiteral("12345"));
}

QPoint ColourOrderItem::TimeoutMarkPoint() const { return Form->CentredMarkPoint(Form->Panel20); }

void ColourOrderItem::TimedOut() { Form->StepNo = 0; }
