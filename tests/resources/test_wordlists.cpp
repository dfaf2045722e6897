// Tests of the word-list tool.
// The word-list tool: it refuses hand-written material it would otherwise have
// to pass over, and its check finds what is wrong with a list.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <QtCore5Compat/QTextCodec>

namespace {

// The outcome of one run of the tool: code stays -1 when the process did not finish in time or did
// not exit normally, so a test expecting 0 or 1 fails then.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Starts the tool from the folder named by BRENLO_TOOLS_DIR, waits up to 60 seconds, and returns
// its exit code and both output streams decoded as UTF-8.
Run wordlists(const QStringList &args)
{
    QProcess p;
    p.start(qEnvironmentVariable("BRENLO_TOOLS_DIR") + "/wordlists", args);
    Run r;
    // On a timeout, or when the process never started, r keeps code -1 and empty texts.
    if (!p.waitForFinished(60000))
        return r;
    // A crash gives -1 rather than whatever exitCode() would report for it.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The word lists are stored as GBK, so a list's text is decoded with fromGbk and re-encoded with
// gbk after being altered.
QByteArray gbk(const QString &s) { return QTextCodec::codecForName("GBK")->fromUnicode(s); }
QString fromGbk(const QByteArray &b) { return QTextCodec::codecForName("GBK")->toUnicode(b); }

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // An empty array stands for a file that could not be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestWordLists : public QObject {
    Q_OBJECT
private slots:
    void refusesMaterial_data();
    void refusesMaterial();
    void checkFindsFaults_data();
    void checkFindsFaults();
};

void TestWordLists::refusesMaterial_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("expected");

    QTest::newRow("saying cut short") << "[txt5]\n读书破万卷\n[txt7]\n三人行必有\n"
                                      << "material.txt:4: \"三人行必有\" has 5 characters; txt7 takes entries of exactly 7";
    QTest::newRow("saying too long") << "[txt8]\n一年之计在于春天 一日之计在于晨\n"
                                     << "material.txt:2: \"一日之计在于晨\" has 7 characters; txt8 takes entries of exactly 8";
    QTest::newRow("not Chinese") << "# comment\n[txt3]\n图书馆 abc\n" << "material.txt:3: \"abc\" in txt3 holds a character that is not Chinese";
    QTest::newRow("twice") << "[txt4]\n一心一意\n\n三心二意 一心一意\n" << "material.txt:4: \"一心一意\" stands already at line 2";
    QTest::newRow("no such list") << "[txt13]\n天时不如地利地利不如人和\n" << "material.txt:1: no list txt13";
}

void TestWordLists::refusesMaterial()
{
    QFETCH(QString, material);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The words folder exists but is empty, so the last check can show that nothing was written
    // into it.
    QDir(dir.path()).mkpath("resources/words");
    writeBytes(dir.filePath("material.txt"), material.toUtf8());
    // The material is refused before the dictionary is even looked for.
    const Run r = wordlists({"generate", dir.filePath("resources"), "--material", dir.filePath("material.txt"), "--dict",
                             dir.filePath("no-dictionary")});
    // A refusal is exit code 1 with the fault and "nothing written" on the error stream.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(expected), qPrintable(r.err));
    QVERIFY(r.err.contains("nothing written"));
    QVERIFY(QDir(dir.filePath("resources/words")).isEmpty());
}

void TestWordLists::checkFindsFaults_data()
{
    // A fault named "alike N" puts 嘿 first in the first N lines: with 175 lines, 35 is exactly
    // 20.0% and passes, while 36 is 36/175 = 20.6% and fails.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("expected"); // empty: the list passes

    // Faults of txt12, each with its message. It has 175 lines: one character at one position in 35 of them (a fifth) is allowed.
    QTest::newRow("a fifth alike") << "alike 35" << "";
    QTest::newRow("more than a fifth alike") << "alike 36" << "txt12.txt: \"嘿\" at position 1 in 36 of 175 lines (20.6%)";
    QTest::newRow("line too short") << "short" << "is not 12 Chinese characters";
    QTest::newRow("line twice") << "twice" << "repeats line 1";
    QTest::newRow("line missing") << "drop" << "txt12.txt: 174 lines; the list has 175";
    QTest::newRow("break after the last line") << "trailing" << "txt12.txt: line break after the last line";
    QTest::newRow("LF only") << "lf" << "txt12.txt: line 1: lines are separated by CR LF";
    QTest::newRow("not GBK") << "bytes" << "txt12.txt: not GBK text";
}

void TestWordLists::checkFindsFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QDir(dir.path()).mkpath("words");
    const QString source = qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/resources/words";
    // All ten lists are copied so the check sees a whole set; only txt12 is then altered.
    for (int n = 3; n <= 12; ++n)
        QVERIFY(QFile::copy(QStringLiteral("%1/txt%2.txt").arg(source).arg(n), dir.filePath(QStringLiteral("words/txt%1.txt").arg(n))));
    const QString path = dir.filePath("words/txt12.txt");
    QByteArray bytes = readBytes(path);
    QStringList lines = fromGbk(bytes).split("\r\n");
    // The untouched copy must have 175 lines and no line starting with 嘿, so every 嘿 at position 1
    // comes from the fault.
    QCOMPARE(lines.size(), 175);
    QVERIFY(std::none_of(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(u'嘿'); }));

    if (fault.startsWith("alike")) {
        // "alike 36".mid(6) gives "36".
        const int k = fault.mid(6).toInt();
        for (int i = 0; i < k; ++i)
            lines[i].replace(0, 1, QStringLiteral("嘿"));
        // Line faults are re-encoded, joined by CR LF with no break after the last line; the last
        // three faults alter the raw bytes instead.
        bytes = gbk(lines.join("\r\n"));
    } else if (fault == "short") {
        lines[1].chop(1);
        bytes = gbk(lines.join("\r\n"));
    } else if (fault == "twice") {
        lines[1] = lines[0];
        bytes = gbk(lines.join("\r\n"));
    } else if (fault == "drop") {
        lines.removeLast();
        bytes = gbk(lines.join("\r\n"));
    } else if (fault == "trailing") {
        bytes += "\r\n";
    } else if (fault == "lf") {
        bytes.replace("\r\n", "\n");
    } else if (fault == "bytes") {
        bytes.insert(0, "\x81\x20"); // a lead byte without its second byte
    }
    writeBytes(path, bytes);

    const Run r = wordlists({"check", dir.path()});
    // Only the "alike 35" row expects no fault, so its summary reports 35 at 20.0%.
    if (expected.isEmpty()) {
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY(r.out.contains("txt12.txt: 175 lines; the most shared: \"嘿\" at position 1 in 35 (20.0%)"));
    } else {
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains(expected), qPrintable(r.out));
    }
    // The other lists are untouched and pass.
    QVERIFY2(!r.out.contains("txt11.txt: \""), qPrintable(r.out));
}

QTEST_GUILESS_MAIN(TestWordLists)
#include "test_wordlists.moc"
