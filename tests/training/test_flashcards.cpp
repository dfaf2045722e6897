// Tests of the flash cards and the phrase pick.
// Flash cards (items 7-10) and the phrase pick (item 15): the flash, the
// choices, the answer rule, and scripted learners through whole runs.
#include "exercisefixture.h"

#include "platform/random.h"
#include "platform/text.h"
#include "training/flashcarditem.h"
#include "training/phrasepickitem.h"

#include <QEnterEvent>
#include <QLabel>
#include <QFile>
#include <QSet>

namespace {

CardText *text(int n) { return CardItem::StaticText(Form3, n); }
CardText *choice(int i) { return text(i + 2); }

bool choicesOpen()
{
    return Form3->Panel5->isVisible() && choice(0)->isVisible() && Form3->Timer2->enabled();
}

// The choice that answers the open question right (or a wrong one).
CardText *answerChoice(bool right)
{
    const QString card = text(1)->caption();
    QString wanted = card;
    if (Form3->ItemNo == 15) {
        const int n = Form3->Panel7->caption().at(4).digitValue();
        wanted = card.mid(n - 1, 1);
    }
    for (int i = 0; i < 4; ++i)
        if ((choice(i)->caption() == wanted) == right)
            return choice(i);
    return nullptr;
}

void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }

// A character that leaves a mark on the card: printable, not blank, with a
// glyph in the card's font.
bool seen(QChar c, const QFont &font) { return c.isPrint() && !c.isSpace() && QFontMetrics(font).inFont(c); }

int differences(const QString &a, const QString &b)
{
    int d = 0;
    for (int i = 0; i < a.size(); ++i)
        d += a[i] != b[i];
    return d;
}

} // namespace

class TestFlashCards : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::resetCourseRecords(); }
    void characterSets();
    void cardsAndWrongLines_data();
    void cardsAndWrongLines();
    void phraseList();
    void phraseQuestions();
    void scriptedLearner_data();
    void scriptedLearner();
    void flashTimeline();
    void phraseTimeline();
    void phraseAnswerReadsFirstPosition();
    void markStandsOverClickedLine();
    void hoverColours();
    void clickAfterTimeOutIgnored();
    void closingDuringFlash();
};

void TestFlashCards::characterSets()
{
    QCOMPARE(DigitSet, QString("0123456789"));
    QCOMPARE(LetterSet.size(), 52);
    // The 32 punctuation marks of ASCII, the dollar sign before the number sign.
    QCOMPARE(SymbolSet.size(), 32);
    QCOMPARE(SymbolSet.left(4), QString("!\"$#"));
    QCOMPARE(QSet<QChar>(SymbolSet.begin(), SymbolSet.end()).size(), 32);
    for (QChar c : SymbolSet)
        QVERIFY(c.isPunct() || c.isSymbol());
    QCOMPARE(MixedSet, SymbolSet + LetterSet);
    QCOMPARE(MixedSet.size(), 84);
    // A character the learner cannot see is no test of seeing.
    const QFont cardFont = platform::mapFont(QStringLiteral("微软雅黑"), 56);
    for (const QString &set : {DigitSet, SymbolSet, LetterSet, MixedSet})
        for (QChar c : set)
            QVERIFY2(seen(c, cardFont), qPrintable(QString::number(c.unicode(), 16)));
}

void TestFlashCards::cardsAndWrongLines_data()
{
    QTest::addColumn<QString>("set");
    QTest::newRow("digits") << DigitSet;
    QTest::newRow("symbols") << SymbolSet;
    QTest::newRow("letters") << LetterSet;
    QTest::newRow("mixed") << MixedSet;
}

void TestFlashCards::cardsAndWrongLines()
{
    QFETCH(QString, set);
    platform::setFixedSeed(7);
    bool repeated = false;
    for (int k = 0; k < 2000; ++k) {
        const QString card = MakeCardText(set);
        QCOMPARE(card.size(), 7);
        for (QChar c : card)
            QVERIFY(set.contains(c));
        repeated = repeated || QSet<QChar>(card.begin(), card.end()).size() < 7;
        const QString wrong = MakeWrongLine(card, set);
        QCOMPARE(wrong.size(), 7);
        const int d = differences(card, wrong);
        QVERIFY2(d >= 1 && d <= 2, qPrintable(card + " / " + wrong));
        for (QChar c : wrong)
            QVERIFY(set.contains(c));
    }
    QVERIFY(repeated); // characters may repeat on a card
    // A card of seven equal digits still gets a different wrong line.
    QVERIFY(MakeWrongLine("7777777", DigitSet) != "7777777");
    platform::clearFixedSeed();
}

