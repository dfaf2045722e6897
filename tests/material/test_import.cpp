// Tests of the course-text import and the lesson-text page.
// The course-text import and the lesson-text page: what an article file
// becomes, its edge cases, whole-file failures that store nothing, and the
// page's list, delete and clear.
#include "material/courseimport.h"
#include "material/coursetexts.h"
#include "material/filedialog.h"
#include "material/importdialog.h"
#include "material/lessontextpage.h"
#include "platform/database.h"
#include "platform/text.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using testing::TestEnv;

namespace {

// Runs the query through platform::exec and collects the first column of each row as a string, in
// the order the query returns them. A query with no rows gives an empty list.
QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q = platform::exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The file opens with a heading line, 课文集, before article 1. The second article has a count line
// with a leading ideographic space and a blank before 字. Its answer line has only two parts, "A
// B", which sampleArticles expects to be stored as "A,,,B" with no marked answer. Lines end in LF,
// yet stored text is expected with CRLF between paragraphs.
const QString kSample = QStringLiteral("课文集\n"
                                       "1、春天的故事\n"
                                       "1200字\n"
                                       "　　春天来了，河边的柳树发芽了。\n"
                                       "　　孩子们在田野里放风筝。\n"
                                       "1：文中写的是哪个季节？\n"
                                       "A.夏天 <B.春天> C.秋天 D.冬天\n"
                                       "2:孩子们在做什么？\n"
                                       "A.读书　B.游泳　<C.放风筝>　D.种树\n"
                                       "2、第二篇\n"
                                       "　1200 字\n"
                                       "正文\n"
                                       "1：问\n"
                                       "A B\n");

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and resets the chooser. The choosers set below capture local
    // paths by reference, so a later test must not reach a lambda from a finished one.
    void cleanup() { material::setFileChooser({}); }
    void sampleArticles();
    void countLines_data();
    void countLines();
    void options_data();
    void options();
    void failuresStoreNothing_data();
    void failuresStoreNothing();
    void skippedArticlesTakeNoNumber();
    void storeOperations();
    void pageImportsFromFile();
    void pageListDeleteClear();
};

// Both articles are expected with types 1 and lesson 7, and idx 1 and 2 in file order. xxs is
// expected to stay null, and the text lines are expected joined by CRLF.
void TestImport::sampleArticles()
{
    TestEnv env;
    const material::CourseImportResult r = material::importCourseText(kSample, 7);
    QCOMPARE(r.error, QString());
    QCOMPARE(column("select title || '|' || words || '|' || types || '|' || lession_no || '|' || idx || '|' ||"
                    " coalesce(xxs, 'null') from lession order by id"),
             (QStringList{"春天的故事|1200|1|7|1|null", "第二篇|1200|1|7|2|null"}));
    QCOMPARE(column("select txt from lession where title = '春天的故事'"),
             QStringList{"　　春天来了，河边的柳树发芽了。\r\n　　孩子们在田野里放风筝。"});
    QCOMPARE(column("select question || '|' || answer || '|' || isok from answer order by id"),
             (QStringList{"文中写的是哪个季节？|A.夏天,B.春天,C.秋天,D.冬天|B.春天",
                          "孩子们在做什么？|A.读书,B.游泳,C.放风筝,D.种树|C.放风筝", "问|A,,,B|"}));
    // The log begins with the title and count lines, then the question. After that comes each
    // option prefixed by the article title in angle brackets.
    QCOMPARE(r.log.mid(0, 4), (QStringList{"标题：春天的故事", "字数：1200", "问题1：文中写的是哪个季节？",
                                            "<春天的故事> 答案1：A.夏天"}));
    QVERIFY(r.log.contains(QStringLiteral("<春天的故事>  导入文章成功!\n  ")));
    // Somewhere in the log a run of 37 '=' characters is expected.
    QVERIFY(r.log.contains(QString(37, u'=')));

    // A second import of the same file skips every article and stores nothing.
    const material::CourseImportResult again = material::importCourseText(kSample, 7);
    QCOMPARE(again.error, QString());
    // On the repeat, each article still logs its title and count, but the parse stops at the skip
    // line without logging questions. The row counts stay at 2 articles and 3 answers.
    QCOMPARE(again.log, (QStringList{"标题：春天的故事", "字数：1200", "春天的故事  已存在，跳过！\n  ", "标题：第二篇",
                                     "字数：1200", "第二篇  已存在，跳过！\n  "}));
    QCOMPARE(env.count("lession"), 2);
    QCOMPARE(env.count("answer"), 3);
}

