// Items 7-10 of the exercise window: flash cards.
#include "training/flashcarditem.h"

#include "platform/random.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QPointer>

namespace {
QString symbols()
{
    // Every ASCII punctuation mark, the dollar sign before the number sign:
    // 32 characters, each one the learner can see (no control character).
    QString s = QStringLiteral("!\"$#");
    for (char c = 0x25; c <= 0x2F; ++c)
        s += QLatin1Char(c);
    for (char c = 0x3A; c <= 0x40; ++c)
        s += QLatin1Char(c);
    for (char c = 0x5B; c <= 0x60; ++c)
        s += QLatin1Char(c);
    for (char c = 0x7B; c <= 0x7E; ++c)
        s += QLatin1Char(c);
    return s;
}

QChar pick(const QString &set) { return set.isEmpty() ? QChar() : set.at(platform::random(int(set.size()))); }
} // namespace

const QString DigitSet = QStringLiteral("0123456789");
const QString SymbolSet = symbols();
const QString LetterSet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString MixedSet = SymbolSet + LetterSet;

QString MakeCardText(const QString &set)
{
    QString card;
    for (int i = 0; i < 7; ++i)
        card += pick(set);
    return card;
}

QString MakeWrongLine(const QString &card, const QString &set)
{
    QString line = card;
    // A set of one character cannot make a different line.
    if (card.isEmpty() || set.size() < 2)
        return line;
    while (line == card) {
        const int replacements = platform::random(2) + 1;
        for (int r = 0; r < replacements; ++r)
            line[platform::random(int(line.size()))] = pick(set);
    }
    return line;
}

FlashCardItem::FlashCardItem(TForm3 *form, int item) : CardItem(form), m_item(item)
{
    switch (item) {
    case 7:
        m_set = DigitSet;
        break;
    case 8:
        m_set = SymbolSet;
        break;
    case 9:
        m_set = LetterSet;
        break;
    default:
        m_set = MixedSet;
        break;
    }
}

void FlashCardItem::Setup()
{
    // The mixed card shows the top bar before its card is placed.
    if (m_item == 10)
        Form->Panel7->show();
    StartFlash(m_set);
}

QCoro::Task<> FlashCardItem::StartFlash(QString set)
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    PlaceCard();
    // The countdown shows the full answer time, still, while the card flashes.
    Form->Panel7->show();
    Form->Panel7->Tag = Form->AnswerSeconds;
    Form->ShowCounter(Form->AnswerSeconds);
    AlignPanel5();

    const qint64 start = platform::clock().now();
    co_await platform::sleepUntil(start + 500, &Form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;
    const QString cardText = MakeCardText(set);
    card()->setCaption(cardText);

    co_await platform::sleepUntil(start + 1000, &form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;
    card()->hide();

    const int s = platform::random(4);
    for (int i = 0; i < 4; ++i)
        PlaceChoice(i, i == s ? cardText : MakeWrongLine(cardText, set));
    AskChoice();
}

QPoint FlashCardItem::TimeoutMarkPoint() const
{
    const QPoint centred = Form->CentredMarkPoint(Form->Panel5);
    return QPoint(centred.x(), Form->Panel5->y() + 2 * card()->height() + 100);
}

bool FlashCardItem::IsRight(const CardText *choice) const { return choice->caption() == card()->caption(); }