void TestFlashCards::phraseList()
{
    QFile f(":/words/phrases.txt");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    QCOMPARE(raw.size(), 835); // GBK, 44 lines of nine characters
    const QStringList phrases = PhraseList();
    QCOMPARE(phrases.size(), 44);
    QCOMPARE(phrases.first(), QString("我和你什么仇什么冤"));
    QCOMPARE(phrases.at(33), QString("冰冻三尺非一日之寒"));
    QCOMPARE(phrases.last(), QString("天问一号探测器飞行"));
    for (const QString &p : phrases) {
        QCOMPARE(p.size(), 9);
        QVERIFY(QSet<QChar>(p.begin(), p.end()).size() >= 4);
        for (QChar c : p)
            QVERIFY(c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF);
    }
    QCOMPARE(platform::fromGbk(raw).split('\n'), phrases);
}

void TestFlashCards::phraseQuestions()
{
    platform::setFixedSeed(3);
    QStringList phrases = PhraseList();
    phrases << "我和你什么仇什么冤" << "不痴不聋不作阿家翁"; // repeats weigh more
    for (const QString &phrase : phrases) {
        for (int k = 0; k < 50; ++k) {
            const PhraseQuestion q = MakePhraseQuestion(phrase);
            QSet<QString> distinct;
            for (const QString &c : q.choices) {
                QCOMPARE(c.size(), 1);
                QVERIFY(phrase.contains(c));
                distinct << c;
            }
            QCOMPARE(distinct.size(), 4);
            QVERIFY(q.position >= 1 && q.position <= 9);
            const QString asked = phrase.mid(q.position - 1, 1);
            QVERIFY(distinct.contains(asked));
            QCOMPARE(phrase.indexOf(asked), q.position - 1); // the first position
            const QString question = PhraseQuestionText(q.position);
            QCOMPARE(question.left(4), QString("词语中第"));
            QCOMPARE(question.at(4).digitValue(), q.position);
            QCOMPARE(question.mid(5), QString("个字是什么，请选择！"));
        }
    }
    platform::clearFixedSeed();
}

// A learner answers every question right, wrong or not at all; each item is
// a course run of lesson 1 and saved at its end.
void TestFlashCards::scriptedLearner_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("learner");
    const char *names[] = {"digits", "symbols", "letters", "mixed"};
    for (int item = 7; item <= 10; ++item)
        for (const char *learner : {"right", "wrong", "none"})
            QTest::addRow("%s %s", names[item - 7], learner) << item << QString(learner);
    for (const char *learner : {"right", "wrong", "none"})
        QTest::addRow("phrase %s", learner) << 15 << QString(learner);
}

void TestFlashCards::scriptedLearner()
{
    QFETCH(int, item);
    QFETCH(QString, learner);
    const char *names[] = {"数字闪卡", "字符闪卡", "字母闪卡", "综合闪卡"};
    ExerciseFixture f;
    f.start(item, 0);
    for (int q = 0; q < 7; ++q) {
        QVERIFY2(f.env.clock.advanceUntil(choicesOpen, 20000, 50), qPrintable(QString("question %1").arg(q)));
        QCOMPARE(Form3->QuestionNo, q);
        // Exactly one choice answers right.
        int right = 0;
        for (int i = 0; i < 4; ++i)
            right += answerChoice(true) == choice(i);
        QCOMPARE(right, 1);
        // Every character on the card and in the choices can be seen.
        for (int n = 1; n <= 5; ++n)
            for (QChar c : text(n)->caption())
                QVERIFY2(seen(c, text(n)->font()), qPrintable(QString::number(c.unicode(), 16)));
        if (learner == "none") {
            QVERIFY(f.env.clock.advanceUntil([] { return !Form3->Timer2->enabled(); }, 7000, 50));
            QVERIFY(!Form3->Panel5->isEnabled());
        } else {
            click(answerChoice(learner == "right"));
        }
        QVERIFY(!Form3->Timer2->enabled());
        QVERIFY(Form4->isVisible());
    }
    QVERIFY(f.waitResult(5000));
    const bool right = learner == "right";
    QCOMPARE(Form3->Label20->text(), item == 15 ? QString("句群挑一") : QString(names[item - 7]));
    QCOMPARE(Form3->Label21->text(), right ? QString("7分") : QString("0分"));
    QCOMPARE(Form3->Label22->text(), QString("达标: 分数达到7分为满分,(每题1分)"));
    QCOMPARE(ItemResult[item - 1].score, right ? 7.0f : 0.0f);
    QCOMPARE(ItemResult[item - 1].isok, right ? 7 : 0);
    QCOMPARE(ItemResult[item - 1].iserr, right ? 0 : 7);
    QCOMPARE(ItemResult[item - 1].passed, right ? 1 : 0);
    QCOMPARE(Form3->ButtonGroup1->picture(item), right ? 1 : 0);
    const QVariantList row = f.stored(0, item);
    QCOMPARE(row.value(0).toDouble(), right ? 7.0 : 0.0);
    QCOMPARE(row.value(1).toInt(), right ? 7 : 0);
    QCOMPARE(f.effects("right"), right ? 7 : 0);
    QCOMPARE(f.effects("err"), right ? 0 : 7);
    QCOMPARE(f.results, 1);
}

