// Tests of courseware updates: the start window's offer, the service dialog, download, installation.
// Courseware from the update server: the start window's offer, the service
// dialog's panels, the download, the check of the file and its installation.
#include "app/startwindow.h"
#include "app/startwindow_updates.h"
#include "course/model.h"
#include "course/store.h"
#include "material/coursewareinstall.h"
#include "material/servicedialog.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "platform/widgets.h"
#include "serverfixture.h"
#include "slowserver.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <sqlite3.h>

namespace {

// Two old texts with questions, one of them from the course-text import.
void oldCourseware(testing::TestEnv &env)
{
    env.sql(QStringLiteral(
        "insert into lession (id, title, txt, words, types, lession_no, idx, zuoze, xxs) values (9001, '旧文', '旧的课文', '4', 1, 1, 1, '', 2);"
        "insert into lession (id, title, txt, words, types, lession_no, idx) values (9002, '导入', '导入的课文', '5', 1, 2, 1);"
        "insert into answer (lession, question, answer, isok) values (9001, '问', '甲,乙', '甲');"
        "insert into answer (lession, question, answer, isok) values (9002, '问', '甲,乙', '乙')"));
}

QList<QVariantList> rows(const QString &sql)
{
    QList<QVariantList> out;
    QSqlQuery q = platform::exec(sql);
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        out << r;
    }
    return out;
}

// The same rows read from the served file.
QList<QVariantList> rowsOfFile(const QString &path, const QString &sql)
{
    QList<QVariantList> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("served"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("served"));
    return out;
}

const QString kLessionSql = QStringLiteral("select id, title, txt, words, types, lession_no, idx, zuoze, xxs from lession order by id");
const QString kAnswerSql = QStringLiteral("select id, lession, question, answer, isok from answer order by id");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Files of the program folder besides the database (a partial download would show here).
QStringList folderFiles()
{
    QStringList files = QDir(platform::programPath(QString())).entryList(QDir::Files);
    files.removeAll(QStringLiteral("area.ck"));
    return files;
}

// The courseware panel of a fresh dialog, shown, edition 2 chosen.
void showCoursewarePanel(TForm9 &dialog)
{
    dialog.SetEditionButtons(2);
    dialog.pl4->hide();
    dialog.show();
}

} // namespace

class TestCoursewareUpdate : public QObject {
    Q_OBJECT
private slots:
    void init() { InstallStartWindowUpdates(); }

    // First activation: the check finds more texts, the learner agrees twice,
    // picks another edition and installs it.
    void offerDownloadAndInstall()
    {
        testing::TestEnv env;
        testing::UpdateServerProcess server(QStringLiteral("2.01"));
        const QString served = server.serveCourseware();
        // A text common to every edition (a copy of an edition-2 text, with its questions).
        testing::sqlOnFile(served, {
            QStringLiteral("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs)"
                           " select '通用', txt, words, 0, 3, 9, '', 2 from lession where id = (select min(id) from lession where xxs = 2)"),
            QStringLiteral("insert into answer (lession, question, answer, isok) select (select max(id) from lession),"
                           " question, answer, isok from answer where lession = (select min(id) from lession where xxs = 2) order by id")});
        ServerBase = server.base();
        oldCourseware(env);
        StoreCurEdition(1);

        TForm2 start(nullptr);
        QVERIFY(start.SpeedButton4->isVisibleTo(start.Panel1));
        env.boxes.expect(QStringLiteral("已经给您准备了新版本的Dorwen快速阅读训练软件，是否立刻更新？"), platform::Answer::Yes);
        env.boxes.expect(QStringLiteral("课件已有新的版本，是否下载该课件？"), platform::Answer::Yes);
        start.show();
        env.clock.advance(0); // the first activation runs the check
        QTRY_VERIFY_WITH_TIMEOUT(Form9 && Form9->isVisible(), 10000);
        TForm9 *dialog = Form9;
        QCOMPARE(env.boxes.shown.at(0).caption, QStringLiteral("更新提示"));
        QVERIFY(dialog->pl2->isVisible());
        QVERIFY(!dialog->pl4->isVisible());
        QVERIFY(dialog->rb2->isChecked()); // the installation's edition, preselected

        dialog->rb1->click();
        env.boxes.expect(QStringLiteral("课件下载成功，确认后开始安装。。。。"));
        env.boxes.expect(QStringLiteral("课件安装完成，请登录使用！"));
        dialog->btn4->click();
        QTRY_VERIFY_WITH_TIMEOUT(!Form9, 10000); // closed and deleted
        QVERIFY(env.boxes.allExpectedShown());
        QVERIFY(env.boxes.unexpected.isEmpty());

        // Exactly the served texts of edition 0 and the common one, keys kept,
        // with their questions; the old texts and their questions are gone.
        QCOMPARE(rows(kLessionSql), rowsOfFile(served, QStringLiteral(
            "select id, title, txt, words, types, lession_no, idx, zuoze, xxs from lession where types = 0 or xxs = 0 order by id")));
        QCOMPARE(rows(kAnswerSql), rowsOfFile(served, QStringLiteral(
            "select id, lession, question, answer, isok from answer where lession in "
            "(select id from lession where types = 0 or xxs = 0) order by id")));
        QVERIFY(env.count(QStringLiteral("answer")) > 0);
        QCOMPARE(CurEdition, 0);
        QCOMPARE(ReadRegString(QStringLiteral("课件版本")), QStringLiteral("0"));
        QVERIFY(!QFile::exists(platform::programPath(QStringLiteral("tmp.dat"))));

        // The start window comes back and turns opaque after 500 ms.
        QVERIFY(start.isVisible());
        QCOMPARE(start.windowOpacity(), 0.0);
        QCOMPARE(start.Timer1->interval(), 500);
        env.clock.advance(500);
        QCOMPARE(start.windowOpacity(), 1.0);
    }

