// Item 15 of the exercise window: phrase pick.
#pragma once
// Item 15: a nine-character phrase is flashed for one second; the learner is
// asked for its N-th character and picks it among four characters of it.
#include "training/carditem.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <array>

// The phrases of the item (words/phrases.txt among the resources, GBK, one
// a line). Lines with fewer than four different characters are left out: the
// four choices are four different characters of the phrase.
QStringList PhraseList();
// The phrases of a phrase list's bytes, by the same rule.
QStringList PhrasesFromBytes(const QByteArray &bytes);

// The four choices and the question of a phrase.
struct PhraseQuestion {
    std::array<QString, 4> choices;
    int position = 0; // N: first position (1-based) of the asked character
};
// Four different characters of the phrase drawn at random, one of them asked.
PhraseQuestion MakePhraseQuestion(const QString &phrase);
// "词语中第" + N + "个字是什么，请选择！"
QString PhraseQuestionText(int position);

class PhrasePickItem : public CardItem {
public:
    explicit PhrasePickItem(TForm3 *form);
    void Setup() override;
    QPoint TimeoutMarkPoint() const override;
    QCoro::Task<> SetupPhrasePick();

protected:
    bool IsRight(const CardText *choice) const override;
};
