// Fuzz target: the word lists and the phrase list.
// The word lists of the byte training and the phrase list of the phrase item
// (GBK text, one entry a line), read as the program reads them
// (TForm8::WordListFromBytes, PhrasesFromBytes), and a question made of each
// phrase as the item makes it (MakePhraseQuestion).
#include "support.h"

#include "platform/random.h"
#include "training/phrasepickitem.h"
#include "training/afterimagewindow.h"

#include <QSet>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzz::Draw draw(bytes);

    for (const QString &entry : TForm8::WordListFromBytes(bytes)) {
        FUZZ_CHECK(!entry.isEmpty() && entry == entry.trimmed(), entry);
        FUZZ_CHECK(!entry.contains(u'\n'), entry);
    }

    const QStringList phrases = PhrasesFromBytes(bytes);
    int asked = 0;
    for (const QString &phrase : phrases) {
        FUZZ_CHECK(phrase == phrase.trimmed() && !phrase.contains(u'\n'), phrase);
        FUZZ_CHECK(QSet<QChar>(phrase.begin(), phrase.end()).size() >= 4, phrase);
        if (++asked > 16)
            continue; // the rest only read
        platform::setFixedSeed(draw.below(0xFFFFFFFFu));
        const PhraseQuestion q = MakePhraseQuestion(phrase);
        QSet<QString> choices;
        for (const QString &c : q.choices) {
            FUZZ_CHECK(c.size() == 1 && phrase.contains(c), phrase + u' ' + c);
            choices.insert(c);
        }
        FUZZ_CHECK(choices.size() == 4, phrase);
        FUZZ_CHECK(q.position >= 1 && q.position <= phrase.size(), phrase + u' ' + QString::number(q.position));
        FUZZ_CHECK(choices.contains(phrase.at(q.position - 1)), phrase + u' ' + QString::number(q.position));
        // The first place of the asked character.
        FUZZ_CHECK(phrase.indexOf(phrase.at(q.position - 1)) == q.position - 1, phrase);
        FUZZ_CHECK(!PhraseQuestionText(q.position).isEmpty(), phrase);
    }
    platform::clearFixedSeed();
    return 0;
}
