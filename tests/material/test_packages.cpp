// Tests of article packages: export and import.
// Article packages: export of the checked articles and import back, in GBK
// and with byte-order marks; broken packages store nothing.
#include "material/filedialog.h"
#include "material/importdialog.h"
#include "material/library.h"
#include "material/librarypage.h"
#include "material/packages.h"
#include "platform/database.h"
#include "platform/text.h"
#include "support/testenv.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTest>
#include <QTreeWidget>

using testing::TestEnv;

namespace {

// One string per list_txt row in id order: category/title/text/(list = list.id). A null text reads
// as empty, and the last part is 1 when the stored list id is the id of the category with that
// name.
QStringList rows()
{
    QStringList out;
    QSqlQuery q = platform::exec(QStringLiteral(
        "select list_txt.list_name || '/' || list_txt.title || '/' || coalesce(list_txt.txt, '') || '/' ||"
        " (list_txt.list = list.id) from list_txt left join list on list.txt_idx = list_txt.list_name order by list_txt.id"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// QVERIFY returns only from this helper on failure; the test goes on but is already marked failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unopenable or missing file gives an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes FF FE are the little-endian byte-order mark, followed by the text in UTF-16LE.
QByteArray utf16le(const QString &s)
{
    QStringEncoder e(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(e.encode(s));
}

} // namespace

class TestPackages : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a chooser lambda that captured a test's locals by
    // reference is not called after those locals are gone.
    void cleanup() { material::setFileChooser({}); }
    void decodingAndLines();
    void importEncodings_data();
    void importEncodings();
    void importKeepsStoredTextAndTwiceStoresNothing();
    void brokenPackages_data();
    void brokenPackages();
    void exportRoundTrip();
    void exportOfTextsWhoseGbkReadsAsUtf8();
    void exportNothingChecked();
};

// splitLines accepts CRLF, LF and CR breaks. A final break adds no empty line, but an empty line
// before it is kept, and an empty string gives no lines. parseCountLine allows leading blanks and
// a plus sign but not a trailing blank.
void TestPackages::decodingAndLines()
{
    QCOMPARE(platform::splitLines(QStringLiteral("a\r\nb\nc\rd\r\n")), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(platform::splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    QCOMPARE(platform::splitLines(QString()), QStringList());
    QCOMPARE(platform::decodeText(platform::toGbk(QStringLiteral("散文"))).text, QStringLiteral("散文"));
    QCOMPARE(platform::decodeText("\xEF\xBB\xBF" + QStringLiteral("散文").toUtf8()).text, QStringLiteral("散文"));
    QCOMPARE(platform::decodeText(utf16le(QStringLiteral("散文"))).text, QStringLiteral("散文"));
    int n = 0;
    QVERIFY(material::parseCountLine(QStringLiteral("  +3"), &n) && n == 3);
    QVERIFY(!material::parseCountLine(QStringLiteral("3 "), &n));
    QVERIFY(!material::parseCountLine(QStringLiteral(""), &n));
}

void TestPackages::importEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A package is repeated blocks of category, title, a count n, then n text lines: here 散文/秋天的早晨
    // with two lines, then 故事/空白文章 with none.
    const QString text = QStringLiteral("散文\r\n秋天的早晨\r\n2\r\n太阳刚刚升起。\r\n我们沿着小河走。\r\n故事\r\n空白文章\r\n0\r\n");
    QTest::newRow("gbk") << platform::toGbk(text);
    QTest::newRow("utf-8 bom, LF lines") << QByteArray("\xEF\xBB\xBF") + QString(text).replace("\r\n", "\n").toUtf8();
    // chopped(2) removes the final CRLF, so the last count line has no break after it.
    QTest::newRow("utf-16 bom, no final break") << utf16le(text.chopped(2));
}

void TestPackages::importEncodings()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    const QString path = env.folder() + "/in.epp";
    writeFile(path, bytes);
    // The chooser returns the package path only for the *.epp filter and an empty string for any
    // other request.
    material::setFileChooser([&](const QString &name, material::FileDialogMode) {
        return name == QStringLiteral("*.epp") ? path : QString();
    });
    QWidget host;
    LibraryPage page(&host);
    env.boxes.expect("导入文章成功!");
    page.ToolButton15Click();
    // The import runs on its own. The test clock is stepped until importRunning reports false,
    // giving up after 10000.
    QVERIFY(env.clock.advanceUntil([] { return !material::importRunning(); }, 10000));
    // Each text line is stored with a trailing CRLF, a zero count stores an empty text, and the
    // final 1 shows each article points at the category row created for it.
    QCOMPARE(rows(), (QStringList{"散文/秋天的早晨/太阳刚刚升起。\r\n我们沿着小河走。\r\n/1", "故事/空白文章//1"}));
    QVERIFY(env.boxes.allExpectedShown());
}

void TestPackages::importKeepsStoredTextAndTwiceStoresNothing()
{
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('散文');"
            "insert into list_txt (title, txt, list, list_name) values ('甲', 'old', 1, '散文');");
    const QString path = env.folder() + "/in.epp";
    // Three blocks: 甲 in 散文 with text new, O'Brien in It's with a single quote as text, then an
    // empty category and title with count 0.
    writeFile(path, platform::toGbk(QStringLiteral("散文\r\n甲\r\n1\r\nnew\r\nIt's\r\nO'Brien\r\n1\r\n'\r\n\r\n\r\n0\r\n")));
    for (int round = 0; round < 2; ++round)
        QCOMPARE(material::importPackageFile(path), QStringLiteral("导入文章成功!"));
    // The existing 甲 keeps old, so import does not overwrite. Two rounds give three rows and three
    // categories (散文, It's and the empty name), so the second round stores nothing.
    QCOMPARE(rows(), (QStringList{"散文/甲/old/1", "It's/O'Brien/'\r\n/1", "///1"}));
    QCOMPARE(env.count("list"), 3);
    // A file that cannot be opened gives the failure message followed by its file name.
    const QString missing = material::importPackageFile(env.folder() + "/missing.epp");
    QVERIFY(missing.startsWith(QStringLiteral("导入文章失败!“missing.epp”：无法打开文件")));
}

void TestPackages::brokenPackages_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("count with a trailing blank") << "A\r\na\r\n3 \r\nx\r\ny\r\nz\r\n";
    // The second block claims five lines where one is left; the first, valid block is not stored
    // either, so a broken package leaves both tables empty.
    QTest::newRow("count beyond the lines left") << "A\r\na\r\n1\r\nx\r\nB\r\nb\r\n5\r\ny\r\n";
    QTest::newRow("ends after the title line") << "A\r\na\r\n0\r\nB\r\nb\r\n";
    QTest::newRow("negative count") << "A\r\na\r\n-1\r\nB\r\nb\r\n0\r\n";
    QTest::newRow("no number") << "A\r\na\r\nzwei\r\n";
}

void TestPackages::brokenPackages()
{
    QFETCH(QString, content);
    TestEnv env;
    const QString path = env.folder() + "/bad.epp";
    writeFile(path, platform::toGbk(content));
    QCOMPARE(material::importPackageFile(path), QStringLiteral("导入文章失败!请检查导入文件格式！"));
    QCOMPARE(env.count("list"), 0);
    QCOMPARE(env.count("list_txt"), 0);
}

void TestPackages::exportRoundTrip()
{
    // path and package live outside the inner block so they survive the first TestEnv; the import
    // then runs against a fresh one.
    QString path;
    QByteArray package;
    {
        TestEnv env;
        env.sql("insert into list (txt_idx) values ('散文'); insert into list (txt_idx) values ('故事');"
                "insert into list_txt (title, txt, list, list_name) values ('甲', '一行' || char(13,10) || char(13,10) || '三行', 1, '散文');"
                "insert into list_txt (title, txt, list, list_name) values ('乙', '', 1, '散文');"
                "insert into list_txt (title, txt, list, list_name) values ('丙', 'x', 2, '故事');");
        QWidget host;
        LibraryPage page(&host);
        page.openPage();
        QTreeWidgetItem *root = page.TreeView1->topLevelItem(0);
        // Checking the category checks its articles, so both 甲 and 乙 are exported and 丙 in 故事 is
        // not.
        root->child(0)->setCheckState(0, Qt::Checked); // the whole category 散文
        path = env.folder() + "/导出.epp";
        // The chooser answers only a save dialog proposing 导出文章.epp; any other request gets an
        // empty path.
        material::setFileChooser([&](const QString &name, material::FileDialogMode mode) {
            return name == QStringLiteral("导出文章.epp") && mode == material::FileDialogMode::Save ? path : QString();
        });
        env.boxes.expect("导出文章成功!");
        page.ToolButton13Click();
        package = readFile(path);
        // 甲's text is three lines (one empty), so its count is 3. 乙's empty text gives 0, and the
        // file is plain GBK with no mark.
        QCOMPARE(package, platform::toGbk(QStringLiteral("散文\r\n甲\r\n3\r\n一行\r\n\r\n三行\r\n散文\r\n乙\r\n0\r\n")));

        // A text GBK lacks goes out in UTF-8 with its mark, and comes back whole.
        env.sql("update list_txt set txt = 'emoji 😀' where title = '乙'");
        env.boxes.expect("导出文章成功!");
        page.ToolButton13Click();
        QVERIFY(readFile(path).startsWith("\xEF\xBB\xBF"));
        package = readFile(path);
    }
    TestEnv fresh;
    const QString copy = fresh.folder() + "/in.epp";
    writeFile(copy, package);
    QCOMPARE(material::importPackageFile(copy), QStringLiteral("导入文章成功!"));
    // On import each text line comes back with a trailing CRLF, including the emoji that GBK could
    // not hold.
    QCOMPARE(rows(), (QStringList{"散文/甲/一行\r\n\r\n三行\r\n/1", "散文/乙/emoji 😀\r\n/1"}));
}

// Texts whose GBK bytes are valid UTF-8 ("鏁ｆ枃" is 散文's UTF-8 read as GBK)
// would be read back as UTF-8: they go out in UTF-8 with the mark.
void TestPackages::exportOfTextsWhoseGbkReadsAsUtf8()
{
    TestEnv env;
    const QString mojibake = QStringLiteral("鏁ｆ枃");
    // buildPackage takes category, title and text for each article, in that order.
    const QByteArray package = material::buildPackage({{mojibake, QStringLiteral("T"), mojibake + "\r\n"}});
    QVERIFY(package.startsWith("\xEF\xBB\xBF"));
    const QString path = env.folder() + "/in.epp";
    writeFile(path, package);
    QCOMPARE(material::importPackageFile(path), QStringLiteral("导入文章成功!"));
    QCOMPARE(rows(), QStringList{mojibake + "/T/" + mojibake + "\r\n/1"});
    // A GBK text that cannot be read so still goes out as GBK.
    QCOMPARE(material::buildPackage({{QStringLiteral("散文"), QStringLiteral("T"), QString()}}),
             platform::toGbk(QStringLiteral("散文\r\nT\r\n0\r\n")));
}

// With nothing checked, or only articles whose rows are gone, the export fails and no file is
// written.
void TestPackages::exportNothingChecked()
{
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('散文');"
            "insert into list_txt (title, txt, list, list_name) values ('甲', 'a', 1, '散文');");
    QWidget host;
    LibraryPage page(&host);
    page.openPage();
    const QString path = env.folder() + "/out.epp";
    material::setFileChooser([&](const QString &, material::FileDialogMode) { return path; });
    env.boxes.expect("导出文章失败!请检查导出文件数量,保存路径！");
    page.ToolButton13Click();
    QVERIFY(!QFile::exists(path));
    // A checked article whose row is gone is left out.
    page.TreeView1->topLevelItem(0)->child(0)->child(0)->setCheckState(0, Qt::Checked);
    // The tree still shows the checked article, but its row is deleted, so nothing is left to
    // write.
    env.sql("delete from list_txt");
    env.boxes.expect("导出文章失败!");
    page.ToolButton13Click();
    QVERIFY(!QFile::exists(path));
    QVERIFY(env.boxes.allExpectedShown());
}

// QTEST_MAIN creates the application and runs each private slot in declaration order.
QTEST_MAIN(TestPackages)
#include "test_packages.moc"
