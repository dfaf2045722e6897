// Courseware from the update server: the start window's offer, the service
// dialog's panels, the download, the check of the file and its installation.
#include "app/tform2.h"
#include "course/model.h"
#include "course/store.h"
#include "material/startupdates.h"
#include "material/tform9.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "platform/widgets.h"
#include "serverfixture.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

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
        // A text common to every edition.
        testing::sqlOnFile(served, {QStringLiteral("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs)"
                                                   " values ('通用', '通用课文', '4', 0, 3, 9, '', 2)")});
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
        QTest::newRow("not a database") << QStringList() << QByteArray(4096, 'x');
        QTest::newRow("cut short") << QStringList() << QByteArray("SQLite format 3\0", 16);
        QTest::newRow("nothing served") << QStringList() << QByteArray();
        QTest::newRow("no answer table") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, words text, types integer,"
                           " lession_no integer, idx integer, zuoze text, xxs integer)"),
            QStringLiteral("insert into lession values (1, 'a', 'b', '1', 1, 1, 1, '', 0)")} << QByteArray();
        QTest::newRow("column missing") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, types integer, lession_no integer)"),
            QStringLiteral("create table answer (id integer primary key, lession integer, question text, answer text, isok text)"),
            QStringLiteral("insert into lession values (1, 'a', 'b', 1, 1)")} << QByteArray();
        QTest::newRow("no texts of the edition") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, words text, types integer,"
                           " lession_no integer, idx integer, zuoze text, xxs integer)"),
            QStringLiteral("create table answer (id integer primary key, lession integer, question text, answer text, isok text)"),
            QStringLiteral("insert into lession values (1, 'a', 'b', '1', 1, 1, 1, '', 2)")} << QByteArray();
        QTest::newRow("text without body") << QStringList{
            QStringLiteral("create table lession (id integer primary key, title text, txt text, words text, types integer,"
                           " lession_no integer, idx integer, zuoze text, xxs integer)"),
            QStringLiteral("create table answer (id integer primary key, lession integer, question text, answer text, isok text)"),
            QStringLiteral("insert into lession values (1, 'a', '', '1', 1, 1, 1, '', 0)")} << QByteArray();
    }
    void brokenDownload()
    {
        QFETCH(QStringList, make);
        QFETCH(QByteArray, bytes);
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
        env.boxes.expect(DownloadFailedText());
        QCoro::waitFor(dialog.DownloadCourseware());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QCOMPARE(env.boxes.shown.first().caption, QStringLiteral("提示"));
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
        env.boxes.expect(DownloadFailedText());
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
};

QTEST_MAIN(TestCoursewareUpdate)
#include "test_courseware_update.moc"