    void panelByAnswer()
    {
        testing::TestEnv env;
        CurEdition = 2;
        {
            // Nothing new: a box says so, no dialog.
            testing::UpdateServerProcess server(QStringLiteral("2.01"));
            server.serveCourseware();
            ServerBase = server.base();
            env.sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
                                   "insert into lession (title, txt, types, lession_no, xxs) select 't', 'x', 1, 1, 2 from n"));
            TForm2 start(nullptr);
            start.show();
            env.boxes.expect(QStringLiteral("您的课件已是最新，暂时没有新的课件!"));
            QCoro::waitFor(UpdateCourseware(&start));
            QVERIFY(env.boxes.allExpectedShown());
            QCOMPARE(start.Timer1->interval(), 500);
        }
        {
            // A newer program: the program panel alone; closing it brings the start window back.
            testing::UpdateServerProcess server(QStringLiteral("2.1"));
            server.serveCourseware();
            ServerBase = server.base();
            TForm2 start(nullptr);
            start.show();
            env.boxes.expect(QStringLiteral("有新版本了！"));
            auto flow = UpdateCourseware(&start);
            QTRY_VERIFY_WITH_TIMEOUT(Form9 && Form9->isVisible(), 10000);
            QVERIFY(Form9->pl4->isVisible());
            QVERIFY(!Form9->pl2->isVisible());
            Form9->SpeedButton2->click();
            QTRY_VERIFY(flow.isReady());
            QVERIFY(start.isVisible());
            QVERIFY(start.Timer1->enabled());
        }
        {
            // The learner enters the program while the server is still asked: nothing follows.
            testing::UpdateServerProcess server(QStringLiteral("2.1"));
            server.serveCourseware();
            ServerBase = server.base();
            TForm2 start(nullptr);
            start.show();
            auto flow = UpdateCourseware(&start);
            start.btn1Click();
            QTRY_VERIFY_WITH_TIMEOUT(flow.isReady(), 10000);
            QVERIFY(!start.isVisible());
            QVERIFY(!Form9 || !Form9->isVisible());
        }
        {
            // No server configured: the start window offers no courseware button.
            ServerBase.clear();
            TForm2 start(nullptr);
            QVERIFY(!start.SpeedButton4->isVisibleTo(start.Panel1));
        }
    }

    // A download that is not sound courseware changes nothing.
    void brokenDownload_data()
    {
        QTest::addColumn<QStringList>("make"); // statements that make the served file; empty: see below
        QTest::addColumn<QByteArray>("bytes"); // served as they are when given
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("下载的课件已损坏，没有安装任何内容。原有的课件没有改变。");
        QTest::newRow("not a database") << QStringList() << QByteArray(4096, 'x') << damaged;
        QTest::newRow("cut short") << QStringList() << QByteArray("SQLite format 3\0", 16) << damaged;
        QTest::newRow("nothing served") << QStringList() << QByteArray() << DownloadFailedText();
        QTest::newRow("no answer table") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, words text, types integer,"
                           " lession_no integer, idx integer, zuoze text, xxs integer)"),
            QStringLiteral("insert into lession values (1, 'a', 'b', '1', 1, 1, 1, '', 0)")} << QByteArray() << damaged;
        QTest::newRow("column missing") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, types integer, lession_no integer)"),
            QStringLiteral("create table answer (id integer primary key, lession integer, question text, answer text, isok text)"),
            QStringLiteral("insert into lession values (1, 'a', 'b', 1, 1)")} << QByteArray() << damaged;
        QTest::newRow("no texts of the edition") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, words text, types integer,"
                           " lession_no integer, idx integer, zuoze text, xxs integer)"),
            QStringLiteral("create table answer (id integer primary key, lession integer, question text, answer text, isok text)"),
            QStringLiteral("insert into lession values (1, 'a', 'b', '1', 1, 1, 1, '', 2)")} << QByteArray() << damaged;
        QTest::newRow("text without body") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, words text, types integer,"
                           " lession_no integer, idx integer, zuoze text, xxs integer)"),
            QStringLiteral("create table answer (id integer primary key, lession integer, question text, answer text, isok text)"),
            QStringLiteral("insert into lession values (1, 'a', '', '1', 1, 1, 1, '', 0)")} << QByteArray() << damaged;
    }
    void brokenDownload()
    {
        QFETCH(QStringList, make);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        testing::TestEnv env;
        testing::UpdateServerProcess server;
        if (!make.isEmpty())
            testing::sqlOnFile(server.file(QStringLiteral("lumvex1.mdb")), make);
        else if (!bytes.isEmpty())
            server.write(QStringLiteral("lumvex1.mdb"), bytes);
        ServerBase = server.base();
        oldCourseware(env);
        const auto before = rows(kLessionSql), answersBefore = rows(kAnswerSql);
        CurEdition = 2;

        TForm9 dialog;
        dialog.SetEditionButtons(0);
        dialog.pl4->hide();
        dialog.show();
        env.boxes.expect(message);
        QCoro::waitFor(dialog.DownloadCourseware());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        // The network's failures in the caption of network messages, the others as hints.
        QCOMPARE(env.boxes.shown.first().caption,
                 message == DownloadFailedText() ? QStringLiteral("提示") : QStringLiteral("温馨提示"));
        QVERIFY(!QFile::exists(platform::programPath(QStringLiteral("tmp.dat"))));
        QCOMPARE(rows(kLessionSql), before);
        QCOMPARE(rows(kAnswerSql), answersBefore);
        QCOMPARE(CurEdition, 2);
        QVERIFY(!dialog.btn4->isEnabled());
        QVERIFY(dialog.isVisible()); // only the close button is left
    }

    // A database error in the middle of the installation leaves the old rows.
    void installationIsAllOrNothing()
    {
        testing::TestEnv env;
        testing::UpdateServerProcess server;
        server.serveCourseware();
        ServerBase = server.base();
        oldCourseware(env);
        platform::exec(QStringLiteral("create trigger refuse before insert on answer "
                                      "begin select raise(abort, 'refused'); end"));
        const auto before = rows(kLessionSql), answersBefore = rows(kAnswerSql);
        CurEdition = 2;

        TForm9 dialog;
        dialog.SetEditionButtons(1);
        dialog.show();
        env.boxes.expect(QStringLiteral("课件下载成功"));
        env.boxes.expect(QStringLiteral("课件安装失败，原有的课件没有改变：\nrefused"));
        QCoro::waitFor(dialog.DownloadCourseware());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(rows(kLessionSql), before);
        QCOMPARE(rows(kAnswerSql), answersBefore);
        QCOMPARE(CurEdition, 2);
    }

    // Closing the dialog while the download runs ends it without a word.
    void closeDuringDownload()
    {
        testing::TestEnv env;
        testing::UpdateServerProcess server;
        server.serveCourseware();
        ServerBase = server.base();
        oldCourseware(env);
        auto *dialog = new TForm9;
        dialog->show();
        auto run = dialog->DownloadCourseware();
        dialog->SpeedButton4->click();
        QVERIFY(run.isReady());
        delete dialog;
        QCOMPARE(env.count(QStringLiteral("lession")), 2);
        QVERIFY(env.boxes.shown.isEmpty());
    }

    // Courseware whose texts the reading window cannot use is refused whole:
    // one broken record of the chosen edition and nothing is installed.
    void recordRulesRefuseWholeFile_data()
    {
        QTest::addColumn<QString>("change"); // statements on the served file, separated by ';'
        // The first text of edition 2 and its first question.
        const QString text = QStringLiteral("(select min(id) from lession where xxs = 2)");
        const QString question = QStringLiteral("(select min(id) from answer where lession = %1)").arg(text);
        QTest::newRow("question NULL") << QStringLiteral("update answer set question = NULL where id = %1").arg(question);
        QTest::newRow("options NULL") << QStringLiteral("update answer set answer = NULL where id = %1").arg(question);
        QTest::newRow("empty option")
            << QStringLiteral("update answer set answer = 'A.甲,B.,C.丙,D.丁', isok = 'A.甲' where id = %1").arg(question);
        QTest::newRow("three options")
            << QStringLiteral("update answer set answer = 'A.甲,B.乙,C.丙', isok = 'A.甲' where id = %1").arg(question);
        QTest::newRow("right one not among them")
            << QStringLiteral("update answer set isok = 'E.戊' where id = %1").arg(question);
        QTest::newRow("nine questions") << QStringLiteral("delete from answer where id = %1").arg(question);
        QTest::newRow("title NULL") << QStringLiteral("update lession set title = NULL where id = %1").arg(text);
        // 10 002 characters, with words telling them truly.
        QTest::newRow("text too long")
            << QStringLiteral("update lession set txt = replace(hex(zeroblob(5001)), '0', '长'), words = '10002' where id = %1")
                   .arg(text);
        QTest::newRow("words not the count")
            << QStringLiteral("update lession set words = cast(words as integer) + 1 where id = %1").arg(text);
        // The reading window holds a text's key as an int.
        QTest::newRow("text key beyond int")
            << QStringLiteral("update answer set lession = 4294967298 where lession = %1;"
                              "update lession set id = 4294967298 where id = %1")
                   .arg(text);
        QTest::newRow("question's text key far beyond whole numbers")
            << QStringLiteral("update answer set lession = 1e300 where id = %1").arg(question);
    }
    void recordRulesRefuseWholeFile()
    {
        QFETCH(QString, change);
        testing::TestEnv env;
        testing::UpdateServerProcess server;
        testing::sqlOnFile(server.serveCourseware(), change.split(u';'));
        ServerBase = server.base();
        oldCourseware(env);
        const auto before = rows(kLessionSql), answersBefore = rows(kAnswerSql);

        TForm9 dialog;
        showCoursewarePanel(dialog);
        env.boxes.expect(QStringLiteral("下载的课件已损坏，没有安装任何内容。原有的课件没有改变。"));
        QCoro::waitFor(dialog.DownloadCourseware());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QCOMPARE(rows(kLessionSql), before);
        QCOMPARE(rows(kAnswerSql), answersBefore);
    }

    // A damaged file that claims a record far larger than itself (54 MB in a
    // file of 4.6 KB, found by fuzzing) is refused without SQLite taking that
    // memory, and SQLite is left without a limit afterwards.
    void damagedFileCannotClaimMemory()
    {
        const QString file =
            testing::TestEnv::sourceDir() + "/tests/fuzz/corpus/courseware/found-record-claims-54mb.dat";
        QVERIFY(QFileInfo(file).isFile());
        const sqlite3_int64 before = sqlite3_memory_used();
        sqlite3_memory_highwater(1);
        CoursewareRows rows;
        QString why;
        QVERIFY(!ReadCourseware(file, 2, rows, &why));
        const sqlite3_int64 taken = sqlite3_memory_highwater(0) - before;
        QVERIFY2(taken < 20 * 1024 * 1024, qPrintable(QString::number(taken)));
        QCOMPARE(sqlite3_hard_heap_limit64(-1), sqlite3_int64(0));
    }

    // A download that stops coming (the stall limit, 30 s) or comes a byte at
    // a time (the deadline, 30 min) ends with its cause told, and leaves
    // area.ck and an earlier tmp.dat as they were, with no partial file.
    void slowDownload_data()
    {
        QTest::addColumn<qint64>("byteEvery"); // virtual ms between bytes after the first 100; 0: none
        QTest::addColumn<qint64>("endsAfter"); // ms after the last byte (stall) or after the start (deadline)
        QTest::addColumn<QString>("cause");
        QTest::newRow("stalls") << qint64(0) << qint64(30000) << QStringLiteral("下载停滞");
        QTest::newRow("trickles") << qint64(25000) << qint64(30 * 60 * 1000) << QStringLiteral("超时");
    }
    void slowDownload()
    {
        QFETCH(qint64, byteEvery);
        QFETCH(qint64, endsAfter);
        QFETCH(QString, cause);
        testing::TestEnv env;
        testing::SlowServer server;
        server.serve("lumvex1.mdb", {testing::SlowServer::okHead(5000), QByteArray(5000, 'x'),
                                     testing::SlowServer::Pace::ByHand});
        ServerBase = server.base();
        oldCourseware(env);
        const auto before = rows(kLessionSql);
        const QString tmp = platform::programPath(QStringLiteral("tmp.dat"));
        writeFile(tmp, "an earlier download");

        TForm9 dialog;
        showCoursewarePanel(dialog);
        const qint64 start = env.clock.now();
        auto run = dialog.DownloadCourseware();
        QTRY_COMPARE(server.requests, 1);
        server.release(100);
        // The bar shows the bytes of the announced length.
        QTRY_COMPARE(dialog.pb1->value(), 100);
        QCOMPARE(dialog.pb1->maximum(), 5000);
        qint64 lastByte = env.clock.now();
        int received = 100;
        env.boxes.expect(DownloadFailedText());
        while (!run.isReady() && env.clock.now() - start < endsAfter + 60000) {
            if (byteEvery > 0) {
                env.clock.advance(byteEvery);
                server.release(1);
                ++received;
                for (int i = 0; i < 5000 && dialog.pb1->value() != received && !run.isReady(); ++i)
                    QTest::qWait(1);
                lastByte = env.clock.now();
            } else {
                env.clock.advance(1000);
            }
            QTest::qWait(5); // the transfer ends on the event loop's next turn
        }
        QVERIFY2(run.isReady(), "the download never ended");
        const qint64 ended = env.clock.now() - (byteEvery > 0 ? start : lastByte);
        QVERIFY2(ended >= endsAfter && ended <= endsAfter + std::max<qint64>(byteEvery, 1000),
                 qPrintable(QString::number(ended)));
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QVERIFY2(env.boxes.shown.first().text.contains(cause), qPrintable(env.boxes.shown.first().text));
        QCOMPARE(env.boxes.shown.first().caption, QStringLiteral("提示"));
        QCOMPARE(readFile(tmp), QByteArray("an earlier download"));
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("tmp.dat")});
        QCOMPARE(rows(kLessionSql), before);
    }

    // The close button during a download is its cancel: nothing is said and
    // nothing changes, not even an earlier tmp.dat.
    void cancelDownloadLeavesAllAsItWas()
    {
        testing::TestEnv env;
        testing::SlowServer server;
        server.serve("lumvex1.mdb", {testing::SlowServer::okHead(5000), QByteArray(5000, 'x'),
                                     testing::SlowServer::Pace::ByHand});
        ServerBase = server.base();
        oldCourseware(env);
        const auto before = rows(kLessionSql);
        const QString tmp = platform::programPath(QStringLiteral("tmp.dat"));
        writeFile(tmp, "an earlier download");

        auto *dialog = new TForm9;
        showCoursewarePanel(*dialog);
        auto run = dialog->DownloadCourseware();
        QTRY_COMPARE(server.requests, 1);
        server.release(2000);
        QTRY_COMPARE(dialog->pb1->value(), 2000);
        dialog->SpeedButton4->click();
        QTRY_VERIFY(run.isReady());
        QVERIFY(!dialog->isVisible());
        delete dialog;
        QVERIFY(env.boxes.shown.isEmpty());
        QCOMPARE(readFile(tmp), QByteArray("an earlier download"));
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("tmp.dat")});
        QCOMPARE(rows(kLessionSql), before);
    }

    // A courseware file beyond the limit (16 MiB) is refused: at once when its
    // length is announced, else once the bytes received pass the limit.
    void oversizedDownload_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("length announced") << true;
        QTest::newRow("endless stream") << false;
    }
    void oversizedDownload()
    {
        QFETCH(bool, announced);
        testing::TestEnv env;
        testing::SlowServer server;
        const qint64 limit = 16LL * 1024 * 1024;
        if (announced)
            server.serve("lumvex1.mdb", {testing::SlowServer::okHead(limit + 1), QByteArray(1000, 'x'),
                                         testing::SlowServer::Pace::ByHand});
        else
            server.serve("lumvex1.mdb", {testing::SlowServer::okHead(), {}, testing::SlowServer::Pace::Endless});
        ServerBase = server.base();
        oldCourseware(env);
        const auto before = rows(kLessionSql);

        TForm9 dialog;
        showCoursewarePanel(dialog);
        env.boxes.expect(QStringLiteral("服务器上的课件文件过大，已停止下载。原有的课件没有改变。"));
        auto run = dialog.DownloadCourseware();
        QTRY_VERIFY_WITH_TIMEOUT(run.isReady(), 20000);
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        if (announced)
            QCOMPARE(server.sent, 0); // refused before a byte of it came
        QVERIFY(folderFiles().isEmpty());
        QCOMPARE(rows(kLessionSql), before);
    }

    // An installation replaces the course texts and nothing of the learner's:
    // results, lesson states and the library stay row for row.
    void resultsSurviveInstall()
    {
        testing::TestEnv env;
        testing::UpdateServerProcess server;
        server.serveCourseware();
        ServerBase = server.base();
        oldCourseware(env);
        env.sql(QStringLiteral(
            "insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 0, 92.5, 85, 90, 1);"
            "insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 1, 40, 0, 0, 0);"
            "insert into score (dj, lession_idx, lession, score, passed, isok, iserr, timer) values (1, 0, '课程1', 6, 1, 4, 0, 12);"
            "insert into score (dj, lession_idx, lession, score, passed, isok, iserr, timer) values (1, 0, '课程20', 87.5, 0, 35, 5, 0);"
            "insert into list (txt_idx) values ('我的文章');"
            "insert into list_txt (title, txt, list, list_name) values ('春天', '春天来了。', 1, '我的文章')"));
        const QStringList learnerTables = {QStringLiteral("select * from lession_state order by id"),
                                           QStringLiteral("select * from score order by id"),
                                           QStringLiteral("select * from list order by id"),
                                           QStringLiteral("select * from list_txt order by id")};
        QList<QList<QVariantList>> before;
        for (const QString &sql : learnerTables)
            before << rows(sql);
        const auto textsBefore = rows(kLessionSql);

        TForm9 dialog;
        showCoursewarePanel(dialog);
        env.boxes.expect(QStringLiteral("课件下载成功"));
        env.boxes.expect(QStringLiteral("课件安装完成"));
        QCoro::waitFor(dialog.DownloadCourseware());
        QVERIFY(env.boxes.allExpectedShown());
        QVERIFY(rows(kLessionSql) != textsBefore); // the courseware did change
        for (int i = 0; i < learnerTables.size(); ++i)
            QCOMPARE(rows(learnerTables.at(i)), before.at(i));
    }
};

QTEST_MAIN(TestCoursewareUpdate)
#include "test_courseware_update.moc"
