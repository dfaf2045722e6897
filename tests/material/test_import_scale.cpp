// Tests of imports of any size: indexes, 10,000 articles, cancelling.
// Imports of any size: the lookups of an import use indexes (added to a file
// that lacks them), 10,000 articles go in whole and once each while the window
// keeps answering, and a cancelled import stores nothing.
#include "material/filedialog.h"
#include "material/lessontextpage.h"
#include "material/librarypage.h"
#include "platform/database.h"
#include "platform/text.h"
#include "support/testenv.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using testing::TestEnv;

namespace {

// Gathers the first column of each result row as strings, in query order.
QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q = platform::exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// On a failed open, QVERIFY returns from this helper only; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Numbers are zero-padded to five digits: 42 gives 第00042篇, so ordering by title matches numeric
// order. substr(title, 2, 5) yields the digits back.
QString title(int i) { return QStringLiteral("第%1篇").arg(i, 5, 10, QLatin1Char('0')); }

// n articles in 20 categories, a few lines of text each.
QByteArray package(int n)
{
    // Each record is five CRLF lines. i % 20 yields the category names 类别0 to 类别19, twenty in all.
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("类别%1\r\n%2\r\n2\r\n这是%2的第一行，写着秋天的早晨。\r\n第二行：%3\r\n")
                 .arg(i % 20)
                 .arg(title(i))
                 .arg(i);
    return platform::toGbk(s);
}

// n course texts of one question each.
QByteArray courseText(int n)
{
    QString s;
    // Markers run 1、 to n、 in order, so each article is taken as the next one.
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("%1、%2\r\n300字\r\n　　这是%2的正文，写着春天的故事。\r\n1：%2写的是什么？\r\n"
                            "A.夏天 <B.春天> C.秋天 D.冬天\r\n")
                 .arg(i)
                 .arg(title(i));
    return platform::toGbk(s);
}

} // namespace

class TestImportScale : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { material::setFileChooser({}); }
    void indexesAddedOnOpen();
    void tenThousandArticles_data();
    void tenThousandArticles();
    void cancelStoresNothing_data();
    void cancelStoresNothing();
};

void TestImportScale::indexesAddedOnOpen()
{
    // The test reads the expected index names from the schema file, so adding an index there needs
    // no change here.
    TestEnv env(false);
    QFile schemaFile(TestEnv::sourceDir() + "/resources/db/schema.sql");
    QVERIFY(schemaFile.open(QIODevice::ReadOnly));
    const QString schema = QString::fromUtf8(schemaFile.readAll());
    QStringList wanted;
    const QRegularExpression indexName(QStringLiteral("CREATE INDEX (?:IF NOT EXISTS )?(\\w+)"));
    for (auto m = indexName.globalMatch(schema); m.hasNext();)
        wanted << m.next().captured(1);
    QVERIFY(wanted.contains(QStringLiteral("list_txt_article")));

    // A file made without the indexes, with a learner's rows in it.
    const QString path = env.folder() + "/area.ck";
    {
        // A separate connection name keeps this file apart from the connection the program opens.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old-file");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The old file is built from the same schema, without its CREATE INDEX statements. Each
        // statement is split on ';' with its "--" comment lines dropped.
        for (QString statement : schema.split(';')) {
            statement = statement.trimmed();
            QStringList lines;
            for (const QString &l : statement.split('\n'))
                if (!l.trimmed().startsWith("--"))
                    lines << l;
            statement = lines.join('\n').trimmed();
            if (statement.isEmpty() || statement.startsWith("CREATE INDEX"))
                continue;
            QSqlQuery q(db);
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
        }
        QSqlQuery q(db);
        QVERIFY(q.exec("insert into list (txt_idx) values ('散文')"));
        QVERIFY(q.exec("insert into list_txt (title, txt, list, list_name) values ('甲', '正文', 1, '散文')"));
        QVERIFY(q.exec("insert into score (dj, lession_idx, lession, score) values (1, 0, '课程1', 6)"));
        db.close();
    }
    // removeDatabase comes after the block so the QSqlDatabase copy is destroyed first; Qt warns
    // if a connection is removed while still in use.
    QSqlDatabase::removeDatabase("old-file");

    QVERIFY(platform::openDatabase(path));
    // sqlite_autoindex entries, made by SQLite for unique constraints, are left out so that only
    // named indexes are compared.
    QStringList have = column("select name from sqlite_master where type = 'index' and name not like 'sqlite_%'");
    have.sort();
    wanted.sort();
    QCOMPARE(have, wanted);
    QCOMPARE(column("select list_name || title || txt from list_txt"), QStringList{"散文甲正文"});
    // The stored 6 reads back as "6.0", so the score column holds it as a real.
    QCOMPARE(column("select lession || '|' || score from score"), QStringList{"课程1|6.0"});

    // The lookups every imported record makes find their rows through an index.
    for (const char *lookup : {"select id from list where txt_idx = 'a'",
                               "select id from list_txt where list_name = 'a' and title = 'b' order by id limit 1",
                               "select id from lession where title = 'a' and types = 1 limit 1",
                               "select id from answer where lession = 1 and question = 'a'",
                               "select title from list_txt where list = 1 order by id"}) {
        QString plan;
        // In the EXPLAIN QUERY PLAN result, column 3 is the detail text. It says USING INDEX or
        // USING COVERING INDEX when a lookup uses an index, and SCAN when it reads the whole
        // table.
        for (QSqlQuery q = platform::exec(QStringLiteral("explain query plan ") + lookup); q.next();)
            plan += q.value(3).toString() + u' ';
        QVERIFY2(plan.contains(QStringLiteral("USING INDEX")) || plan.contains(QStringLiteral("USING COVERING INDEX")),
                 qPrintable(QString::fromLatin1(lookup) + " : " + plan));
    }
    platform::closeDatabase();
}

