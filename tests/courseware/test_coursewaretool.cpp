// Runs coursewaretool on small courseware folders: the checks of the sources and
// the database files it writes from them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kIndent = QStringLiteral("\u3000\u3000");

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run tool(const QStringList &args)
{
    QProcess p;
    p.start(qEnvironmentVariable("BRENLO_TOOLS_DIR") + "/coursewaretool", args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString fixtures()
{
    return qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/tests/courseware/fixtures";
}

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Copies the good fixture folder into `dir`.
void copyGood(const QString &dir)
{
    const QDir src(fixtures() + "/good");
    for (const QString &ed : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(dir).mkpath(ed);
        for (const QString &f : QDir(src.filePath(ed)).entryList(QDir::Files))
            QVERIFY(QFile::copy(src.filePath(ed + "/" + f), dir + "/" + ed + "/" + f));
    }
}

// A separate connection per file, closed again by the destructor.
struct Db {
    explicit Db(const QString &path)
    {
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Db()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }
    QString name = QStringLiteral("test%1").arg(quintptr(this));
    QSqlDatabase db;
};

int countChars(const QString &txt)
{
    int n = 0;
    for (QString p : txt.split("\r\n")) {
        if (p.startsWith(kIndent))
            p = p.mid(2);
        for (QChar c : p)
            n += c.isSpace() ? 0 : 1;
    }
    return n;
}

} // namespace

class TestCoursewareTool : public QObject {
    Q_OBJECT
private slots:
    void goodSourcesPass();
    void completeNeedsWholeEditions();
    void brokenSources_data();
    void brokenSources();
    void makedbWritesEditionTexts();
    void makedbKeepsLearnerData();
    void makedbRefusesBrokenSources();
    void serverdbHoldsAllEditions();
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
    QVERIFY2(r.out.contains("ed2: 2 texts; an edition needs at least 40"), qPrintable(r.out));
    QVERIFY(r.out.contains("ed2: 1 texts in lesson 1; it needs 14"));
    QVERIFY(r.out.contains("ed2: no text for lesson 3, 4,"));
    QVERIFY(r.out.contains("ed1: edition 1 has no texts yet"));
}

void TestCoursewareTool::brokenSources_data()
{
    QTest::addColumn<QString>("file");    // file of the good fixture to change
    QTest::addColumn<QString>("pattern"); // regular expression, first match replaced
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected"); // "name:line: message part"

    // Lines of the fixture: 1-4 header, 5 [text], 6-9 paragraphs, 10 [questions],
    // question n at 11 + 6 (n - 1), its options below it, its answer at +5.
    const QString f = "ed2/l01-01.txt";
    QTest::newRow("answer letter E") << f << "=: C" << "=: E" << "l01-01.txt:16: the right answer must be one letter A-D";
    QTest::newRow("answer missing") << f << "=: C\n" << "=: \n" << "l01-01.txt:16: the right answer must be one letter A-D";
    QTest::newRow("comma in option") << f << "A.木桌竹椅" << "A.木桌,竹椅" << "l01-01.txt:18: option A holds an ASCII comma";
    QTest::newRow("repeated option") << f << "B.石桌石凳" << "B.木桌竹椅" << "l01-01.txt:19: option B repeats";
    QTest::newRow("empty option") << f << "C.玻璃桌皮椅" << "C." << "l01-01.txt:20: empty option C";
    QTest::newRow("long option") << f << "D.长条板凳" << "D.一二三四五六七八九十一二三四五六七八九" << "l01-01.txt:21: option D longer than 18";
    QTest::newRow("long question") << f << "Q: 文中的老茶馆主要在什么地方？" << "Q: " + QString(41, QChar(u'问')) << "l01-01.txt:11: question longer than 40";
    QTest::newRow("nine questions") << f << "Q: 作者认为人们[^\n]*\n(.*\n){5}" << "" << "l01-01.txt: 9 questions; every text needs 10";
    QTest::newRow("block of five lines") << f << "D.长条板凳\n" << "" << "l01-01.txt:21: expected \"D.\"";
    QTest::newRow("eleven questions") << f << "\\z" << "Q: 多出的问题？\nA.甲\nB.乙\nC.丙\nD.丁\n=: A\n" << "l01-01.txt: 11 questions";
    QTest::newRow("missing indent") << f << "　　在许多" << "在许多" << "l01-01.txt:6: paragraph must start with exactly two ideographic spaces";
    QTest::newRow("three spaces") << f << "　　在许多" << "　　　在许多" << "l01-01.txt:6: paragraph must start";
    QTest::newRow("blank line in text") << f << "\n　　老茶馆" << "\n\n　　老茶馆" << "l01-01.txt:7: blank line in the text";
    QTest::newRow("text too short") << f << "\n　　老茶馆(.*\n)+\\[questions\\]" << "\n[questions]" << "l01-01.txt:6: text has";
    QTest::newRow("text too long") << f << "\\[questions\\]" << "　　" + QString(500, QChar(u'长')) + "\n[questions]" << "l01-01.txt:6: text has";
    QTest::newRow("same letter throughout") << f << "=: [A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n(Q:(.*\n){5}=: )[A-D]\n"
        << "=: A\n\\1A\n\\3A\n\\5A\n\\7A\n\\9A\n\\11A\n\\13A\n\\15A\n\\17A\n" << "l01-01.txt: the right answer is A for every question";
    QTest::newRow("long title") << f << "title: .*" << "title: " + QString(19, QChar(u'题')) << "l01-01.txt:3: title longer than 18";
    QTest::newRow("empty title") << f << "title: .*" << "title:" << "l01-01.txt:3: empty title";
    QTest::newRow("duplicate title") << "ed2/l02-01.txt" << "title: .*" << "title: 茶馆里的慢时光" << "l02-01.txt:3: title \"茶馆里的慢时光\" already used by l01-01.txt";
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
        const QRegularExpression re(pattern);
        const auto m = re.match(before);
        QVERIFY2(m.hasMatch(), "the fixture does not hold the pattern");
        QString changed = before;
        changed.replace(m.capturedStart(), m.capturedLength(), m.captured(0).replace(re, replacement));
        writeText(path, changed);
    }
    const Run r = tool({"check", dir.path()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(expected), qPrintable(r.out));
}

void TestCoursewareTool::makedbWritesEditionTexts()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("area.ck");
    const QString schema = qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/resources/db/schema.sql";
    const Run r = tool({"makedb", "--schema", schema, "--sources", fixtures() + "/good", "--edition", "2", "--out", out});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(!QFile::exists(out + ".new"));

    Db db(out);
    QCOMPARE(db.value("select count(*) from lession").toInt(), 2);
    QCOMPARE(db.value("select count(*) from lession where types=1 and xxs=2").toInt(), 2);
    QCOMPARE(db.value("select count(*) from answer").toInt(), 20);
    for (const char *t : {"list", "list_txt", "lession_state", "score"})
        QCOMPARE(db.value(QString("select count(*) from %1").arg(t)).toInt(), 0);

    QSqlQuery q(db.db);
    QVERIFY(q.exec("select id, title, txt, words, lession_no, idx, zuoze from lession order by lession_no"));
    QVERIFY(q.next());
    const int firstId = q.value(0).toInt();
    QCOMPARE(q.value(1).toString(), QString("茶馆里的慢时光"));
    const QString txt = q.value(2).toString();
    QVERIFY(txt.startsWith(kIndent + "在许多南方城市"));
    QCOMPARE(txt.count("\r\n"), 3); // four paragraphs
    QVERIFY(txt.contains("\r\n" + kIndent + "老茶馆的常客"));
    QVERIFY(!txt.contains('\n' + QString("\n")));
    QCOMPARE(q.value(3).toString(), QString::number(countChars(txt)));
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(q.value(5).toInt(), 1);
    QCOMPARE(q.value(6).toString(), QString());
    QVERIFY(q.next());
    QCOMPARE(q.value(4).toInt(), 2);
    QCOMPARE(q.value(6).toString(), QString("林舟"));

    // The questions of the first text, in their order, in the stored forms.
    QVERIFY(q.exec(QString("select question, answer, isok from answer where lession=%1 order by id").arg(firstId)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("文中的老茶馆主要在什么地方？"));
    QCOMPARE(q.value(1).toString(), QString("A.商业中心,B.大学校园,C.南方城市的老街,D.新建小区"));
    QCOMPARE(q.value(2).toString(), QString("C.南方城市的老街"));
    int n = 1;
    while (q.next()) {
        ++n;
        const QStringList options = q.value(1).toString().split(',');
        QCOMPARE(options.size(), 4);
        QVERIFY(options.contains(q.value(2).toString()));
    }
    QCOMPARE(n, 10);
}

void TestCoursewareTool::makedbKeepsLearnerData()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("area.ck");
    const QString schema = qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/resources/db/schema.sql";
    const QStringList args = {"makedb", "--schema", schema, "--sources", fixtures() + "/good", "--edition", "2", "--out", out};
    QCOMPARE(tool(args).code, 0);

    // Without learner data the file is made again from the sources.
    {
        Db db(out);
        QVERIFY(db.exec("update lession set title='changed'"));
    }
    QCOMPARE(tool(args).code, 0);
    {
        Db db(out);
        QCOMPARE(db.value("select count(*) from lession where title='changed'").toInt(), 0);
    }

    // With any learner data it is left exactly as it is.
    const char *rows[] = {
        "insert into score (dj, lession_idx, lession, score) values (1, 0, '课程1', 5)",
        "insert into lession_state (dj, lession_idx, score, passed) values (1, 3, 80, 1)",
        "insert into list (txt_idx) values ('我的文章')",
        "insert into list_txt (title, txt, list) values ('t', 'x', 1)",
    };
    for (const char *row : rows) {
        {
            Db db(out);
            QVERIFY(db.exec("delete from score") && db.exec("delete from lession_state") && db.exec("delete from list")
                    && db.exec("delete from list_txt"));
            QVERIFY(db.exec(row));
            QVERIFY(db.exec("update lession set title='changed'"));
        }
        const Run r = tool(args);
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.contains("left as it is"));
        Db db(out);
        QCOMPARE(db.value("select count(*) from lession where title='changed'").toInt(), 2);
    }
}