void TestImport::countLines_data()
{
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<int>("words");
    // The count is read from the digits before 字. A leading ideographic space or a blank before 字
    // is allowed.
    QTest::newRow("unit") << "1200字" << 1200;
    QTest::newRow("blank before unit") << "1200 字" << 1200;
    QTest::newRow("ideographic space") << "　1200字" << 1200;
    // Any text before the digits gives 0.
    QTest::newRow("word before") << "约1200字" << 0;
    // With no unit the number is cut two characters short: "1200" gives 12.
    QTest::newRow("no unit loses two digits") << "1200" << 12;
}

void TestImport::countLines()
{
    QFETCH(QString, countLine);
    QFETCH(int, words);
    TestEnv env;
    // A minimal one-article file is built around the count line under test, so only the words
    // column varies.
    const auto r = material::importCourseText("1、题\n" + countLine + "\n正文\n1：问\nA B C D\n", 1);
    QCOMPARE(r.error, QString());
    QCOMPARE(column("select words from lession"), QStringList{QString::number(words)});
}

void TestImport::options_data()
{
    QTest::addColumn<QString>("answerLine");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("isok");
    // The answer line splits on blanks into options joined by commas. A fifth part stays with the
    // fourth, so "A B C D E" gives "A,B,C,D E".
    QTest::newRow("five parts") << "A B C D E" << "A,B,C,D E" << "";
    // The < > marks are dropped from the answer. The marked text becomes isok, keeping its inner
    // blank.
    QTest::newRow("marked fourth with blank") << "A B C <D 选项>" << "A,B,C,D 选项" << "D 选项";
    // The answer is trimmed to "D", but isok keeps the blanks inside the marks, giving " D ".
    QTest::newRow("marks around blanks") << "A B C < D >" << "A,B,C,D" << " D ";
    QTest::newRow("two marked: the later wins") << "<A> B <C> D" << "A,B,C,D" << "C";
    // A comma inside an option is stored as is, so "A,1" later reads as two fields.
    QTest::newRow("comma inside") << "A,1 B C D" << "A,1,B,C,D" << "";
}

void TestImport::options()
{
    QFETCH(QString, answerLine);
    QFETCH(QString, answer);
    QFETCH(QString, isok);
    TestEnv env;
    const auto r = material::importCourseText("1、题\n100字\n正文\n1：问\n" + answerLine + "\n", 1);
    QCOMPARE(r.error, QString());
    QCOMPARE(column("select answer from answer"), QStringList{answer});
    QCOMPARE(column("select isok from answer"), QStringList{isok});
}

void TestImport::failuresStoreNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    // Only the empty file yields a message. Blank lines alone, or a file whose first marker is not
    // 1、, give no error and still store nothing.
    QTest::newRow("empty file") << "" << "导入文章失败!文件长度不能为0！";
    QTest::newRow("blank lines only") << "\n\n" << "";
    QTest::newRow("no marker of article 1") << "2、题\n100字\n正文\n1：问\nA B C D\n" << "";
    // Article 1 (好) parses fine, but article 2 fails. Nothing is stored, so one broken article
    // refuses the whole file.
    QTest::newRow("empty line before the count line")
        << "1、好\n100字\n正文\n1：问\nA B C D\n2、题\n\n100字\n正文\n1：问\nA B C D\n"
        << "<题>提取文章内容失败，请检查导入文章！";
    // A "2、" line inside the text starts article 2 early, which leaves article 1 with no question
    // and makes it fail.
    QTest::newRow("numbered list inside the text")
        << "1、题\n100字\n第一\n2、第二点\n1：问\nA B C D\n" << "<题>提取文章内容失败，请检查导入文章！";
    // The "4、" line is not taken as an article after 2. It and the lines after it are read as 乙's
    // second question, which fails there.
    QTest::newRow("articles 1, 2 and 4")
        << "1、甲\n100字\n正文\n1：问\nA B C D\n2、乙\n100字\n正文\n1：问\nA B C D\n4、丁\n100字\n"
        << "<乙> 提取问题2失败，请检查是否空行，或者没有：符号！";
    // The empty line after question 1 makes it pair with an empty answer line. "A B C D" then
    // lands where question 2 should start, and that fails.
    QTest::newRow("empty line between question and answer")
        << "1、题\n100字\n正文\n1：问\n\nA B C D\n2：问\nA B C D\n"
        << "<题> 提取问题2失败，请检查是否空行，或者没有：符号！";
    QTest::newRow("question without answer line")
        << "1、题\n100字\n正文\n1：问\nA B C D\n2：问\n" << "<题> 问题2没有答案行，请检查导入文章！";
    // A title marker with nothing after it fails text extraction.
    QTest::newRow("block of one line") << "1、题\n" << "<题>提取文章内容失败，请检查导入文章！";
}

