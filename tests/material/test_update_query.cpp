// Tests of the update query and the start window's check.
// The update query: the reply's parts, the version order, the query against
// our update server, and the start window's check built on it.
#include "app/startwindow.h"
#include "app/startwindow_updates.h"
#include "course/model.h"
#include "material/servicedialog.h"
#include "material/updateinfo.h"
#include "platform/database.h"
#include "platform/widgets.h"
#include "serverfixture.h"
#include "slowserver.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

class TestUpdateQuery : public QObject {
    Q_OBJECT
private slots:
    void replyParts_data()
    {
        QTest::addColumn<QString>("reply");
        // The parts are kept as text. countText pins down how they are later turned into numbers.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("refused");
        // The reply has the form "count=N<br>ver=V". These rows fix the exact cut points, odd ones
        // included: the version keeps its CR LF, and a reply in the wrong order gives count "" and
        // version "nt=120".
        QTest::newRow("both") << "count=120<br>ver=2.02" << "120" << "2.02" << false;
        QTest::newRow("version runs to the end") << "count=120<br>ver=2.01\r\n" << "120" << "2.01\r\n" << false;
        QTest::newRow("version only") << "ver=2.02" << "0" << "2.02" << false;
        QTest::newRow("count only") << "count=120<br>" << "120" << "0" << false;
        // Without "<br>" the count comes back empty rather than "0".
        QTest::newRow("count without br") << "count=120" << "" << "0" << false;
        QTest::newRow("version first") << "ver=2.02<br>count=120" << "" << "nt=120" << false;
        // "error" anywhere in the reply marks it refused and resets both parts to "0".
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
        // Every row matches a plain character-by-character comparison against 2.01. "2.1" is newer
        // because '1' > '0'. "10.0" is older because '1' < '2'. A prefix is older, and a longer
        // string is newer, even one that only adds CR LF.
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
        // Any non-digit, or empty text, gives -1.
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

        // Edition 1 must report some texts.
        UpdateInfo info = QCoro::waitFor(dialog.QueryUpdateInfo(1));
        QCOMPARE(info.version, QStringLiteral("2.03"));
        QVERIFY(CountFromText(info.count) > 0);
        const int edition1 = CountFromText(info.count);
        // Edition -1 must report more texts than edition 1.
        info = QCoro::waitFor(dialog.QueryUpdateInfo(-1));
        QVERIFY(CountFromText(info.count) > edition1);

        // The server refuses an edition it does not know: the learner is told.
        env.boxes.expect(QStringLiteral("网络连接失败，请检查!"));
        // An unknown edition gives both parts "0" and one box with the caption 提示.
        info = QCoro::waitFor(dialog.QueryUpdateInfo(7));
        QCOMPARE(info.count, QStringLiteral("0"));
        QCOMPARE(info.version, QStringLiteral("0"));
        QCOMPARE(env.boxes.shown.last().caption, QStringLiteral("提示"));

        // No server: nothing is said, both texts stay "0".
        ServerBase = testing::unreachableBase();
        // An unreachable server also gives "0" for both parts, but adds no box: still just the one
        // from edition 7.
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
        // The expected result is 1 when the server's program is newer, 2 when it has more texts,
        // and 0 otherwise. A newer program gives 1 even when there are fewer texts.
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
        // A recursive CTE numbers rows 1 to localTexts and inserts one text per row, so 500 gives
        // 500 rows.
        env.sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "insert into lession (title, txt, types, lession_no, xxs) "
                               "select 't', 'x', 1, 1, 0 from n")
                    .arg(localTexts));
        // The CTE's base case inserts one row even for 0, so the table is emptied afterwards.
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
        // With no server configured, the check returns -1 at once.
        ServerBase.clear(); // no server configured: the check is off
        QCOMPARE(QCoro::waitFor(CheckUpdate(&start)), -1);

        testing::UpdateServerProcess server(QStringLiteral("2.01"));
        server.serveCourseware();
        ServerBase = server.base();
        // With the database closed the local count fails. The check returns -1 and shows no box.
        platform::closeDatabase(); // the local count fails: the check gives up silently
        QCOMPARE(QCoro::waitFor(CheckUpdate(&start)), -1);
        QVERIFY(env.boxes.shown.isEmpty());
    }

    // A reply that comes one byte every 2 s never ends by itself: the query
    // ends 15 s after it started, the learner is told why, and the start
    // window comes back opaque with its buttons working.
    void trickledReplyEndsByDeadline()
    {
        testing::TestEnv env;
        testing::SlowServer server;
        const QByteArray reply = "count=120<br>ver=2.02";
        server.serve("updateinfo.asp", {testing::SlowServer::okHead(reply.size(), "text/html"), reply,
                                        testing::SlowServer::Pace::ByHand});
        ServerBase = server.base();
        CurEdition = 0;
        TForm2 start(nullptr);
        start.show();
        // Moves the test clock on so the check starts from a fully opaque window.
        env.clock.advance(1000);
        QCOMPARE(start.windowOpacity(), 1.0);

        env.boxes.expect(QStringLiteral("网络连接失败，请检查!"));
        auto flow = UpdateCourseware(&start);
        QCOMPARE(start.windowOpacity(), 0.0); // stepped back for the service
        // Elapsed time is measured on the test clock from here.
        const qint64 asked = env.clock.now();
        QTRY_COMPARE(server.requests, 1);
        qint64 readyAt = -1;
        // Each pass releases one byte and moves the clock on 2000 ms. The 30000 bound makes a
        // missing deadline fail the test instead of hanging it. With 2000 ms steps, a 15 s
        // deadline lands within the 14000 to 16000 window checked below.
        while (env.clock.now() - asked < 30000) {
            server.release(1);
            QTest::qWait(20);
            env.clock.advance(2000);
            QTest::qWait(5); // the request ends on the event loop's next turn
            if (flow.isReady()) {
                readyAt = env.clock.now() - asked;
                break;
            }
        }
        QVERIFY2(readyAt > 14000 && readyAt <= 16000, qPrintable(QString::number(readyAt)));
        QVERIFY(env.boxes.allExpectedShown());
        QVERIFY(env.boxes.shown.first().text.contains(QStringLiteral("超时")));
        QCOMPARE(env.boxes.shown.first().caption, QStringLiteral("提示"));

        QVERIFY(start.isVisible());
        // 500 ms later the window is fully opaque again.
        env.clock.advance(500);
        QCOMPARE(start.windowOpacity(), 1.0);
        start.btn1->click();
        QCOMPARE(start.result(), int(QDialog::Accepted));
    }

    // The courseware button never says "up to date" for a server it did not hear.
    void queryFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("server"); // "none" or a status line
        QTest::addColumn<QString>("cause");
        QTest::newRow("nothing listens") << "none" << "无法连接更新服务器";
        QTest::newRow("server error") << "HTTP/1.1 500 Internal Server Error" << "拒绝";
        QTest::newRow("not found") << "HTTP/1.1 404 Not Found" << "拒绝";
    }
    void queryFailureSaysWhy()
    {
        QFETCH(QString, server);
        QFETCH(QString, cause);
        testing::TestEnv env;
        testing::SlowServer hostile;
        // Replies with the given status line, an empty body and Connection: close. "none" ignores
        // this server and uses an unreachable address.
        hostile.serve("updateinfo.asp", {server.toLatin1() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", {}});
        ServerBase = server == "none" ? testing::unreachableBase() : hostile.base();
        CurEdition = 0;
        TForm2 start(nullptr);
        start.show();
        env.boxes.expect(QStringLiteral("网络连接失败，请检查!"));
        auto flow = UpdateCourseware(&start);
        QTRY_VERIFY_WITH_TIMEOUT(flow.isReady(), 10000);
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QVERIFY2(env.boxes.shown.first().text.contains(cause), qPrintable(env.boxes.shown.first().text));
        QVERIFY(start.isVisible());
        // After the failure the start window's Timer1 runs again.
        QVERIFY(start.Timer1->enabled());
    }

    // The same deadline on the real clock, shortened: a reply trickling a byte
    // every 100 ms ends at the deadline, not after it has all come.
    void deadlineOnTheRealClock()
    {
        testing::TestEnv env;
        // Uses the real clock instead of the test clock.
        platform::setClock(nullptr);
        testing::SlowServer server;
        // 1000 bytes at one per 100 ms would take about 100 s. With a 1000 ms deadline the query
        // must end within 1 to 3 s.
        server.serve("updateinfo.asp", {testing::SlowServer::okHead(1000, "text/html"), QByteArray(1000, ' '),
                                        testing::SlowServer::Pace::Trickle, 100});
        ServerBase = server.base();
        TForm9 dialog;
        dialog.QueryDeadlineMs = 1000;
        QElapsedTimer timer;
        timer.start();
        const UpdateInfo info = QCoro::waitFor(dialog.QueryUpdateInfo(0));
        const qint64 took = timer.elapsed();
        QVERIFY2(took >= 1000 && took < 3000, qPrintable(QString::number(took)));
        QVERIFY(server.sent > 0); // it did trickle
        // The failure is recorded as a timeout, and both parts are "0".
        QCOMPARE(dialog.LastQueryFailure, FetchFailure::TimedOut);
        QCOMPARE(info.count, QStringLiteral("0"));
        QCOMPARE(info.version, QStringLiteral("0"));
    }
};

QTEST_MAIN(TestUpdateQuery)
#include "test_update_query.moc"
