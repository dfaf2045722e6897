// Tests of both imports with text files in every common encoding.
// Every common encoding of a text file through both imports: an article package
// and a course-text file of the same kind of content, each in GBK, UTF-8 with
// and without a byte-order mark, UTF-16 LE and BE with a mark, and bytes of no
// encoding. Good files are stored as they read; bad ones are refused with a
// message that names the problem, and nothing is stored.
#include "material/filedialog.h"
#include "material/lessontextpage.h"
#include "material/librarypage.h"
#include "platform/database.h"
#include "platform/text.h"
#include "support/testenv.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTest>

using testing::TestEnv;

namespace {

const QString kPackage = QStringLiteral("散文\r\n秋天的早晨\r\n2\r\n太阳升起：露水还在。\r\n我们走着。\r\n");
const QString kCourse = QStringLiteral("1、春天的故事\r\n1200字\r\n春天来了。\r\n1：文中写的是哪个季节？\r\n"
                                       "A.夏天 <B.春天> C.秋天 D.冬天\r\n");

QByteArray encode(const QString &text, const QString &how)
{
    const auto utf16 = [&](QStringEncoder::Encoding e, const char *bom) {
        QStringEncoder enc(e);
        return QByteArray(bom) + QByteArray(enc.encode(text));
    };
    if (how == "gbk")
        return platform::toGbk(text);
    if (how == "utf-8")
        return text.toUtf8();
    if (how == "utf-8, LF")
        return QString(text).replace("\r\n", "\n").toUtf8();
    if (how == "utf-8 mark")
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (how == "utf-16 le")
        return utf16(QStringEncoder::Utf16LE, "\xFF\xFE");
    if (how == "utf-16 be")
        return utf16(QStringEncoder::Utf16BE, "\xFE\xFF");
    if (how == "utf-16 odd length")
        return utf16(QStringEncoder::Utf16LE, "\xFF\xFE").chopped(1);
    if (how == "utf-8 mark, gbk bytes")
        return "\xEF\xBB\xBF" + platform::toGbk(text);
    if (how == "no encoding") // GBK text with a byte neither GBK nor UTF-8 has
        return platform::toGbk(text).replace("\r\n", "\xFF\r\n");
    qFatal("unknown encoding");
}

QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q = platform::exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestEncodings : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { material::setFileChooser({}); }
    void bothImports_data();
    void bothImports();
};

void TestEncodings::bothImports_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("refusal"); // empty: the file is stored
    QTest::newRow("gbk") << "gbk" << "";
    QTest::newRow("utf-8 without mark") << "utf-8" << "";
    QTest::newRow("utf-8 without mark, LF lines") << "utf-8, LF" << "";
    QTest::newRow("utf-8 with mark") << "utf-8 mark" << "";
    QTest::newRow("utf-16 le with mark") << "utf-16 le" << "";
    QTest::newRow("utf-16 be with mark") << "utf-16 be" << "";
    QTest::newRow("bytes of no encoding") << "no encoding" << "无法识别文件的编码";
    QTest::newRow("utf-8 mark over gbk bytes") << "utf-8 mark, gbk bytes" << "标明是UTF-8编码";
    QTest::newRow("utf-16 of odd length") << "utf-16 odd length" << "标明是UTF-16编码";
}

void TestEncodings::bothImports()
{
    QFETCH(QString, how);
    QFETCH(QString, refusal);
    TestEnv env;
    const QString package = env.folder() + "/文章.epp", course = env.folder() + "/课文.txt";
    writeFile(package, encode(kPackage, how));
    writeFile(course, encode(kCourse, how));
    material::setFileChooser([&](const QString &preset, material::FileDialogMode) {
        return preset == QStringLiteral("*.epp") ? package : course;
    });
    QWidget host;

    // The package, through the library page.
    LibraryPage library(&host);
    env.boxes.expect(refusal.isEmpty() ? QStringLiteral("导入文章成功!") : refusal);
    library.ToolButton15Click();
    env.clock.advance(1000);
    QVERIFY(env.boxes.allExpectedShown());
    if (refusal.isEmpty()) {
        QCOMPARE(column("select list_name || '/' || title || '/' || txt from list_txt"),
                 QStringList{"散文/秋天的早晨/太阳升起：露水还在。\r\n我们走着。\r\n"});
    } else {
        QVERIFY(env.boxes.shown.last().text.contains(QStringLiteral("文章.epp")));
        QCOMPARE(env.count("list") + env.count("list_txt"), 0);
    }

    // The course text, through the lesson-text page: no box when it goes through.
    LessonTextPage lessons(&host);
    lessons.Memo2->setPlainText(QStringLiteral("上次的记录"));
    if (!refusal.isEmpty())
        env.boxes.expect(refusal);
    lessons.Button18Click();
    env.clock.advance(1000);
    QVERIFY(env.boxes.allExpectedShown());
    if (refusal.isEmpty()) {
        QCOMPARE(column("select title || '|' || words || '|' || txt from lession"),
                 QStringList{"春天的故事|1200|春天来了。"});
        QCOMPARE(column("select question || '|' || answer || '|' || isok from answer"),
                 QStringList{"文中写的是哪个季节？|A.夏天,B.春天,C.秋天,D.冬天|B.春天"});
        QVERIFY(lessons.Memo2->toPlainText().startsWith(QStringLiteral("标题：春天的故事")));
    } else {
        QVERIFY(env.boxes.shown.last().text.contains(QStringLiteral("课文.txt")));
        QCOMPARE(env.count("lession") + env.count("answer"), 0);
        QCOMPARE(lessons.Memo2->toPlainText(), QStringLiteral("上次的记录"));
    }
}

QTEST_MAIN(TestEncodings)
#include "test_encodings.moc"