void TestCoursewareTool::makedbRefusesBrokenSources()
{
    QTemporaryDir dir;
    copyGood(dir.path());
    const QString out = dir.filePath("area.ck");
    const QString schema = qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/resources/db/schema.sql";
    const QStringList args = {"makedb", "--schema", schema, "--sources", dir.path(), "--edition", "2", "--out", out};
    QCOMPARE(tool(args).code, 0);

    // A text whose answer cannot be read: nothing is written, the old file stays.
    const QString path = dir.filePath("ed2/l02-01.txt");
    writeText(path, readText(path).replace("=: C", "=: X"));
    const Run r = tool(args);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("l02-01.txt:16:"), qPrintable(r.err));
    Db db(out);
    QCOMPARE(db.value("select count(*) from lession").toInt(), 2);

    // A broken text of another edition does not stop this one.
    QVERIFY(tool({"makedb", "--schema", schema, "--sources", dir.path(), "--edition", "0", "--out", dir.filePath("ed0.ck")}).code == 0);
}

void TestCoursewareTool::serverdbHoldsAllEditions()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("lumvex1.mdb");
    const Run r = tool({"serverdb", "--sources", fixtures() + "/good", "--out", out});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString area = dir.filePath("area.ck");
    QCOMPARE(tool({"makedb", "--schema", qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/resources/db/schema.sql",
                   "--out", area})
                 .code,
             0);

    Db server(out), program(area);
    QStringList tables;
    for (const QString &t : server.db.tables())
        if (!t.startsWith("sqlite_"))
            tables << t;
    tables.sort();
    QCOMPARE(tables, QStringList({"answer", "lession"}));
    for (const QString &t : tables) {
        const QSqlRecord a = server.db.record(t), b = program.db.record(t);
        QCOMPARE(a.count(), b.count());
        for (int i = 0; i < a.count(); ++i)
            QCOMPARE(a.fieldName(i), b.fieldName(i));
    }
    QCOMPARE(program.value("select count(*) from lession").toInt(), 0);
    QCOMPARE(server.value("select count(*) from lession").toInt(), 3);
    QCOMPARE(server.value("select count(*) from lession where xxs=0").toInt(), 1);
    QCOMPARE(server.value("select count(*) from lession where xxs=2").toInt(), 2);
    QCOMPARE(server.value("select count(*) from answer").toInt(), 30);
    // Every text has its own ten questions.
    QCOMPARE(server.value("select count(*) from (select lession from answer group by lession having count(*)=10"
                          " and lession in (select id from lession))")
                 .toInt(),
             3);
}

QTEST_GUILESS_MAIN(TestCoursewareTool)
#include "test_coursewaretool.moc"