void TestImportScale::tenThousandArticles_data()
{
    QTest::addColumn<bool>("asPackage");
    QTest::newRow("package") << true;
    QTest::newRow("course text") << false;
}

void TestImportScale::tenThousandArticles()
{
    QFETCH(bool, asPackage);
    constexpr int kArticles = 10000;
    TestEnv env;
    const QString path = env.folder() + (asPackage ? "/big.epp" : "/big.txt");
    writeFile(path, asPackage ? package(kArticles) : courseText(kArticles));
    material::setFileChooser([&](const QString &, material::FileDialogMode) { return path; });
    QWidget host;
    LibraryPage library(&host);
    LessonTextPage lessons(&host);
    if (asPackage)
        env.boxes.expect(QStringLiteral("导入文章成功!"));

    // On the real clock, with a tick every 20 ms: how long the window ever goes unanswered.
    platform::setClock(nullptr);
    QEventLoop loop;
    QElapsedTimer sinceTick, total;
    qint64 longestGap = 0;
    QTimer tick;
    tick.setInterval(20);
    // Done: the package's closing message, or the last article's line in the log
    // (the import commits on its next turn, before the next tick).
    const QString lastLine = u'<' + title(kArticles) + QStringLiteral(">  导入文章成功!");
    bool lastSeen = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // A 20 ms timer delivered late means the event loop was blocked; the largest such gap is
        // kept.
        longestGap = std::max(longestGap, sinceTick.restart());
        // done uses lastSeen from the previous tick, so the loop ends one tick after the last line
        // appears. That leaves the import its turn to commit.
        const bool done = asPackage ? !env.boxes.shown.isEmpty() : lastSeen;
        lastSeen = lessons.Memo2->toPlainText().contains(lastLine);
        // The 120 s cap stops the loop even if the import never finishes, so the timing checks
        // fail instead of hanging.
        if (done || total.elapsed() > 120000)
            loop.quit();
    });
    // Starting from a zero-delay timer puts the click inside loop.exec(), so ticks are served
    // while the import runs.
    QTimer::singleShot(0, [&] {
        total.start();
        sinceTick.start();
        tick.start();
        if (asPackage)
            library.ToolButton15Click();
        else
            lessons.Button18Click();
    });
    loop.exec();
    const qint64 elapsed = total.elapsed();
    platform::setClock(&env.clock);
    qInfo("%d articles in %lld ms, the window at most %lld ms without an answer", kArticles, elapsed, longestGap);
    QVERIFY2(elapsed < 60000 * testing::kTimingAllowance, "far slower than linear");
    QVERIFY2(longestGap < 1000 * testing::kTimingAllowance, "the window froze");

    // Every article once, none lost, none doubled.
    QStringList titles;
    for (int i = 1; i <= kArticles; ++i)
        titles << title(i);
    if (asPackage) {
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(column("select title from list_txt order by title"), titles);
        QCOMPARE(env.count("list"), 20);
        // Each article row must point at the list row whose name matches its own category name.
        QCOMPARE(column("select count(*) from list_txt join list on list.id = list_txt.list"
                        " and list.txt_idx = list_txt.list_name"),
                 QStringList{QString::number(kArticles)});
        QCOMPARE(column("select txt from list_txt where title = '第09999篇'"),
                 QStringList{"这是第09999篇的第一行，写着秋天的早晨。\r\n第二行：9999\r\n"});
    } else {
        QCOMPARE(column("select title from lession order by title"), titles);
        // idx must equal the number in the title: "09999" casts to 9999.
        QCOMPARE(column("select count(*) from lession where idx = cast(substr(title, 2, 5) as integer)"),
                 QStringList{QString::number(kArticles)});
        QCOMPARE(column("select count(*) from answer join lession on lession.id = answer.lession"
                        " where answer.question = lession.title || '写的是什么？'"),
                 QStringList{QString::number(kArticles)});
        QCOMPARE(env.count("answer"), kArticles);
    }
}

