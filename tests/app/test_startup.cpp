// Tests of the main window's creation with its start window.
// The main window's creation with its start window, its layout, music and the
// byte-training settings it restores.
#include "app/categorybuttons.h"
#include "app/mainwindow.h"
#include "app/startwindow.h"
#include "course/model.h"
#include "platform/database.h"
#include "platform/settings.h"
#include "platform/widgets.h"
#include "support/testenv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {
// Presses a button of the start window once its modal loop runs.
void pressOnStartWindow(bool enter)
{
    // The click is queued with a zero delay, so it runs only when an event loop turns, namely the
    // start window's modal loop inside FormCreate; it must therefore be queued before FormCreate
    // is called. true presses btn1, false presses SpeedButton1.
    QTimer::singleShot(0, [enter] {
        if (enter)
            Form2->btn1->click();
        else
            Form2->SpeedButton1->click();
    });
}
} // namespace

// Each test builds its own TestEnv before its TForm1 on the stack, so the window is destroyed
// before the environment it used.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void closeOnStartWindowEndsTheProgram()
    {
        testing::TestEnv env;
        TForm1 f;
        pressOnStartWindow(false);
        // Leaving through SpeedButton1 makes FormCreate return false with QuitRequested set, and
        // the main window is never shown.
        QVERIFY(!f.FormCreate());
        QVERIFY(f.QuitRequested);
        QVERIFY(!f.isVisible());
    }

    void missingDatabaseEndsWithMessage()
    {
        // The environment is made without its database; entering must show the exclamation box as
        // the only expected message, and afterwards no file exists at the database path and
        // ConnStr stays empty.
        testing::TestEnv env(false);
        env.boxes.expect("数据库读取文件失败!请检查是否文件存在,或者重新安装程序！");
        TForm1 f;
        pressOnStartWindow(true);
        QVERIFY(!f.FormCreate());
        QVERIFY(f.EndRequested);
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.first().icon, platform::Icon::Exclamation);
        QVERIFY(!QFile::exists(env.dbPath()));
        QVERIFY(ConnStr.isEmpty());
    }

    void unreadableDatabaseEndsWithMessage()
    {
        testing::TestEnv env(false);
        QFile junk(env.dbPath());
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // Plain text long enough to be read, yet not an SQLite file, so opening fails with the
        // same message prefix.
        junk.write("this is not a database file at all, just some text that is long enough");
        junk.close();
        env.boxes.expect("数据库读取文件失败");
        TForm1 f;
        pressOnStartWindow(true);
        QVERIFY(!f.FormCreate());
    }

    void damagedDatabaseEndsWithMessage()
    {
        // The lesson states read well, but the page of the item records is
        // damaged: the check at start finds it, before any lesson is chosen.
        testing::TestEnv env;
        // One passed lesson and 25 item records give the score table rows, so that damaging its
        // page breaks the data the start check reads.
        env.sql("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 0, 100, 300, 100, 1)");
        for (int k = 1; k <= 25; ++k)
            env.sql(QString("insert into score (dj, lession_idx, lession, score, passed, isok, iserr, timer) "
                            "values (1, 0, '课程%1', 1, 0, 1, 0, 0)").arg(k));
        // rootpage is the score table's root page number; page_size is the database's page size in
        // bytes.
        QSqlQuery q = platform::exec("select (select rootpage from sqlite_master where name='score'), "
                                     "(select page_size from pragma_page_size)");
        QVERIFY(q.next());
        const qint64 page = q.value(0).toLongLong(), pageSize = q.value(1).toLongLong();
        // Assigning an empty query releases the active one, so its connection can be closed before
        // the file is written.
        q = QSqlQuery();
        platform::closeDatabase();
        QFile file(env.dbPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1 and page 1 starts at offset 0, so page p starts at (p − 1)
        // times the page size; for example page 3 with 4096-byte pages starts at byte 8192.
        QVERIFY(file.seek((page - 1) * pageSize));
        file.write(QByteArray(16, '\xff')); // no page type SQLite knows
        file.close();

        env.boxes.expect("数据库读取文件失败!请检查是否文件存在,或者重新安装程序！");
        TForm1 f;
        pressOnStartWindow(true);
        QVERIFY(!f.FormCreate());
        QVERIFY(f.EndRequested);
        QVERIFY(env.boxes.allExpectedShown());
        // Exactly one box: the damage is reported once, at start.
        QCOMPARE(env.boxes.shown.size(), 1);
    }

    // folder false makes area.ck itself refuse writes, folder true the folder holding it; why is
    // the part of the message that names the cause.
    void unwritableDatabaseIsSaidAtStart_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("why");
        QTest::newRow("read-only area.ck") << false << "数据库文件 area.ck 是只读的";
        QTest::newRow("read-only program folder") << true << "area.ck 所在的文件夹";
    }
    void unwritableDatabaseIsSaidAtStart()
    {
        QFETCH(bool, folder);
        QFETCH(QString, why);
        testing::TestEnv env;
        env.sql("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 0, 100, 300, 100, 1)");
        platform::closeDatabase(); // the window opens it itself
        testing::Unwritable readOnly(folder ? env.folder() : env.dbPath());
        // When nothing on this system makes the target refuse writes, the row is skipped rather
        // than failed.
        if (!readOnly.ok())
            QSKIP("nothing here makes a file refuse writes");
        env.boxes.expect("训练成绩无法保存：" + why);
        TForm1 f;
        pressOnStartWindow(true);
        // Start still succeeds: a single exclamation box names the cause and says scores will not
        // be recorded, and the lesson states are read all the same.
        QVERIFY(f.FormCreate()); // the learner goes on, warned
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QVERIFY(env.boxes.shown.first().text.contains("成绩不会被记录"));
        QCOMPARE(env.boxes.shown.first().icon, platform::Icon::Exclamation);
        QCOMPARE(LessonState[0].passed, 1);
    }

    void creationWithDatabase()
    {
        testing::TestEnv env;
        env.sql("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 0, 100, 300, 100, 1)");
        platform::closeDatabase(); // the window opens it itself
        TForm1 f;
        pressOnStartWindow(true);
        QVERIFY(f.FormCreate());
        // The version label gets its text yet stays hidden.
        QCOMPARE(f.Label37->text(), QString("v2.01"));
        QVERIFY(f.Label37->isHidden());
        QCOMPARE(f.lbl2->text(), QString("正式课程"));
        QCOMPARE(f.lbl3->text(), QString("当前课程：未选！"));
        QCOMPARE(LessonState[0].passed, 1);
        QCOMPARE(f.CategoryButtons1->count(), 20);
        QCOMPARE(f.CategoryButtons1->caption(19), QString("   第20课"));
        // Icon 4 marks an open lesson: lesson 0, and lesson 1 because lesson 0 passed; lesson 2,
        // whose predecessor has not passed, gets 5.
        QCOMPARE(f.CategoryButtons1->imageIndex(0), 4);
        QCOMPARE(f.CategoryButtons1->imageIndex(1), 4); // its predecessor passed
        QCOMPARE(f.CategoryButtons1->imageIndex(2), 5);
    }

    // The program's own start makes the main window behind its start window: nothing of it is
    // made before the start window is on screen, all of it (its stored settings restored, the
    // lessons' states shown) while the start window shows, before the learner enters.
    void mainWindowMadeBehindTheStartWindow()
    {
        testing::TestEnv env;
        env.sql("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 0, 100, 300, 100, 1)");
        platform::closeDatabase(); // the window opens it itself
        WriteRegString("字节训练字数", "7");
        // Built this way, the constructor makes none of the window's widgets, so PageControl1 and
        // RadioGroup1 are still null.
        TForm1 f(nullptr, TForm1::Build::BehindStartWindow);
        QVERIFY(!f.PageControl1 && !f.RadioGroup1);
        bool madeWhileShown = false;
        // Runs inside the start window's loop: it waits for Form2 to be exposed, then polls up to
        // 5000 ms for PageControl1 to appear, and checks Form2 is still visible; the && stops at
        // the first failure, and btn1 is clicked in every case so FormCreate can return.
        QTimer::singleShot(0, [&] {
            madeWhileShown = QTest::qWaitForWindowExposed(Form2)
                             && QTest::qWaitFor([&] { return f.PageControl1 != nullptr; }, 5000) && Form2->isVisible();
            Form2->btn1->click();
        });
        QVERIFY(f.FormCreate());
        QVERIFY(madeWhileShown);
        // The value 7 stored before construction is restored into the radio group while the start
        // window shows.
        QCOMPARE(f.RadioGroup1->checkedId(), 7);
        QCOMPARE(f.lbl2->text(), QString("正式课程"));
        QCOMPARE(f.CategoryButtons1->imageIndex(1), 4); // its predecessor passed
        QCOMPARE(f.CategoryButtons1->imageIndex(2), 5);
    }

    void layout_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QPoint>("panel");
        // The expected points match centring a 928 by 690 panel: (1024 − 928) / 2 = 48 and (768 −
        // 690) / 2 = 39; a smaller area gives negative positions, and 927 by 689 gives halves of
        // −1 that C++ integer division truncates to 0.
        QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(48, 39);
        QTest::newRow("1920x1040") << QSize(1920, 1040) << QPoint(496, 175);
        QTest::newRow("smaller than the panel") << QSize(800, 600) << QPoint(-64, -45);
        QTest::newRow("odd overflow") << QSize(927, 689) << QPoint(0, 0);
    }
    void layout()
    {
        QFETCH(QSize, area);
        QFETCH(QPoint, panel);
        testing::TestEnv env;
        TForm1 f;
        // Although bskntbsht1 was shown, FormResize returns to the course panel with bskntbsht10
        // as the active page, and Image1 is stretched over the whole client area.
        f.showPage("bskntbsht1");
        f.resize(area);
        f.FormResize();
        QCOMPARE(f.Panel1->pos(), panel);
        QVERIFY(!f.Panel1->isHidden());
        QVERIFY(!f.Panel12->isHidden());
        QVERIFY(f.PageControl1->isHidden());
        QCOMPARE(f.activePage(), QString("bskntbsht10"));
        QCOMPARE(f.Image1->geometry(), f.rect());
    }

    void turnsOpaqueOneSecondAfterLayout()
    {
        testing::TestEnv env;
        TForm1 f;
        f.setWindowOpacity(0);
        f.resize(1024, 768);
        f.FormResize();
        // The test clock stands still at 999 ms; one more millisecond reaches the second, the
        // window becomes fully opaque and Timer1 stops, so it fires once.
        env.clock.advance(999);
        QCOMPARE(f.windowOpacity(), 0.0);
        env.clock.advance(1);
        QCOMPARE(f.windowOpacity(), 1.0);
        QVERIFY(!f.Timer1->enabled());
    }

    void musicOnFirstActivationOnly()
    {
        testing::TestEnv env;
        // Any file at the music path is enough for the recording backend; two activations record
        // only one open and one play.
        QFile bgm(env.folder() + "/sound/bgm.mp3");
        QVERIFY(bgm.open(QIODevice::WriteOnly));
        bgm.write("ID3 music");
        bgm.close();
        TForm1 f;
        f.FormActivate();
        f.FormActivate();
        QCOMPARE(env.sound.events, (QStringList{"open:bgm.mp3", "play"}));
    }

    void unplayableMusicIsReported_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("damaged file") << true;
        QTest::newRow("the shipped music") << false;
    }
    void unplayableMusicIsReported()
    {
        // The real player: a damaged file opens and fails only as it is read,
        // and then says so as a missing file does; good music says nothing.
        QFETCH(bool, damaged);
        testing::TestEnv env;
        // Passing nullptr makes the rest of the test run on the real player instead of the
        // recording backend.
        platform::setSoundBackend(nullptr);
        const QString bgm = env.folder() + "/sound/bgm.mp3";
        if (damaged) {
            QFile file(bgm);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray junk("ID3");
            quint32 x = 12345;
            // The junk is "ID3" followed by the high byte of each step of a linear congruential
            // generator with the usual 1103515245 and 12345, wrapping modulo 2^32 in quint32,
            // until there are 20000 bytes; the fixed seed makes the file the same on every run.
            while (junk.size() < 20000) {
                x = x * 1103515245u + 12345u;
                junk.append(char(x >> 24));
            }
            file.write(junk);
        } else {
            QVERIFY(QFile::copy(testing::TestEnv::sourceDir() + "/resources/sound/bgm.mp3", bgm));
        }
        env.boxes.allow("背景音乐读取错误，请检查路径是否正确！");
        TForm1 f;
        f.FormActivate();
        if (damaged) {
            // The failure shows up only while the file is read, so the box is awaited for up to 10
            // seconds.
            QTRY_COMPARE_WITH_TIMEOUT(env.boxes.shown.size(), 1, 10000);
            QCOMPARE(env.boxes.shown.first().icon, platform::Icon::Information);
        }
        // The extra wait lets a second report of the same file, or a late report of the good
        // music, show up before the count is checked.
        QTest::qWait(1500); // more errors of the same file, or a late one of good music
        QCOMPARE(env.boxes.shown.size(), damaged ? 1 : 0);
        // Stopping here keeps the real player from going on after the window is gone.
        StopMedia();
    }

    void missingMusicIsReported()
    {
        testing::TestEnv env;
        // No music file is written; two activations must still show the missing-music box only
        // once.
        env.boxes.expect("背景音乐读取错误，请检查路径是否正确！");
        TForm1 f;
        f.FormActivate();
        f.FormActivate();
        QCOMPARE(env.boxes.shown.size(), 1);
        StopMedia(); // harmless with nothing open
    }

    void byteTrainingSettingsFirstStart()
    {
        testing::TestEnv env;
        TForm1 f;
        // With nothing stored, the defaults are 300ms, a radio id of 1 and a ticked box; the radio
        // group and the box write their values back, while the interval list writes nothing.
        f.restoreByteTrainingSettings();
        QCOMPARE(f.ComboBox1->currentText(), QString("300ms"));
        QCOMPARE(f.RadioGroup1->checkedId(), 1);
        QVERIFY(f.CheckBox1->isChecked());
        // The radio group and the box differ from the design, so they write back.
        QCOMPARE(ReadRegString("字节训练字数"), QString("1"));
        QCOMPARE(ReadRegString("字节训练音效"), QString("1"));
        QVERIFY(!platform::hasRegValue("字节训练显示间隔"));
    }

    void byteTrainingSettingsStored_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("intervalText");
        QTest::addColumn<int>("lengthId");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("stored") << "9" << "9" << "0" << "900ms" << 9 << false;
        // "0" unticks the box and any other number, such as "5", ticks it; an interval of "10", a
        // length of "-3", an empty sound value or text that is not a number all fall back to the
        // defaults.
        QTest::newRow("any other number ticks") << "0" << "0" << "5" << "50ms" << 0 << true;
        QTest::newRow("out of range gives defaults") << "10" << "-3" << "" << "300ms" << 1 << true;
        QTest::newRow("not numbers give defaults") << "abc" << "x" << "y" << "300ms" << 1 << true;
    }
    void byteTrainingSettingsStored()
    {
        QFETCH(QString, interval);
        QFETCH(QString, length);
        QFETCH(QString, sound);
        QFETCH(QString, intervalText);
        QFETCH(int, lengthId);
        QFETCH(bool, ticked);
        testing::TestEnv env;
        WriteRegString("字节训练显示间隔", interval);
        WriteRegString("字节训练字数", length);
        WriteRegString("字节训练音效", sound);
        TForm1 f;
        f.restoreByteTrainingSettings();
        QCOMPARE(f.ComboBox1->currentText(), intervalText);
        QCOMPARE(f.RadioGroup1->checkedId(), lengthId);
        QCOMPARE(f.CheckBox1->isChecked(), ticked);
        // Even an invalid stored interval such as "10" or "abc" is read back unchanged, which
        // shows that restoring the list writes nothing.
        QCOMPARE(ReadRegString("字节训练显示间隔"), interval); // the list's restore writes nothing
    }

    void byteTrainingChangesAreStored()
    {
        testing::TestEnv env;
        TForm1 f;
        f.ComboBox1->setCurrentIndex(0);
        // The change handler is called by hand after the index is set; index 0 is stored as "0".
        f.ComboBox1Change();
        QCOMPARE(ReadRegString("字节训练显示间隔"), QString("0"));
        f.RadioGroup1->button(9)->click();
        QCOMPARE(ReadRegString("字节训练字数"), QString("9"));
        f.CheckBox1->click();
        // The click toggles the box, and whichever state results is stored as "1" or "0".
        QCOMPARE(ReadRegString("字节训练音效"), f.CheckBox1->isChecked() ? QString("1") : QString("0"));
    }

    void exitAsksFirst()
    {
        testing::TestEnv env;
        TForm1 f;
        f.show();
        env.boxes.expect("您正在练习中，你确定需要退出吗？", platform::Answer::No);
        // Both SpeedButton1Click and ToolButton8Click ask the same Yes/No question: No keeps the
        // window on screen, Yes hides it.
        f.SpeedButton1Click();
        QVERIFY(f.isVisible());
        QCOMPARE(env.boxes.shown.last().buttons, platform::Buttons::YesNo);
        env.boxes.expect("您正在练习中，你确定需要退出吗？", platform::Answer::Yes);
        f.ToolButton8Click();
        QVERIFY(!f.isVisible());
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs the private slots of
// TestStartup.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