// Items 7-10: the countdown stands at the full time while an empty card shows
// for 500 ms and the card for 500 ms; then the four lines come.
void TestFlashCards::flashTimeline()
{
    for (int item : {7, 10}) {
        ExerciseFixture f;
        f.start(item, 1);
        QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel5->isVisible(); }, 6000, 10));
        QVERIFY(Form3->Panel7->isVisible());
        QCOMPARE(Form3->Panel7->Tag, 6);
        QVERIFY(!Form3->Timer2->enabled());
        // Panel5 fills the space between the two bars.
        QCOMPARE(Form3->Panel5->geometry(), QRect(0, 41, Form3->width(), Form3->height() - 82));
        QVERIFY(text(1)->isVisible());
        QVERIFY(text(1)->caption().isEmpty());
        QCOMPARE(text(1)->height(), 79);
        QCOMPARE(text(1)->width(), Form3->Panel5->width() + 15);
        f.env.clock.advance(480);
        QVERIFY(text(1)->caption().isEmpty());
        f.env.clock.advance(40);
        const QString card = text(1)->caption();
        QCOMPARE(card.size(), 7);
        const QString set = item == 7 ? DigitSet : MixedSet;
        for (QChar c : card)
            QVERIFY(set.contains(c));
        QVERIFY(!choice(0)->isVisible());
        QCOMPARE(Form3->Panel7->Tag, 6); // still
        f.env.clock.advance(460);
        QVERIFY(text(1)->isVisible());
        QVERIFY(!Form3->Timer2->enabled());
        QVERIFY(f.env.clock.advanceUntil(choicesOpen, 40, 5));
        QVERIFY(!text(1)->isVisible());
        const int tops[] = {15, 100, 186, 271};
        int same = 0;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(choice(i)->geometry(), QRect(0, tops[i], Form3->Panel5->width() + 15, 79));
            same += choice(i)->caption() == card;
            QVERIFY(differences(card, choice(i)->caption()) <= 2);
        }
        QCOMPARE(same, 1);
        f.env.clock.advance(1000);
        QCOMPARE(Form3->Panel7->Tag, 5);
    }
}

// Item 15: an empty card for 1000 ms, the phrase for 1000 ms, then the four
// characters with the question in the top bar, which only now shows.
void TestFlashCards::phraseTimeline()
{
    ExerciseFixture f;
    f.start(15, 1);
    QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel5->isVisible(); }, 6000, 10));
    QVERIFY(Form3->Panel7->isHidden());
    QVERIFY(Form3->Panel7->caption().isEmpty());
    QCOMPARE(Form3->Panel5->geometry(), QRect(0, 0, Form3->width(), Form3->height() - 41));
    f.env.clock.advance(980);
    QVERIFY(text(1)->caption().isEmpty());
    f.env.clock.advance(40);
    const QString phrase = text(1)->caption();
    QVERIFY(PhraseList().contains(phrase));
    QVERIFY(Form3->Panel7->isHidden());
    f.env.clock.advance(960);
    QVERIFY(!choice(0)->isVisible());
    QVERIFY(f.env.clock.advanceUntil(choicesOpen, 40, 5));
    QVERIFY(Form3->Panel7->isVisible());
    QCOMPARE(Form3->Panel7->Tag, 6);
    QCOMPARE(Form3->Panel5->y(), 41);
    const QString question = Form3->Panel7->caption();
    QVERIFY(question.startsWith("词语中第"));
    QVERIFY(question.endsWith("个字是什么，请选择！"));
    const int n = question.at(4).digitValue();
    QSet<QString> shown;
    for (int i = 0; i < 4; ++i)
        shown << choice(i)->caption();
    QCOMPARE(shown.size(), 4);
    QVERIFY(shown.contains(phrase.mid(n - 1, 1)));
}