void TestImportScale::cancelStoresNothing_data()
{
    QTest::addColumn<bool>("asPackage");
    QTest::newRow("package") << true;
    QTest::newRow("course text") << false;
}

void TestImportScale::cancelStoresNothing()
{
    QFETCH(bool, asPackage);
    TestEnv env;
    const QString path = env.folder() + (asPackage ? "/big.epp" : "/big.txt");
    // 3000 articles leave room to cancel in the middle.
    writeFile(path, asPackage ? package(3000) : courseText(3000));
    material::setFileChooser([&](const QString &, material::FileDialogMode) { return path; });
    QWidget host;
    LibraryPage library(&host);
    LessonTextPage lessons(&host);
    if (asPackage)
        library.ToolButton15Click();
    else
        lessons.Button18Click();

    // The learner presses 取消 once the import is well under way.
    auto *dialog = host.findChild<QDialog *>(QStringLiteral("ImportDialog"));
    QVERIFY(dialog);
    auto *bar = dialog->findChild<QProgressBar *>();
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("ImportCancel"));
    QVERIFY(bar && cancel);
    int storedWhenCancelled = -1;
    // The guard on storedWhenCancelled makes the cancel fire only once, at the first progress
    // value above 800.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (value > 800 && storedWhenCancelled < 0) {
            storedWhenCancelled = env.count(asPackage ? "list_txt" : "lession");
            cancel->click();
        }
    });
    // Advancing the fake clock drives the import until the cancel and its rollback.
    env.clock.advance(10000);
    // A positive count shows rows were written before the cancel. The zero total after it shows
    // every one was undone.
    QVERIFY(storedWhenCancelled > 0);
    QCOMPARE(env.count("list") + env.count("list_txt") + env.count("lession") + env.count("answer"), 0);
    QVERIFY(!host.findChild<QDialog *>(QStringLiteral("ImportDialog")));
    if (!asPackage)
        QVERIFY(lessons.Memo2->toPlainText().endsWith(QStringLiteral("\n导入已取消，本次没有保存任何文章。")));
    // A cancel shows no message box; the course text only gets its log line.
    QVERIFY(env.boxes.shown.isEmpty());
}

QTEST_MAIN(TestImportScale)
#include "test_import_scale.moc"
