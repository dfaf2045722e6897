// Item 15 of the exercise window: phrase pick.
#include "training/phrasepickitem.h"

#include "platform/random.h"
#include "platform/text.h"
#include "training/exercisewindow.h"

#include <QFile>
#include <QPointer>
#include <QSet>

namespace {
// Used when the phrase list cannot be read (it is compiled in, so only a
// broken build gets here).
const char *const kFallbackPhrase = "天下没有不散的筵席";
} // namespace

// Returns an empty list when the phrase resource cannot be opened; SetupPhrasePick then falls back
// to kFallbackPhrase.
QStringList PhraseList()
{
    QFile f(QStringLiteral(":/words/phrases.txt"));
    return f.open(QIODevice::ReadOnly) ? PhrasesFromBytes(f.readAll()) : QStringList();
}

QStringList PhrasesFromBytes(const QByteArray &bytes)
{
    QStringList phrases;
    // The bytes are decoded as GBK before splitting, and trimmed() below also strips a trailing
    // carriage return left by CRLF line ends.
    const QStringList lines = platform::fromGbk(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Keeps only lines with at least four distinct characters, since MakePhraseQuestion loops
        // until it has drawn four different ones; empty lines fall out here too.
        if (QSet<QChar>(line.begin(), line.end()).size() >= 4)
            phrases << line;
    }
    return phrases;
}

PhraseQuestion MakePhraseQuestion(const QString &phrase)
{
    PhraseQuestion q;
    QString used;
    for (int i = 0; i < 4; ++i) {
        QChar c;
        // Redraws until a character not yet chosen comes up, so the phrase must hold at least four
        // distinct characters or this never ends.
        do
            c = phrase.at(platform::random(int(phrase.size())));
        while (used.contains(c));
        used += c;
        q.choices[i] = QString(c);
    }
    const QChar asked = used.at(platform::random(4));
    // indexOf gives the first occurrence, so a repeated character is always asked by its first
    // place; IsRight checks against that same place.
    q.position = int(phrase.indexOf(asked)) + 1;
    return q;
}

QString PhraseQuestionText(int position)
{
    return QStringLiteral("词语中第") + QString::number(position) + QStringLiteral("个字是什么，请选择！");
}

PhrasePickItem::PhrasePickItem(TForm3 *form) : CardItem(form) {}

void PhrasePickItem::Setup() { SetupPhrasePick(); }

QCoro::Task<> PhrasePickItem::SetupPhrasePick()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    // The top bar stays hidden until the question comes.
    Form->Panel7->setCaption(QString());
    PlaceCard();

    const qint64 start = platform::clock().now();
    // Both waits are measured from the same start, so the phrase appears at 1 s and goes away at 2
    // s. The QPointer and run check after each wait stop work on a closed window or a question
    // that has moved on.
    co_await platform::sleepUntil(start + 1000, &Form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;
    QStringList phrases = PhraseList();
    if (phrases.isEmpty())
        phrases << QString::fromUtf8(kFallbackPhrase);
    const QString phrase = phrases.at(platform::random(int(phrases.size())));
    card()->setCaption(phrase);

    co_await platform::sleepUntil(start + 2000, &form->StopFlag);
    if (!form || !form->StillCurrent(run))
        co_return;
    card()->hide();

    const PhraseQuestion q = MakePhraseQuestion(phrase);
    for (int i = 0; i < 4; ++i)
        PlaceChoice(i, q.choices[i]);
    Form->Panel7->setCaption(PhraseQuestionText(q.position));
    AskChoice();
}

QPoint PhrasePickItem::TimeoutMarkPoint() const { return Form->CentredMarkPoint(Form->Panel5); }

bool PhrasePickItem::IsRight(const CardText *choice) const
{
    // The position stands at the fifth character of the question in the top bar.
    const QString question = Form->Panel7->caption();
    // Index 4 is the first character after the four-character prefix that PhraseQuestionText puts
    // before N; for position 3 that character is '3', so n = 3.
    const int n = question.size() > 4 ? question.at(4).digitValue() : -1;
    const QString phrase = card()->caption();
    return n >= 1 && n <= phrase.size() && choice->caption() == phrase.mid(n - 1, 1);
}