void TestImport::failuresStoreNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    TestEnv env;
    const auto r = material::importCourseText(file, 1);
    QCOMPARE(r.error, error);
    QCOMPARE(env.count("lession"), 0);
    QCOMPARE(env.count("answer"), 0);
}

void TestImport::skippedArticlesTakeNoNumber()
{
    TestEnv env;
    // 乙 is stored under lesson 3. Existence is checked by title and types across every lesson (see
    // storeOperations), so the import skips 乙. 丙 then takes idx 2, not 3.
    material::SaveLessionText(QStringLiteral("乙"), QStringLiteral("x"), 1, 1, 3, 1, false);
    const QString file = QStringLiteral("1、甲\n100字\n正文 11:30 到\n小A B C D\n1：问\nA B C D\n"
                                        "2、乙\n100字\n正文\n1：问\nA B C D\n"
                                        "3、丙\n100字\n正文\n1：问\n\n2：问二\nA B C D\n");
    const auto r = material::importCourseText(file, 5);
    QCOMPARE(r.error, QString());
    QCOMPARE(column("select title || idx from lession where lession_no = 5 order by id"), (QStringList{"甲1", "丙2"}));
    // The time 11:30 becomes 11：30, whose "1：" ends the text; what follows is questions.
    QCOMPARE(column("select txt from lession where title = '甲'"), QStringList{"正文 1"});
    // An empty answer line keeps the pairs in step.
    QCOMPARE(column("select question || '|' || answer from answer where lession = (select id from lession where title = '丙')"),
             (QStringList{"问|,,,", "问二|A,B,C,D"}));
}

void TestImport::storeOperations()
{
    TestEnv env;
    // With the last argument true, a title not yet stored returns -99 and stores nothing, as the
    // next call still gets a fresh id.
    QCOMPARE(material::SaveLessionText("It's", "t", 0, 1, 1, 1, true), -99);
    const int id = material::SaveLessionText("It's", "t", 0, 1, 1, 1, false);
    QVERIFY(id > 0);
    // A repeat of title and types returns -1 whatever the lesson number. The apostrophe checks
    // that quoting holds.
    QCOMPARE(material::SaveLessionText("It's", "t", 0, 1, 9, 1, false), -1); // any lesson
    QCOMPARE(material::SaveLessionText("It's", "t", 0, 1, 9, 1, true), -1);
    QVERIFY(material::SaveLessionText("It's", "t", 0, 2, 1, 1, false) > 0); // another types
    // The third argument lands in the words column.
    QCOMPARE(column("select words from lession where id = " + QString::number(id)), QStringList{"0"});
    // An answer repeats only when both question and lesson id match. Lesson id + 100 has no
    // article row yet is still accepted.
    QVERIFY(material::SaveAnswer("q'", "a", "a", id) > 0);
    QCOMPARE(material::SaveAnswer("q'", "a", "a", id), -1);
    QVERIFY(material::SaveAnswer("q'", "a", "a", id + 100) > 0);
}

void TestImport::pageImportsFromFile()
{
    TestEnv env;
    QWidget host;
    LessonTextPage page(&host);
    const QString path = env.folder() + "/课文.txt";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The sample is written as GBK with CRLF lines, as a file saved on the platform would be.
        f.write(platform::toGbk(QString(kSample).replace("\n", "\r\n")));
    }
    // The chooser answers only the "*.txt" filter, so the import works only if the page asks with
    // that filter.
    material::setFileChooser([&](const QString &name, material::FileDialogMode) {
        return name == QStringLiteral("*.txt") ? path : QString();
    });
    // Combo index 19 is expected to store lesson number 20.
    page.cbb1->setCurrentIndex(19);
    page.Button18Click();
    // The fake clock is stepped until the background import stops, for at most 10000 ms.
    QVERIFY(env.clock.advanceUntil([] { return !material::importRunning(); }, 10000));
    QCOMPARE(column("select distinct lession_no from lession"), QStringList{"20"});
    QVERIFY(page.Memo2->toPlainText().startsWith(QStringLiteral("标题：春天的故事\n字数：1200\n")));

    // An empty file: the message, and the log stays.
    const QString empty = env.folder() + "/empty.txt";
    // Opening for writing and closing at once leaves a zero-length file.
    QFile(empty).open(QIODevice::WriteOnly);
    material::setFileChooser([&](const QString &, material::FileDialogMode) { return empty; });
    env.boxes.expect("导入文章失败!文件长度不能为0！");
    page.Button18Click();
    QVERIFY(env.clock.advanceUntil([] { return !material::importRunning(); }, 10000));
    // The empty file only shows its message; the first import's log is left in place.
    QVERIFY(page.Memo2->toPlainText().startsWith(QStringLiteral("标题：")));

    // A broken file: its message; nothing stored.
    const QString bad = env.folder() + "/bad.txt";
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A UTF-8 byte-order mark, then an article with no question. The expected count of 2 is
        // the two articles from the first import.
        f.write("\xEF\xBB\xBF" + QStringLiteral("1、新\n100字\n正文\n").toUtf8());
    }
    material::setFileChooser([&](const QString &, material::FileDialogMode) { return bad; });
    env.boxes.expect("<新>提取文章内容失败，请检查导入文章！");
    page.Button18Click();
    QVERIFY(env.clock.advanceUntil([] { return !material::importRunning(); }, 10000));
    QCOMPARE(env.count("lession"), 2);
    QVERIFY(env.boxes.allExpectedShown());
}

