// coursewaretool on small courseware folders: the checks of the sources, the
// figures it reports and the drawing of the right letters.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "courseware/toolrun.h"

#include <utility>

namespace {

using namespace toolrun;


// Kinds of question by one letter each: M 主旨, I 推断, S 顺序, W 词义, D 细节,
// A 态度, X a kind the tool does not know, - no "T: " line.
const QString kAllKinds = QStringLiteral("MIISWDDDAD");

QString kindName(QChar c)
{
    switch (c.unicode()) {
    case 'M': return QStringLiteral("主旨");
    case 'I': return QStringLiteral("推断");
    case 'S': return QStringLiteral("顺序");
    case 'W': return QStringLiteral("词义");
    case 'D': return QStringLiteral("细节");
    case 'A': return QStringLiteral("态度");
    case 'X': return QStringLiteral("总结");
    default: return QString();
    }
}

// S = 600 + 100 x (lesson - 1); the band of an edition in tenths of S.
int speedOf(int lesson) { return 600 + 100 * (lesson - 1); }
const int kLowTenths[3] = {4, 6, 7};
const int kHighTenths[3] = {7, 9, 10};

// One generated text. Lines: 1-4 header, 5 [text], 6 the paragraph,
// 7 [questions], question n at 8 + 7 (n - 1) with its "=: " line at +5 and its
// "T: " line (when it has one) at +6.
struct Spec {
    int edition = 2;
    int lesson = 1;
    int number = 1;
    int chars = 0;                   // 0: the middle of the band
    QString letters = "AABCDDBCAB";  // the right letter of each question
    QString kinds = kAllKinds;
    int longest = 0; // the right option strictly the longest in the first `longest` questions
    int tied = 0;    // and as long as the longest wrong option in the next `tied`
};

QString makeText(const Spec &s)
{
    const int chars = s.chars > 0 ? s.chars
                                  : (kLowTenths[s.edition] + kHighTenths[s.edition]) * speedOf(s.lesson) / 20;
    const QString title = QStringLiteral("第%1版第%2课第%3篇").arg(s.edition).arg(s.lesson).arg(s.number);
    QString body = QStringLiteral("这是%1的开头。").arg(title);
    body += QString(chars - body.size(), QChar(u'文'));
    QString t = QStringLiteral("edition: %1\nlesson: %2\ntitle: %3\nauthor:\n[text]\n%4%5\n[questions]\n")
                    .arg(s.edition).arg(s.lesson).arg(title, kIndent, body);
    static const QString names[4] = {"选项甲", "选项乙", "选项丙", "选项丁"};
    for (int i = 0; i < 10; ++i) {
        const int right = s.letters.at(i).unicode() - u'A';
        t += QStringLiteral("Q: 第%1题问的是什么？\n").arg(i + 1);
        for (int k = 0; k < 4; ++k) {
            QString o = names[k];
            if ((i < s.longest + s.tied && k == right) || (i >= s.longest && i < s.longest + s.tied && k == (right + 1) % 4))
                o += QStringLiteral("长");
            t += QChar(u'A' + k) + QStringLiteral(".") + o + "\n";
        }
        t += QStringLiteral("=: %1\n").arg(s.letters.at(i));
        if (s.kinds.at(i) != u'-')
            t += QStringLiteral("T: %1\n").arg(kindName(s.kinds.at(i)));
    }
    return t;
}

void writeSpec(const QString &dir, const Spec &s)
{
    const QString ed = QStringLiteral("%1/ed%2").arg(dir).arg(s.edition);
    QDir().mkpath(ed);
    writeText(QStringLiteral("%1/l%2-%3.txt").arg(ed).arg(s.lesson, 2, 10, QChar('0')).arg(s.number, 2, 10, QChar('0')),
              makeText(s));
}

// Right letters of ten questions with 0-4 pairs of the same letter in a row,
// each starting with A.
const char *const kRepeatPatterns[5] = {"ABCDABCDAB", "AABCDABCDA", "AABCDDBCAB", "AABBCDDBCA", "AABBCCDDBA"};

// `pattern` with every letter moved on by `shift` (A to B and so on, D to A).
QString rotated(const QString &pattern, int shift)
{
    QString r;
    for (QChar c : pattern)
        r += QChar(u'A' + (c.unicode() - u'A' + shift) % 4);
    return r;
}

// Changes to a complete set of the three editions (14 texts a lesson in edition 2,
// 4 in editions 0 and 1) that meets every rule as it stands.
struct SetChanges {
    int ed2Lesson5 = 14;  // texts of edition 2 in lesson 5
    int ed1Lesson20 = 4;  // texts of edition 1 in lesson 20
    int ed0Repeats = 160; // pairs of consecutive questions of edition 0 with the same right letter (of 720)
    int ed0FirstA = 20;   // texts of edition 0 with A right in their first question (of 80)
    int ed0Longest = 0;   // questions of edition 0 whose right option is strictly the longest (of 800)
};

void writeCompleteSet(const QString &dir, const SetChanges &c)
{
    for (int e = 0; e <= 2; ++e) {
        int index = 0; // of the text within its edition
        for (int lesson = 1; lesson <= 20; ++lesson) {
            int count = e == 2 ? 14 : 4;
            if (e == 2 && lesson == 5)
                count = c.ed2Lesson5;
            if (e == 1 && lesson == 20)
                count = c.ed1Lesson20;
            for (int n = 1; n <= count; ++n, ++index) {
                Spec s;
                s.edition = e;
                s.lesson = lesson;
                s.number = n;
                if (e == 0) {
                    // Spread the repeats and the longest right options over the 80 texts.
                    const int repeats = c.ed0Repeats / 80 + (index < c.ed0Repeats % 80 ? 1 : 0);
                    s.longest = c.ed0Longest / 80 + (index < c.ed0Longest % 80 ? 1 : 0);
                    const int shift = index < c.ed0FirstA ? 0 : 1 + (index - c.ed0FirstA) % 3;
                    s.letters = rotated(kRepeatPatterns[repeats], shift);
                } else {
                    s.letters = rotated(kRepeatPatterns[2], index % 4);
                }
                writeSpec(dir, s);
            }
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(SetChanges)

class TestCoursewareTool : public QObject {
    Q_OBJECT
private slots:
    void goodSourcesPass();
    void completeNeedsWholeEditions();
    void brokenSources_data();
    void brokenSources();
    void textRules_data();
    void textRules();
    void editionRules_data();
    void editionRules();
    void statsListsEveryText();
    void shuffleMovesOnlyOptions();
    void shuffleIsUniform();
    void shuffleRefusesBrokenFiles();
};

void TestCoursewareTool::goodSourcesPass()
{
    const Run r = tool({"check", fixtures() + "/good"});
    QCOMPARE(r.code, 0);
    // Only notes about editions that are short of texts: no file:line problem.
    QVERIFY2(!r.out.contains(".txt"), qPrintable(r.out));
    QVERIFY(r.out.contains("ed1: edition 1 has no texts yet"));
}

void TestCoursewareTool::completeNeedsWholeEditions()
{
    const Run r = tool({"check", fixtures() + "/good", "--complete"});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains("ed2: lesson 1 has 1 text; edition 2 needs exactly 14 in every lesson"), qPrintable(r.out));
    QVERIFY(r.out.contains("ed2: lesson 3 has 0 texts; edition 2 needs exactly 14 in every lesson"));
    QVERIFY(r.out.contains("ed0: lesson 20 has 0 texts; edition 0 needs at least 4 in every lesson"));
    QVERIFY(r.out.contains("ed1: edition 1 has no texts yet"));
    QVERIFY(!r.out.contains(".txt"));
}

void TestCoursewareTool::brokenSources_data()
{
    QTest::addColumn<QString>("file");    // file of the good fixture to change
    QTest::addColumn<QString>("pattern"); // regular expression, first match replaced ("*" first: every match)
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected"); // "name:line: message part"

    // Lines of ed2/l01-01.txt: 1-4 header, 5 [text], 6-9 paragraphs, 10 [questions],
    // question n at 11 + 7 (n - 1), its options below it, its answer at +5, its kind at +6.
    const QString f = "ed2/l01-01.txt";
    QTest::newRow("answer letter E") << f << "=: C" << "=: E" << "l01-01.txt:16: the right answer must be one letter A-D";
    QTest::newRow("answer missing") << f << "=: C\n" << "=: \n" << "l01-01.txt:16: the right answer must be one letter A-D";
    QTest::newRow("comma in option") << f << "A.木桌竹椅" << "A.木桌,竹椅" << "l01-01.txt:19: option A holds an ASCII comma";
    QTest::newRow("repeated option") << f << "B.石桌石凳" << "B.木桌竹椅" << "l01-01.txt:20: option B repeats";
    QTest::newRow("empty option") << f << "C.玻璃桌皮椅" << "C." << "l01-01.txt:21: empty option C";
    QTest::newRow("long option") << f << "D.长条板凳" << "D.一二三四五六七八九十一二三四五六七八九" << "l01-01.txt:22: option D longer than 18";
    QTest::newRow("long question") << f << "Q: 文中的老茶馆主要在什么地方？" << "Q: " + QString(41, QChar(u'问')) << "l01-01.txt:11: question longer than 40";
    QTest::newRow("nine questions") << f << "Q: 这篇文章主要写的是什么？[^\n]*\n(.*\n){6}" << "" << "l01-01.txt: 9 questions; every text needs 10";
    QTest::newRow("block of five lines") << f << "D.长条板凳\n" << "" << "l01-01.txt:22: expected \"D.\"";
    QTest::newRow("eleven questions") << f << "\\z" << "Q: 多出的问题？\nA.甲\nB.乙\nC.丙\nD.丁\n=: A\nT: 细节\n" << "l01-01.txt: 11 questions";
    QTest::newRow("unknown kind") << f << "T: 主旨" << "T: 总结" << "l01-01.txt:80: unknown question kind \"总结\"";
    QTest::newRow("missing indent") << f << "　　在许多" << "在许多" << "l01-01.txt:6: paragraph must start with exactly two ideographic spaces";
    QTest::newRow("three spaces") << f << "　　在许多" << "　　　在许多" << "l01-01.txt:6: paragraph must start";
    QTest::newRow("blank line in text") << f << "\n　　老茶馆" << "\n\n　　老茶馆" << "l01-01.txt:7: blank line in the text";
    QTest::newRow("text too short") << f << "\n　　老茶馆(.*\n)+\\[questions\\]" << "\n[questions]" << "l01-01.txt:6: text has";
    QTest::newRow("text too long") << f << "\\[questions\\]" << "　　" + QString(500, QChar(u'长')) + "\n[questions]" << "l01-01.txt:6: text has";
    QTest::newRow("same letter throughout") << f << "*=: [A-D]" << "=: A" << "l01-01.txt: the right answer is A for every question";
    QTest::newRow("long title") << f << "title: .*" << "title: " + QString(19, QChar(u'题')) << "l01-01.txt:3: title longer than 18";
    QTest::newRow("empty title") << f << "title: .*" << "title:" << "l01-01.txt:3: empty title";
    QTest::newRow("title used in the edition") << "ed2/l02-01.txt" << "title: .*" << "title: 茶馆里的慢时光" << "ed2/l02-01.txt:3: title \"茶馆里的慢时光\" already used by ed2/l01-01.txt";
    QTest::newRow("title used in another edition") << "ed2/l02-01.txt" << "title: .*" << "title: 窗台上的豆芽" << "ed2/l02-01.txt:3: title \"窗台上的豆芽\" already used by ed0/l01-01.txt";
    // The same first sentence, white space aside, though the text goes on otherwise.
    QTest::newRow("opening used before") << "ed2/l02-01.txt" << "　　菜市场东门外的拐角处，有一间不到六平方米的修鞋铺。"
        << "　　在许多南方城市的 老街上，至今还能找到几家老茶馆。周师傅的修鞋铺就开在其中一条老街的拐角处。"
        << "ed2/l02-01.txt:6: opening sentence \"在许多南方城市的老街上，至今还能找到几家老茶馆。\" already used by ed2/l01-01.txt";
    QTest::newRow("edition not the folder's") << f << "edition: 2" << "edition: 1" << "l01-01.txt:1: edition 1 does not agree with the folder ed2";
    QTest::newRow("edition out of range") << f << "edition: 2" << "edition: 5" << "l01-01.txt:1: edition must be 0, 1 or 2";
    QTest::newRow("lesson not the file name's") << f << "lesson: 1" << "lesson: 3" << "l01-01.txt:2: lesson 3 does not agree with the file name";
    QTest::newRow("header key misspelt") << f << "author:" << "writer:" << "l01-01.txt:4: expected the header line \"author:\"";
    QTest::newRow("no text section") << f << "\\[text\\]" << "[txt]" << "l01-01.txt:5: expected the line [text]";
    QTest::newRow("no questions section") << f << "\\[questions\\]" << "[quiz]" << "missing the line [questions]";
    QTest::newRow("bad file name") << "ed2/l02-01.txt>ed2/l2-01.txt" << "x^" << "" << "l2-01.txt: file name must be lLL-NN.txt";
    QTest::newRow("file number not the lesson's") << "ed2/l02-01.txt>ed2/l03-01.txt" << "x^" << "" << "l03-01.txt:2: lesson 2 does not agree with the file name";
    QTest::newRow("not UTF-8") << f << "茶馆里的慢时光" << QString::fromLatin1("\xff\xfe") << "l01-01.txt: not valid UTF-8";
}

void TestCoursewareTool::brokenSources()
{
    QFETCH(QString, file);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    copyGood(dir.path());
    const QStringList names = file.split('>');
    const QString path = dir.filePath(names.first());
    if (names.size() == 2)
        QVERIFY(QFile::rename(path, dir.filePath(names.last())));
    else if (replacement == QString::fromLatin1("\xff\xfe")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("\xff\xfe");
    } else {
        const QString before = readText(path);
        const bool every = pattern.startsWith('*');
        const QRegularExpression re(every ? pattern.mid(1) : pattern);
        const auto m = re.match(before);
        QVERIFY2(m.hasMatch(), "the fixture does not hold the pattern");
        QString changed = before;
        if (every)
            changed.replace(re, replacement);
        else
            changed.replace(m.capturedStart(), m.capturedLength(), m.captured(0).replace(re, replacement));
        writeText(path, changed);
    }
    const Run r = tool({"check", dir.path()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(expected), qPrintable(r.out));
}

void TestCoursewareTool::textRules_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("chars"); // 0: the middle of the band
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("tied");
    QTest::addColumn<QString>("expected"); // empty: the text passes

    // Length bands from S = 600 + 100 x (lesson - 1), both ends included.
    QTest::newRow("ed2 l1 at 0.7 S") << 2 << 1 << 420 << kAllKinds << 0 << 0 << "";
    QTest::newRow("ed2 l1 below") << 2 << 1 << 419 << kAllKinds << 0 << 0
        << "l01-01.txt:6: text has 419 characters (0.70 x S); lesson 1 of edition 2 wants 420-600 (0.7-1.0 x S, S = 600)";
    QTest::newRow("ed2 l1 at 1.0 S") << 2 << 1 << 600 << kAllKinds << 0 << 0 << "";
    QTest::newRow("ed2 l1 above") << 2 << 1 << 601 << kAllKinds << 0 << 0 << "l01-01.txt:6: text has 601 characters";
    QTest::newRow("ed1 l10 at 0.6 S") << 1 << 10 << 900 << kAllKinds << 0 << 0 << "";
    QTest::newRow("ed1 l10 below") << 1 << 10 << 899 << kAllKinds << 0 << 0
        << "l10-01.txt:6: text has 899 characters (0.60 x S); lesson 10 of edition 1 wants 900-1350 (0.6-0.9 x S, S = 1500)";
    QTest::newRow("ed1 l10 at 0.9 S") << 1 << 10 << 1350 << kAllKinds << 0 << 0 << "";
    QTest::newRow("ed1 l10 above") << 1 << 10 << 1351 << kAllKinds << 0 << 0 << "l10-01.txt:6: text has 1351 characters";
    QTest::newRow("ed0 l20 at 0.4 S") << 0 << 20 << 1000 << kAllKinds << 0 << 0 << "";
    QTest::newRow("ed0 l20 below") << 0 << 20 << 999 << kAllKinds << 0 << 0
        << "l20-01.txt:6: text has 999 characters (0.40 x S); lesson 20 of edition 0 wants 1000-1750 (0.4-0.7 x S, S = 2500)";
    QTest::newRow("ed0 l20 at 0.7 S") << 0 << 20 << 1750 << kAllKinds << 0 << 0 << "";
    QTest::newRow("ed0 l20 above") << 0 << 20 << 1751 << kAllKinds << 0 << 0 << "l20-01.txt:6: text has 1751 characters";

    // Kinds: at least one 主旨, two 推断, one 顺序, one 词义.
    QTest::newRow("least of each kind") << 2 << 1 << 0 << "MIISWAAAAA" << 0 << 0 << "";
    QTest::newRow("no main idea") << 2 << 1 << 0 << "DIISWDDDAD" << 0 << 0 << "l01-01.txt: too few questions of a kind: 主旨 0 of 1 (";
    QTest::newRow("one inference") << 2 << 1 << 0 << "MDISWDDDAD" << 0 << 0 << "l01-01.txt: too few questions of a kind: 推断 1 of 2 (";
    QTest::newRow("no sequence, no word") << 2 << 1 << 0 << "MIIDDDDDAD" << 0 << 0 << "l01-01.txt: too few questions of a kind: 顺序 0 of 1, 词义 0 of 1 (";
    QTest::newRow("one kind missing") << 2 << 1 << 0 << "MIISW-DDAD" << 0 << 0 << "l01-01.txt:48: question 6 has no \"T: \" line after its \"=: \" line";
    QTest::newRow("no kinds") << 2 << 1 << 0 << "----------" << 0 << 0 << "l01-01.txt:8: no question has a \"T: \" line";
    QTest::newRow("unknown kind") << 2 << 1 << 0 << "MIISWXDDAD" << 0 << 0 << "l01-01.txt:49: unknown question kind \"总结\"";

    // The right option strictly the longest in at most 3 of 10; a tie is no longest.
    QTest::newRow("longest in 3") << 2 << 1 << 0 << kAllKinds << 3 << 0 << "";
    QTest::newRow("longest in 4") << 2 << 1 << 0 << kAllKinds << 4 << 0
        << "l01-01.txt: the right option is strictly the longest in 4 of 10 questions, at most 3: questions 1 (line 8), 2 (line 15), 3 (line 22), 4 (line 29)";
    QTest::newRow("longest in 3, tied in 7") << 2 << 1 << 0 << kAllKinds << 3 << 7 << "";
}

void TestCoursewareTool::textRules()
{
    QFETCH(int, edition);
    QFETCH(int, lesson);
    QFETCH(int, chars);
    QFETCH(QString, kinds);
    QFETCH(int, longest);
    QFETCH(int, tied);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    Spec s;
    s.edition = edition;
    s.lesson = lesson;
    s.chars = chars;
    s.kinds = kinds;
    s.longest = longest;
    s.tied = tied;
    writeSpec(dir.path(), s);
    const Run r = tool({"check", dir.path()});
    if (expected.isEmpty()) {
        QCOMPARE(r.code, 0);
        QVERIFY2(!r.out.contains(".txt"), qPrintable(r.out));
    } else {
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains(expected), qPrintable(r.out));
    }
}

void TestCoursewareTool::editionRules_data()
{
    QTest::addColumn<SetChanges>("changes");
    QTest::addColumn<QStringList>("expected"); // empty: the set passes --complete without a word
    QTest::addColumn<QString>("absent");       // a fault that must not be reported

    auto row = [](const char *name, const SetChanges &c, const QStringList &expected, const QString &absent = {}) {
        QTest::newRow(name) << c << expected << absent;
    };
    SetChanges c;
    row("complete set", c, {});

    // Texts per lesson: exactly 14 in edition 2, at least 4 in editions 0 and 1.
    c = {};
    c.ed2Lesson5 = 13;
    row("edition 2 lesson short", c, {"ed2: lesson 5 has 13 texts; edition 2 needs exactly 14 in every lesson"});
    c.ed2Lesson5 = 15;
    row("edition 2 lesson over", c, {"ed2: lesson 5 has 15 texts; edition 2 needs exactly 14 in every lesson"});
    c = {};
    c.ed1Lesson20 = 5;
    row("edition 1 lesson over the least", c, {});
    c.ed1Lesson20 = 3;
    row("edition 1 lesson short", c, {"ed1: lesson 20 has 3 texts; edition 1 needs at least 4 in every lesson"});

    // The same right letter twice in a row in 15-35% of the 720 pairs of edition 0: 108-252.
    c = {};
    c.ed0Repeats = 108;
    row("repeats at 15%", c, {});
    c.ed0Repeats = 107;
    row("repeats below 15%", c, {"ed0: the same right letter twice in a row in 107 of 720 pairs of consecutive questions (14.9%), wanted 15-35%"});
    c.ed0Repeats = 0;
    row("letters balanced by hand", c, {"ed0: the same right letter twice in a row in 0 of 720 pairs"});
    c.ed0Repeats = 252;
    row("repeats at 35%", c, {});
    c.ed0Repeats = 253;
    row("repeats above 35%", c, {"ed0: the same right letter twice in a row in 253 of 720 pairs of consecutive questions (35.1%)"});

    // One letter right first in at most 35% of the 80 texts: 28.
    c = {};
    c.ed0FirstA = 28;
    row("first letter at 35%", c, {});
    c.ed0FirstA = 29;
    row("first letter above 35%", c, {"ed0: A is right in the first question of 29 of 80 texts"});

    // The right option strictly the longest in at most 35% of the 800 questions: 280.
    c = {};
    c.ed0Longest = 240;
    row("longest in 3 of every 10", c, {});
    c.ed0Longest = 280;
    row("longest at 35%", c, {"ed0/l01-01.txt: the right option is strictly the longest in 4 of 10 questions"},
        "ed0: the right option is strictly the longest");
    c.ed0Longest = 281;
    row("longest above 35%", c, {"ed0: the right option is strictly the longest in 281 of 800 questions"});
}

void TestCoursewareTool::editionRules()
{
    QFETCH(SetChanges, changes);
    QFETCH(QStringList, expected);
    QFETCH(QString, absent);

    QTemporaryDir dir;
    writeCompleteSet(dir.path(), changes);
    const Run r = tool({"check", dir.path(), "--complete"});
    if (expected.isEmpty()) {
        QVERIFY2(r.code == 0 && r.out.isEmpty(), qPrintable(r.out));
        return;
    }
    QCOMPARE(r.code, 1);
    for (const QString &e : expected)
        QVERIFY2(r.out.contains(dir.path() + "/" + e), qPrintable(r.out));
    if (!absent.isEmpty())
        QVERIFY2(!r.out.contains(absent), qPrintable(r.out));

    // Without --complete the rules over an edition are notes only.
    const Run notes = tool({"check", dir.path()});
    const bool textFaults = notes.out.contains(".txt");
    QCOMPARE(notes.code, textFaults ? 1 : 0);
    for (const QString &e : expected)
        QVERIFY(notes.out.contains(dir.path() + "/" + e));
}

void TestCoursewareTool::statsListsEveryText()
{
    const Run r = tool({"stats", fixtures() + "/good"});
    QCOMPARE(r.code, 0);
    // 439 characters of 600 (lesson 1); one right option the longest (question 3).
    QVERIFY2(r.out.contains(QRegularExpression("\\bed2/l01-01\\.txt +439 +0\\.73 +420-600 +1/10 +主旨1 推断2 顺序1 词义1 细节5\n")),
             qPrintable(r.out));
    QVERIFY(r.out.contains(QRegularExpression("\\bed0/l01-01\\.txt +\\d+ +0\\.\\d\\d +240-420 ")));
    QVERIFY(r.out.contains("ed2: 2 texts; per lesson 1-20: 1 1 0 0"));
    QVERIFY(r.out.contains("right option strictly the longest: 1 of 20 questions (5.0%"));
    // Letters C A D A B A B B B A and A B C B A C B A A A: 4 pairs of 18 alike.
    QVERIFY(r.out.contains("same right letter twice in a row: 4 of 18 pairs (22.2%"));
    QVERIFY(r.out.contains("right in the first question: A 1, B 0, C 1, D 0 of 2 texts"));
}

namespace {

// The options and the right option of every question block of a file; every
// other line as it stands.
struct Blocks {
    QList<QStringList> options;
    QStringList right;
    QStringList letters;
    QStringList otherLines;
};

Blocks blocksOf(const QByteArray &bytes)
{
    Blocks b;
    const QStringList lines = QString::fromUtf8(bytes).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        if (l.startsWith("Q: ") && i + 5 < lines.size()) {
            b.otherLines << l;
            QStringList o;
            for (int k = 1; k <= 4; ++k) {
                QString line = lines.at(i + k);
                if (line.endsWith('\r'))
                    line.chop(1);
                b.otherLines << line.left(2) + (lines.at(i + k).endsWith('\r') ? "\r" : ""); // "A." .. "D."
                o << line.mid(2);
            }
            const QString letter = lines.at(i + 5).mid(3).trimmed();
            b.options << o;
            b.letters << letter;
            b.right << o.at(letter.at(0).unicode() - u'A');
            b.otherLines << lines.at(i + 5).left(3) + (lines.at(i + 5).endsWith('\r') ? "\r" : "");
            i += 5;
        } else {
            b.otherLines << l;
        }
    }
    return b;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestCoursewareTool::shuffleMovesOnlyOptions()
{
    // A fixture with blank lines between its blocks, and the same with CR LF in a
    // writer's folder of drafts.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("ed2");
    QDir(dir.path()).mkpath("drafts");
    const QByteArray lf = readBytes(fixtures() + "/good/ed2/l02-01.txt");
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    const QString a = dir.filePath("ed2/l02-01.txt"), b = dir.filePath("drafts/l02-01.txt");
    for (const auto &[path, bytes] : {std::pair{a, lf}, std::pair{b, crlf}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const Run r = tool({"shuffle", "--seed", "11", a, b});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("shuffled 20 questions in 2 files (seed 11)"), qPrintable(r.out));

    int moved = 0;
    for (const auto &[path, before] : {std::pair{a, lf}, std::pair{b, crlf}}) {
        const QByteArray after = readBytes(path);
        QCOMPARE(after.size(), before.size());
        const Blocks x = blocksOf(before), y = blocksOf(after);
        QCOMPARE(y.otherLines, x.otherLines); // header, text, questions, kinds, blank lines, line ends
        QCOMPARE(y.right, x.right);           // the right option moved with its letter
        QCOMPARE(y.options.size(), 10);
        for (int i = 0; i < x.options.size(); ++i) {
            QStringList p = x.options.at(i), q = y.options.at(i);
            moved += p != q;
            p.sort();
            q.sort();
            QCOMPARE(q, p);
        }
    }
    QVERIFY(moved > 0);

    // The same seed gives the same order.
    QTemporaryDir again;
    QDir(again.path()).mkpath("ed2");
    QVERIFY(QFile::copy(fixtures() + "/good/ed2/l02-01.txt", again.filePath("ed2/l02-01.txt")));
    QCOMPARE(tool({"shuffle", "--seed", "11", again.filePath("ed2/l02-01.txt")}).code, 0);
    QCOMPARE(readBytes(again.filePath("ed2/l02-01.txt")), readBytes(a));
}

void TestCoursewareTool::shuffleIsUniform()
{
    // 48 texts whose right option is always A, and which option lands where.
    QTemporaryDir dir;
    QStringList files;
    for (int n = 1; n <= 48; ++n) {
        Spec s;
        s.number = n;
        s.letters = "AAAAAAAAAA";
        writeSpec(dir.path(), s);
        files << dir.filePath(QStringLiteral("ed2/l01-%1.txt").arg(n, 2, 10, QChar('0')));
    }
    QCOMPARE(tool(QStringList{"shuffle", "--seed", "2024"} + files).code, 0);
    int placed[4][4] = {}; // option A-D of the source at place A-D
    int pairs = 0, repeats = 0;
    static const QString names[4] = {"选项甲", "选项乙", "选项丙", "选项丁"};
    for (const QString &f : files) {
        const Blocks b = blocksOf(readBytes(f));
        for (int i = 0; i < b.options.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                const int from = int(std::find(names, names + 4, b.options.at(i).at(k)) - names);
                QVERIFY(from < 4);
                ++placed[from][k];
            }
            QCOMPARE(b.right.at(i), names[0]);
            if (i > 0) {
                ++pairs;
                repeats += b.letters.at(i) == b.letters.at(i - 1);
            }
        }
    }
    // 480 questions: each option at each place about 120 times (standard deviation about 9.5).
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to)
            QVERIFY2(placed[from][to] >= 80 && placed[from][to] <= 160,
                     qPrintable(QString("option %1 at %2: %3").arg(from).arg(to).arg(placed[from][to])));
    // Letters drawn at random repeat in about a quarter of the pairs.
    QVERIFY2(repeats * 100 >= 15 * pairs && repeats * 100 <= 35 * pairs, qPrintable(QString::number(repeats)));
}

void TestCoursewareTool::shuffleRefusesBrokenFiles()
{
    QTemporaryDir dir;
    copyGood(dir.path());
    const QString good = dir.filePath("ed2/l01-01.txt"), broken = dir.filePath("ed2/l02-01.txt");
    writeText(broken, readText(broken).replace("=: C", "=: X"));
    const QByteArray goodBefore = readBytes(good), brokenBefore = readBytes(broken);
    const Run r = tool({"shuffle", "--seed", "1", good, broken});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("l02-01.txt:32: the right answer must be one letter A-D"), qPrintable(r.err));
    QVERIFY(r.err.contains("nothing shuffled"));
    QCOMPARE(readBytes(good), goodBefore);
    QCOMPARE(readBytes(broken), brokenBefore);

    QCOMPARE(tool({"shuffle", "--seed", "x", good}).code, 2);
    QCOMPARE(tool({"shuffle", "--seed", "1"}).code, 2);
    QCOMPARE(readBytes(good), goodBefore);
}

QTEST_GUILESS_MAIN(TestCoursewareTool)
#include "test_coursewaretool.moc"
