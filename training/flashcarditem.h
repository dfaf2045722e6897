// Items 7-10 of the exercise window: flash cards.
#pragma once
// Items 7-10: a card of seven random characters of the item's set is flashed
// for half a second; the learner picks it among four lines, three of which
// differ from it in one or two places.
#include "training/carditem.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// The character sets of the flash cards (every character is printable ASCII).
extern const QString DigitSet;  // item 7: the ten digits
extern const QString SymbolSet; // item 8: the 32 punctuation marks
extern const QString LetterSet; // item 9: a-z, then A-Z
extern const QString MixedSet;  // item 10: SymbolSet followed by LetterSet

// Seven characters drawn from the set, repeats allowed.
QString MakeCardText(const QString &set);
// A wrong line: the card with one or two places replaced by characters of
// the set, never equal to the card.
QString MakeWrongLine(const QString &card, const QString &set);

class FlashCardItem : public CardItem {
public:
    // item: 7-10; the set follows from it.
    FlashCardItem(TForm3 *form, int item);
    void Setup() override;
    QPoint TimeoutMarkPoint() const override;

    const QString &set() const { return m_set; }
    // One question with the given set: blank card, card, choices.
    QCoro::Task<> StartFlash(QString set);

protected:
    bool IsRight(const CardText *choice) const override;

private:
    int m_item;
    QString m_set;
};
