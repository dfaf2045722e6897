// The update query: the reply's parts, the version order, the query against
// our update server, and the start window's check built on it.
#include "app/tform2.h"
#include "course/model.h"
#include "material/startupdates.h"
#include "material/tform9.h"
#include "material/updateinfo.h"
#include "platform/database.h"
#include "serverfixture.h"

#include <QCoro/QCoroTask>
#include <QTest>

class TestUpdateQuery : public QObject {
    Q_OBJECT
private slots:
    void replyParts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("refused");
        QTest::newRow("both") << "count=120<br>ver=2.02" << "120" << "2.02" << false;
        QTest::newRow("version runs to the end") << "count=120<br>ver=2.01\r\n" << "120" << "2.01\r\n" << false;
        QTest::newRow("version only") << "ver=2.02" << "0" << "2.02" << false;
        QTest::newRow("count only") << "count=120<br>" << "120" << "0" << false;
        QTest::newRow("count without br") << "count=120" << "" << "0" << false;
        QTest::newRow("version first") << "ver=2.02<br>count=120" << "" << "nt=120" << false;
        QTest::newRow("error anywhere") << "count=1<br>ver=2.0error" << "0" << "0" << true;
        QTest::newRow("empty") << "" << "0" << "0" << false;
    }
    void replyParts()
    {
        QFETCH(QString, reply);
        const UpdateInfo info = ParseUpdateReply(reply);
        QTEST(info.count, "count");
        QTEST(info.version, "version");
        QTEST(info.refused, "refused");
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("newer");
        QTest::newRow("2.1") << "2.1" << true;
        QTest::newRow("10.0") << "10.0" << false;
        QTest::newRow("2.0 is a prefix") << "2.0" << false;
        QTest::newRow("same") << "2.01" << false;
        QTest::newRow("2.010 is longer") << "2.010" << true;
        QTest::newRow("trailing line end") << "2.01\r\n" << true;
        QTest::newRow("empty") << "" << false;
    }
    void versionOrder()
    {
        QFETCH(QString, server);
        QTEST(VersionNewer(server, QStringLiteral("2.01")), "newer");
    }

    void countText()
    {
        QCOMPARE(CountFromText("120"), 120);
        QCOMPARE(CountFromText("12a"), -1);
        QCOMPARE(CountFromText(""), -1);
    }

    // One post "sel=<edition>" to the server; its count is that edition's texts.
    void queryAgainstServer()
    {
        testing::TestEnv env;
        testing::UpdateServerProcess server(QStringLiteral("2.03"));
        server.serveCourseware();
        ServerBase = server.base();
        TForm9 dialog;

        UpdateInfo info = QCoro::waitFor(dialog.QueryUpdateInfo(1));
        QCOMPARE(info.version, QStringLiteral("2.03"));
        QVERIFY(CountFromText(info.count) > 0);
        const int edition1 = CountFromText(info.count);
        info = QCoro::waitFor(dialog.QueryUpdateInfo(-1));
        QVERIFY(CountFromText(info.count) > edition1);

        // The server refuses an edition it does not know: the learner is told.
        env.boxes.expect(QStringLiteral("网络连接失败，请检查!"));
        info = QCoro::waitFor(dialog.QueryUpdateInfo(7));
        QCOMPARE(info.count, QStringLiteral("0"));
        QCOMPARE(info.version, QStringLiteral("0"));
        QCOMPARE(env.boxes.shown.last().caption, QStringLiteral("提示"));

        // No server: nothing is said, both texts stay "0".
        ServerBase = testing::unreachableBase();
        info = QCoro::waitFor(dialog.QueryUpdateInfo(1));
        QCOMPARE(info.count, QStringLiteral("0"));
        QCOMPARE(info.version, QStringLiteral("0"));
        QCOMPARE(env.boxes.shown.size(), 1);
    }

    void checkOutcome_data()
    {
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<int>("localTexts");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("expected");
        QTest::newRow("newer program") << "2.02" << 0 << true << 1;
        QTest::newRow("newer program, fewer texts") << "2.02" << 500 << true << 1;
        QTest::newRow("more texts") << "2.01" << 3 << true << 2;
        QTest::newRow("nothing new") << "2.01" << 500 << true << 0;
        QTest::newRow("older program") << "10.0" << 500 << true << 0;
        QTest::newRow("offline") << "2.02" << 0 << false << 0;
    }
    void checkOutcome()
    {
        QFETCH(QString, serverVersion);
        QFETCH(int, localTexts);
        QFETCH(bool, reachable);
        testing::TestEnv env;
        testing::UpdateServerProcess server(serverVersion);
        server.serveCourseware();
        ServerBase = reachable ? server.base() : testing::unreachableBase();
        CurEdition = 0;
        env.sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "insert into lession (title, txt, types, lession_no, xxs) "
                               "select 't', 'x', 1, 1, 0 from n")
                    .arg(localTexts));
        if (localTexts == 0)
            env.sql(QStringLiteral("delete from lession"));
        TForm2 start(nullptr);
        QTEST(QCoro::waitFor(CheckUpdate(&start)), "expected");
    }

    void checkImpossible()
    {
        testing::TestEnv env;
        TForm2 start(nullptr);
        CurEdition = 0;
        ServerBase.clear(); // no server configured: the check is off
        QCOMPARE(QCoro::waitFor(CheckUpdate(&start)), -1);

        testing::UpdateServerProcess server(QStringLiteral("2.01"));
        server.serveCourseware();
        ServerBase = server.base();
        platform::closeDatabase(); // the local count fails: the check gives up silently
        QCOMPARE(QCoro::waitFor(CheckUpdate(&start)), -1);
        QVERIFY(env.boxes.shown.isEmpty());
    }
};

QTEST_MAIN(TestUpdateQuery)
#include "test_update_query.moc"