void TestImport::pageListDeleteClear()
{
    TestEnv env;
    // Lesson 3 gets the sample's two articles and three answers, and lesson 4 one article with one
    // answer.
    QVERIFY(material::importCourseText(kSample, 3).error.isEmpty());
    QVERIFY(material::importCourseText(QStringLiteral("1、别课\n100字\n正文\n1：问\nA B C D\n"), 4).error.isEmpty());
    // This types-2 row in lesson 3 is expected to stay out of the list and survive the clear.
    env.sql("insert into lession (title, types, lession_no) values ('旧版', 2, 3)");
    QWidget host;
    LessonTextPage page(&host);
    page.N7Click(); // no list yet: nothing happens
    // Index 2 selects lesson 3, matching the <课程3> prompts below.
    page.cbb1->setCurrentIndex(2);
    page.Button19Click();
    QCOMPARE(page.DBGrid1->rowCount(), 2); // types 1 only
    QCOMPARE(page.DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("title"));
    QCOMPARE(page.DBGrid1->item(0, 1)->text(), QStringLiteral("春天的故事"));

    page.DBGrid1->setCurrentCell(0, 1);
    page.DBGrid1CellClick();
    QCOMPARE(page.DBGrid2->rowCount(), 2);
    QCOMPARE(page.DBGrid2->item(1, 2)->text(), QStringLiteral("孩子们在做什么？"));
    // Editing the isok cell writes straight to the answer row, with no save step.
    page.DBGrid2->item(1, 4)->setText(QStringLiteral("B.游泳")); // edited in the grid
    QCOMPARE(column("select isok from answer where question = '孩子们在做什么？'"), QStringList{"B.游泳"});

    // Answering No keeps all four articles.
    env.boxes.expect("确定删除吗?", platform::Answer::No);
    page.N7Click();
    QCOMPARE(env.count("lession"), 4);
    env.boxes.expect("此操作会删除所选记录,且不能恢复,确定删除吗?", platform::Answer::Yes);
    // Yes deletes 春天的故事 and its two answers, so 4 answers become 2. The question grid is not
    // refreshed.
    page.N7Click();
    QCOMPARE(page.DBGrid1->rowCount(), 1);
    QCOMPARE(page.DBGrid2->rowCount(), 2); // the question list stays as it was
    QCOMPARE(env.count("answer"), 2);

    env.boxes.expect("此操作会清空<课程3>的所有记录,且不能恢复,确定清空数据吗?", platform::Answer::No);
    page.Button20Click();
    QCOMPARE(env.count("lession"), 3);
    // Clearing lesson 3 removes only its types-1 article 第二篇 and that article's one answer. 别课 in
    // lesson 4 and 旧版 (types 2) remain.
    env.boxes.expect("此操作会清空<课程3>", platform::Answer::Yes);
    page.Button20Click();
    QCOMPARE(column("select title from lession order by id"), (QStringList{"别课", "旧版"}));
    QCOMPARE(env.count("answer"), 1);
    QCOMPARE(page.DBGrid1->rowCount(), 1); // until the next refresh
    page.DBGrid1->setCurrentCell(0, 1);
    // The stale row's article is gone, so clicking it finds no questions.
    page.DBGrid1CellClick();
    QCOMPARE(page.DBGrid2->rowCount(), 0);
    QVERIFY(env.boxes.allExpectedShown());
}

QTEST_MAIN(TestImport)
#include "test_import.moc"