// In a phrase with a repeated character the question names its first
// position; the answer is read back from the top bar and the card.
void TestFlashCards::phraseAnswerReadsFirstPosition()
{
    ExerciseFixture f;
    f.start(15, 1);
    const struct {
        int position;
        int clicked;
        bool right;
    } cases[] = {{4, 0, true}, {5, 1, true}, {5, 0, false}, {9, 3, true}};
    for (const auto &c : cases) {
        QVERIFY(f.env.clock.advanceUntil(choicesOpen, 20000, 50));
        text(1)->setCaption("我和你什么仇什么冤");
        Form3->Panel7->setCaption(PhraseQuestionText(c.position));
        const char *chars[] = {"什", "么", "仇", "冤"};
        for (int i = 0; i < 4; ++i)
            choice(i)->setCaption(QString::fromUtf8(chars[i]));
        const int before = f.effects("right");
        click(choice(c.clicked));
        QCOMPARE(f.effects("right") - before, c.right ? 1 : 0);
    }
}

void TestFlashCards::markStandsOverClickedLine()
{
    ExerciseFixture f;
    f.start(9, 1);
    QVERIFY(f.env.clock.advanceUntil(choicesOpen, 20000, 50));
    CardText *third = choice(2);
    click(third);
    QVERIFY(Form4->isVisible());
    const int x0 = (third->width() - Form4->width()) / 2;
    const int y0 = 41 + 186 - 20;
    QCOMPARE(Form4->pos(), Form3->mapToGlobal(QPoint(x0 + 20, y0 + 20)));

    // A time-out shows its mark below the card's place.
    QVERIFY(f.env.clock.advanceUntil(choicesOpen, 5000, 50));
    QVERIFY(f.env.clock.advanceUntil([] { return Form4->isVisible(); }, 7000, 50));
    const QPoint centred = Form3->CentredMarkPoint(Form3->Panel5);
    QCOMPARE(Form4->pos(), Form3->mapToGlobal(QPoint(centred.x() + 20, 41 + 2 * 79 + 100 + 20)));
}

void TestFlashCards::hoverColours()
{
    ExerciseFixture f;
    f.start(8, 1);
    QVERIFY(f.env.clock.advanceUntil(choicesOpen, 20000, 50));
    const QColor window = QPalette().color(QPalette::Base);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(choice(i)->background(), window);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(choice(1), &enter);
    QCOMPARE(choice(1)->background(), QColor(255, 255, 0));
    QCOMPARE(choice(0)->background(), window);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(choice(1), &leave);
    QCOMPARE(choice(1)->background(), window);
}

// After the answer time has run out the question is already counted wrong;
// a click on a choice during the time-out's mark changes nothing.
void TestFlashCards::clickAfterTimeOutIgnored()
{
    ExerciseFixture f;
    f.start(7, 1);
    QVERIFY(f.env.clock.advanceUntil(choicesOpen, 20000, 50));
    QVERIFY(f.env.clock.advanceUntil([] { return Form3->Panel7->Tag == 0; }, 7000, 50));
    QCOMPARE(f.effects("err"), 1);
    Form3->Item(7)->AnswerClick(answerChoice(true));
    click(answerChoice(true));
    f.env.clock.advance(1100);
    QCOMPARE(f.effects("right"), 0);
    QCOMPARE(Form3->WrongCount, 1);
    QCOMPARE(Form3->RightCount, 0);
    QCOMPARE(Form3->QuestionNo, 1);
}

void TestFlashCards::closingDuringFlash()
{
    ExerciseFixture f;
    f.start(10, 1);
    QVERIFY(f.env.clock.advanceUntil([] { return !text(1)->caption().isEmpty(); }, 7000, 10));
    Form3->SpeedButton1->click();
    f.env.clock.advance(30000);
    QVERIFY(!choice(0)->isVisible());
    QVERIFY(!Form3->Timer2->enabled());
    QVERIFY(f.env.sound.events.isEmpty());
    QCOMPARE(f.results, 0);
    QVERIFY(f.env.clock.idle());
}

QTEST_MAIN(TestFlashCards)
#include "test_flashcards.moc"
