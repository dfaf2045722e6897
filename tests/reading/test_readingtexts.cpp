// Text measurement, the step wait, and the choice of lesson texts and questions.
#include "course/model.h"
#include "platform/text.h"
#include "reading/lessontexts.h"
#include "reading/readingwindow.h"
#include "reading/textengine.h"
#include "readingfixture.h"
#include "support/testenv.h"

#include <QFontMetrics>
#include <QSet>
#include <QtTest>

using namespace readingtest;

class TestReadingTexts : public QObject {
    Q_OBJECT
private slots:
    void linesPerPage_data();
    void linesPerPage();
    void measuringFollowsTheFont();
    void wrapRows();
    void wrapRowsBreaks_data();
    void wrapRowsBreaks();
    void stepWait_data();
    void stepWait();
    void pickingOrderAndExhaustion();
    void pickingOnlyTheEdition();
    void pickingFailsLoudly();
    void questions();
};

void TestReadingTexts::linesPerPage_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("lines");
    QTest::newRow("423/85 = 4.976") << 423 << 85 << 5;
    QTest::newRow("423/86 = 4.919") << 423 << 86 << 4;
    QTest::newRow("exact multiple") << 400 << 100 << 4;
    QTest::newRow("fraction exactly 0.92") << 192 << 100 << 1;
    QTest::newRow("fraction 0.93") << 193 << 100 << 2;
    QTest::newRow("92 % of one row") << 92 << 100 << 0;
    QTest::newRow("93 % of one row") << 93 << 100 << 1;
    QTest::newRow("no height") << 0 << 85 << 0;
    QTest::newRow("no row height") << 423 << 0 << 0;
    QTest::newRow("negative row height") << 423 << -5 << 0;
}

void TestReadingTexts::linesPerPage()
{
    QFETCH(int, height);
    QFETCH(int, row);
    QFETCH(int, lines);
    QCOMPARE(LinesPerPage(height, row), lines);
}

void TestReadingTexts::measuringFollowsTheFont()
{
    const QFont font = platform::mapFont(QStringLiteral("华文中宋"), 64);
    const int one = GetTextHeight(QStringLiteral("1"), font, 812);
    const int two = GetTextHeight(QStringLiteral("1\n2"), font, 812);
    QVERIFY(one > 0);
    QCOMPARE(RowHeight(font, 812), two - one);
    QVERIFY(two - one >= 64);
    // Trailing blank lines and spaces are not measured.
    QCOMPARE(GetTextHeight(QStringLiteral("1\r\n2\r\n\r\n  \n\t"), font, 812), two);
    QCOMPARE(GetTextHeight(QString(), font, 812), 0);
    // The page count is the 0.92 rule on the measured row height.
    const int pitch = two - one;
    QCOMPARE(GetLinesPerPage(font, 812, 5 * pitch), 5);
    QCOMPARE(GetLinesPerPage(font, 812, 5 * pitch - 1), 5);
    QCOMPARE(GetLinesPerPage(font, 812, 5 * pitch - pitch / 2), 4);
    QCOMPARE(GetLinesPerPage(font, 0, 500), 0);
    // A smaller font fits more rows.
    QVERIFY(GetLinesPerPage(platform::mapFont(QStringLiteral("华文中宋"), 32), 812, 500) >
            GetLinesPerPage(font, 812, 500));
}

void TestReadingTexts::wrapRows()
{
    const QFont font = platform::mapFont(QStringLiteral("华文中宋"), 64);
    const QFontMetrics fm(font);
    QString para;
    for (int i = 0; i < 60; ++i)
        para += QChar(0x4E00 + (i * 37) % 500);
    const QStringList rows = WrapRows(para, font, 812);
    QVERIFY(rows.size() >= 4);
    QCOMPARE(rows.join(QString()), para);
    for (const QString &r : rows)
        QVERIFY2(fm.horizontalAdvance(r) <= 812, qPrintable(r));
    // Line breaks start rows; an empty line is a row; a final break adds none.
    const QStringList kept = WrapRows(QStringLiteral("一二三\r\n\r\n四五\r\n"), font, 812);
    QCOMPARE(kept, (QStringList{QStringLiteral("一二三"), QString(), QStringLiteral("四五")}));
    QVERIFY(WrapRows(QString(), font, 812).isEmpty());
}

void TestReadingTexts::wrapRowsBreaks_data()
{
    // Rows of the reading box (812 pixels, 64-pixel 华文中宋), written in a
    // short notation: X stands for as many ideographs as fit a row by their
    // advance (n), X- for n - 1, X-- for n - 2, + for one ideograph; anything
    // else stands for itself. The text and the expected rows draw the same
    // ideographs in the same order.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("five rows' worth") << "XXXXX" << QStringList{"X", "X", "X", "X", "X"};
    QTest::newRow("one more than a row") << "X+" << QStringList{"X", "+"};
    // A full stop or comma that would open the second row stays with the
    // ideograph before it, which goes down with it.
    QTest::newRow("full stop never starts a row") << "X。X--" << QStringList{"X-", "+。X--"};
    QTest::newRow("comma never starts a row") << "X，X--" << QStringList{"X-", "+，X--"};
    // An opening bracket never ends a row: it goes down with what it opens.
    QTest::newRow("opening bracket never ends a row") << "X-（X-" << QStringList{"X-", "（X-"};
    // A Latin word that does not fit what is left of a row goes down whole.
    QTest::newRow("Latin word goes down whole")
        << "X-- comprehension" << QStringList{"X-- ", "comprehension"};
}

