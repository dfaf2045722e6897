// coursewaretool's database files: the program's area.ck of one edition, made
// anew or over a learner's data, and the update server's file of every edition.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "courseware/toolrun.h"

using namespace toolrun;

class TestCoursewareDb : public QObject {
    Q_OBJECT
private slots:
    void makedbWritesEditionTexts();
    void makedbKeepsLearnerData();
    void makedbRefusesBrokenSources();
    void serverdbHoldsAllEditions();
};

void TestCoursewareDb::makedbWritesEditionTexts()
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
    QCOMPARE(q.value(1).toString(), QString("A.城里的商业中心,B.大学校园附近,C.南方城市的老街,D.新建的住宅小区"));
    QCOMPARE(q.value(2).toString(), QString("C.南方城市的老街"));
    int n = 1;
    while (q.next()) {
        ++n;
        const QStringList options = q.value(1).toString().split(',');
        QCOMPARE(options.size(), 4);
        QVERIFY(options.contains(q.value(2).toString()));
    }
    QCOMPARE(n, 10);
    // The kind of question is for checking only.
    QCOMPARE(db.value("select count(*) from answer where question like '%T:%' or answer like '%T:%'"
                      " or answer like '%细节%' or isok like '%T:%'")
                 .toInt(),
             0);
}

void TestCoursewareDb::makedbKeepsLearnerData()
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

void TestCoursewareDb::makedbRefusesBrokenSources()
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
    QVERIFY2(r.err.contains("l02-01.txt:32:"), qPrintable(r.err));
    Db db(out);
    QCOMPARE(db.value("select count(*) from lession").toInt(), 2);

    // A broken text of another edition does not stop this one.
    QVERIFY(tool({"makedb", "--schema", schema, "--sources", dir.path(), "--edition", "0", "--out", dir.filePath("ed0.ck")}).code == 0);
}

void TestCoursewareDb::serverdbHoldsAllEditions()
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

QTEST_GUILESS_MAIN(TestCoursewareDb)
#include "test_coursewaredb.moc"