void TestReadingTexts::wrapRowsBreaks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    const QFont font = platform::mapFont(QStringLiteral("华文中宋"), 64);
    const int n = 812 / QFontMetrics(font).horizontalAdvance(QChar(0x4E00));
    QVERIFY(n >= 4);
    int next = 0;
    auto expand = [&](const QString &p) {
        QString out;
        for (int i = 0; i < p.size(); ++i) {
            int count = 0;
            if (p.at(i) == QLatin1Char('X')) {
                count = n;
                for (; i + 1 < p.size() && p.at(i + 1) == QLatin1Char('-'); ++i)
                    --count;
            } else if (p.at(i) == QLatin1Char('+')) {
                count = 1;
            } else {
                out += p.at(i);
            }
            for (int k = 0; k < count; ++k, ++next)
                out += QChar(0x4E00 + (next * 37) % 500);
        }
        return out;
    };
    const QString para = expand(text);
    next = 0;
    QStringList expected;
    for (const QString &r : std::as_const(rows))
        expected << expand(r);
    QCOMPARE(expected.join(QString()), para);
    QCOMPARE(WrapRows(para, font, 812), expected);
}

void TestReadingTexts::stepWait_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("wait");
    // 600 characters at 600 a minute over 50 rows: 1200 ms a row, all of it a step's.
    QTest::newRow("half rows") << 600 << 600.0 << 50 << 0.5 << 600;
    QTest::newRow("one row") << 600 << 600.0 << 50 << 1.0 << 1200;
    QTest::newRow("two rows") << 600 << 600.0 << 50 << 2.0 << 2400;
    QTest::newRow("t at 40 ms: too short to wait") << 40 << 60000.0 << 1 << 1.0 << 0;
    QTest::newRow("t at 41 ms: all of it") << 41 << 60000.0 << 1 << 1.0 << 41;
    QTest::newRow("no rows") << 600 << 600.0 << 0 << 1.0 << 0;
    QTest::newRow("speed 0 takes the default") << 2200 << 0.0 << 10 << 1.0 << 6000;
    QTest::newRow("negative speed") << 2200 << -5.0 << 10 << 1.0 << 6000;
}

void TestReadingTexts::stepWait()
{
    QFETCH(int, words);
    QFETCH(double, speed);
    QFETCH(int, rows);
    QFETCH(double, factor);
    QFETCH(int, wait);
    QCOMPARE(TForm5::StepWait(words, speed, rows, factor, 40), wait);
}

void TestReadingTexts::pickingOrderAndExhaustion()
{
    testing::TestEnv env;
    CurEdition = 2;
    CurLesson = 0;
    QSet<int> lessonOne{addText(1, 2, "一甲", "文", "1"), addText(1, 2, "一乙", "文", "1"),
                        addText(1, 2, "一丙", "文", "1")};
    QSet<int> lessonTwo{addText(2, 2, "二甲", "文", "1"), addText(2, 2, "二乙", "文", "1")};
    addText(1, 1, "别版", "文", "1");      // another edition
    addText(1, 2, "说明", "文", "1", 0, 0); // not a reading text
    ResetReadIds();
    QSet<int> got;
    for (int i = 0; i < 3; ++i)
        got << PickLessionText().id;
    QCOMPARE(got, lessonOne);
    got.clear();
    for (int i = 0; i < 2; ++i)
        got << PickLessionText().id;
    QCOMPARE(got, lessonTwo);
    const QList<int> used = ReadIds;
    QCOMPARE(used.size(), 5);
    const LessionRec none = PickLessionText();
    QVERIFY(none.title.isEmpty());
    QCOMPARE(ReadIds, used); // nothing appended when nothing was found
    // A new lesson selection makes every text new again.
    ResetReadIds();
    QVERIFY(lessonOne.contains(PickLessionText().id));
}

void TestReadingTexts::pickingOnlyTheEdition()
{
    testing::TestEnv env;
    CurLesson = 0;
    addText(1, 0, "小学", "文", "1");
    env.sql("insert into lession (title, txt, words, types, lession_no) values ('无版', '文', '1', 1, 1)");
    ResetReadIds();
    CurEdition = -1;
    QVERIFY(PickLessionText().title.isEmpty());
    CurEdition = 2;
    QVERIFY(PickLessionText().title.isEmpty());
    CurEdition = 0;
    const LessionRec rec = PickLessionText();
    QCOMPARE(rec.title, QStringLiteral("小学"));
    QCOMPARE(rec.txt, QStringLiteral("文"));
    QCOMPARE(rec.words, QStringLiteral("1"));
    QCOMPARE(rec.types, 1);
}

void TestReadingTexts::pickingFailsLoudly()
{
    testing::TestEnv env;
    CurEdition = 2;
    CurLesson = 0;
    ResetReadIds();
    env.sql("drop table lession");
    QVERIFY_THROWS_EXCEPTION(platform::DbError, PickLessionText());
    QVERIFY(ReadIds.isEmpty());
}

void TestReadingTexts::questions()
{
    testing::TestEnv env;
    const int seven = addText(1, 2, "七题", "文", "1", 7);
    const int none = addText(1, 2, "无题", "文", "1", 0);
    LessionRec q = LoadQuestion(seven, 0);
    QCOMPARE(q.question, QStringLiteral("第1题：文中说了什么？"));
    QCOMPARE(q.answer, QStringLiteral("甲,乙,丙,丁"));
    QCOMPARE(q.isok, QStringLiteral("乙"));
    QVERIFY(q.title.isEmpty());
    QCOMPARE(LoadQuestion(seven, 6).question, QStringLiteral("第7题：文中说了什么？"));
    QCOMPARE(LoadQuestion(seven, 9).question, QStringLiteral("第7题：文中说了什么？"));
    q = LoadQuestion(none, 3);
    QVERIFY(q.question.isEmpty() && q.answer.isEmpty() && q.isok.isEmpty());
}

QTEST_MAIN(TestReadingTexts)
#include "test_readingtexts.moc"
