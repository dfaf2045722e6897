// The clock, timers, waits, settings store, database values, single instance and random numbers.
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "support/testenv.h"

#include <QApplication>
#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QCoro::Task<> sleeper(platform::StopFlag *stop, qint64 ms, QStringList *log, QString name)
{
    const bool full = co_await platform::sleep(ms, stop);
    *log << QString("%1:%2:%3").arg(name).arg(platform::clock().now()).arg(full ? "done" : "stopped");
}

QCoro::Task<> paced(int steps, qint64 interval, QList<qint64> *at)
{
    const qint64 start = platform::clock().now();
    for (int k = 1; k <= steps; ++k) {
        co_await platform::sleepUntil(start + k * interval);
        at->append(platform::clock().now());
    }
}

QCoro::Task<> waiter(platform::Event *ev, platform::StopFlag *stop, QStringList *log)
{
    const bool got = co_await ev->wait(stop);
    *log << (got ? "notified" : "stopped");
}

bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// Puts an environment variable back as it was.
class EnvGuard {
public:
    explicit EnvGuard(const char *name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_set;
    QByteArray m_value;
};

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void sleepsResumeInTimeOrder()
    {
        testing::TestEnv env(false);
        QStringList log;
        sleeper(nullptr, 300, &log, "b");
        sleeper(nullptr, 100, &log, "a");
        env.clock.advance(99);
        QVERIFY(log.isEmpty());
        env.clock.advance(1000);
        QCOMPARE(log, (QStringList{"a:100:done", "b:300:done"}));
    }

    void stopFlagEndsSleepEarly()
    {
        testing::TestEnv env(false);
        platform::StopFlag stop;
        QStringList log;
        sleeper(&stop, 5000, &log, "s");
        env.clock.advance(200);
        stop = true;
        QVERIFY(log.isEmpty()); // resumed on the clock's next turn, not inside the setter
        env.clock.advance(0);
        QCOMPARE(log, QStringList{"s:200:stopped"});
        // An already set flag does not wait at all.
        sleeper(&stop, 5000, &log, "t");
        QCOMPARE(log.last(), QString("t:200:stopped"));
    }

    void pacedStepsDoNotDrift()
    {
        testing::TestEnv env(false);
        QList<qint64> at;
        paced(100, 30, &at);
        // Advance in uneven chunks, as a busy real loop would.
        for (int i = 0; i < 400; ++i)
            env.clock.advance(7 + i % 5);
        QCOMPARE(at.size(), 100);
        for (int k = 0; k < 100; ++k)
            QCOMPARE(at[k], qint64((k + 1) * 30));
    }

    void timerTicksAndStops()
    {
        testing::TestEnv env(false);
        platform::Timer t(nullptr, 1000);
        int ticks = 0;
        connect(&t, &platform::Timer::timeout, [&] {
            if (++ticks == 3)
                t.stop();
        });
        t.start();
        t.start(); // enabling a running timer does not restart it
        env.clock.advance(2500);
        QCOMPARE(ticks, 2);
        env.clock.advance(10000);
        QCOMPARE(ticks, 3);
        QVERIFY(!t.enabled());
    }

    void eventWaits()
    {
        testing::TestEnv env(false);
        platform::Event ev;
        platform::StopFlag stop;
        QStringList log;
        waiter(&ev, &stop, &log);
        waiter(&ev, nullptr, &log);
        env.clock.advance(1000);
        QVERIFY(log.isEmpty());
        ev.notify();
        env.clock.advance(0);
        QCOMPARE(log, (QStringList{"notified", "notified"}));
        waiter(&ev, &stop, &log);
        stop = true;
        env.clock.advance(0);
        QCOMPARE(log.last(), QString("stopped"));
    }

    void settingsDefaultsAndRanges()
    {
        testing::TestEnv env(false);
        QCOMPARE(ReadRegString("缺少"), QString());
        QVERIFY(!platform::hasRegValue("缺少"));
        WriteRegString("字节训练显示间隔", "9");
        QCOMPARE(ReadRegString("字节训练显示间隔"), QString("9"));
        QCOMPARE(platform::readRegInt("字节训练显示间隔", 3, 0, 9), 9);
        WriteRegString("字节训练显示间隔", "12");
        QCOMPARE(platform::readRegInt("字节训练显示间隔", 3, 0, 9), 3);
        WriteRegString("字节训练显示间隔", "abc");
        QCOMPARE(platform::readRegInt("字节训练显示间隔", 3, 0, 9), 3);
        WriteRegString("字节训练显示间隔", "");
        QVERIFY(platform::hasRegValue("字节训练显示间隔"));
        QCOMPARE(platform::readRegInt("字节训练显示间隔", 3, 0, 9), 3);
    }

    // The settings file: what an earlier version wrote through Qt's own INI
    // form reads the same, what we write Qt reads the same, and a value in
    // one of Qt's typed forms is no value (a damaged "@Variant" could make Qt
    // reserve gigabytes for a list it claims to hold).
    void settingsFileKeepsItsForm()
    {
        testing::TestEnv env(false);
        const QList<std::pair<QString, QString>> values = {
            {"字节训练显示间隔", "9"},
            {"Update/Server", "http://127.0.0.1:8080/"},
            {"标题", "a, b; c = d"},
            {"空格", "  两头有空格  "},
            {"符号", "@开头\"带引号\"\t和\\斜线"},
            {"多行", "第一行\n第二行"},
            {"空", ""},
        };
        QTemporaryDir dir;
        const QString qtFile = dir.filePath("qt.ini");
        {
            QSettings qt(qtFile, QSettings::IniFormat);
            for (const auto &[k, v] : values)
                qt.setValue(k, v);
        }
        QSettings::SettingsMap map;
        QFile f(qtFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(platform::readSettingsFile(f, map));
        for (const auto &[k, v] : values)
            QCOMPARE(map.value(k).toString(), v);

        QFile ours(dir.filePath("ours.ini"));
        QVERIFY(ours.open(QIODevice::WriteOnly));
        QVERIFY(platform::writeSettingsFile(ours, map));
        ours.close();
        QSettings back(ours.fileName(), QSettings::IniFormat);
        for (const auto &[k, v] : values)
            QCOMPARE(back.value(k).toString(), v);

        QBuffer typed;
        typed.setData("[General]\nkept=1\nlist=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n"
                      "rect=@Rect(1 2 3 4)\nat=@@x\n");
        QVERIFY(typed.open(QIODevice::ReadOnly));
        map.clear();
        QVERIFY(platform::readSettingsFile(typed, map));
        QCOMPARE(map.value("kept").toString(), QString("1"));
        QCOMPARE(map.value("at").toString(), QString("@x"));
        QVERIFY(!map.contains("list"));
        QVERIFY(!map.contains("rect"));
    }

    // A text that begins with a byte-order mark's character is stored as it
    // is: not without it (U+FEFF), not with its bytes swapped (U+FFFE; SQLite
    // gives that character back as U+FFFD), and found again by its value.
    void textsKeepTheirFirstCharacter()
    {
        testing::TestEnv env;
        const QChar mark(0xFEFF), swapped(0xFFFE), replacement(0xFFFD);
        const QList<std::pair<QString, QString>> cases = {
            {mark + QString("散文"), mark + QString("散文")},
            {swapped + QString("ab"), replacement + QString("ab")},
            {QString(mark) + mark + "x", QString(mark) + mark + "x"},
            {QString("a") + mark, QString("a") + mark},
            {QString(mark), QString(mark)},
        };
        for (const auto &[text, stored] : cases) {
            platform::exec("delete from list");
            platform::exec("insert into list (txt_idx) values (?)", {text});
            QSqlQuery q = platform::exec("select txt_idx from list");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), stored);
            q = platform::exec("select count(*) from list where txt_idx=?", {text});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
    }

    // A box belongs to a window on screen: a hidden parent (a dialog used only
    // for its queries) gives way to the shown window that holds it.
    void boxBelongsToAWindowOnScreen()
    {
        QWidget start;
        start.setWindowTitle("start");
        start.show();
        auto *query = new QDialog(&start); // never shown
        auto *inside = new QLabel(query);
        auto *onStart = new QLabel(&start);
        const struct {
            QWidget *parent;
            QWidget *owner;
        } cases[] = {{query, &start}, {inside, &start}, {onStart, &start}, {&start, &start}};
        for (const auto &c : cases)
            QCOMPARE(platform::boxOwner(c.parent), c.owner);
        QWidget orphan; // hidden, held by nothing: the active window
        QCOMPARE(platform::boxOwner(&orphan), QApplication::activeWindow());
        QCOMPARE(platform::boxOwner(nullptr), QApplication::activeWindow());

        // The box itself, shown from the hidden dialog.
        QWidget *ownerOfBox = query;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            ownerOfBox = box->parentWidget();
            box->close();
        });
        platform::messageBox("网络连接失败，请检查!", "提示", platform::Buttons::Ok, platform::Icon::Information, query);
        QCOMPARE(ownerOfBox, &start);
    }

    void secondInstanceIsRefused()
    {
        QTemporaryDir prog;
        const QString db = prog.filePath("area.ck");
        QVERIFY(touch(db));
        platform::SingleInstance first, second;
        const QString name = QString("test-%1").arg(QCoreApplication::applicationPid());
        QCOMPARE(first.acquire(name, db), platform::SingleInstance::Acquired);
        QCOMPARE(second.acquire(name, db), platform::SingleInstance::AlreadyRunning);
    }

    void oneProgramPerDatabaseFile()
    {
        // Starts on one area.ck meet whatever their temporary and runtime folders
        // and whichever path leads them to the file; a start on another file runs.
        QTemporaryDir prog, other, envA, envB;
        const QString db = prog.filePath("area.ck");
        QVERIFY(touch(db));
        QVERIFY(touch(other.filePath("area.ck")));
        QVERIFY(QFile::link(prog.path(), envA.filePath("link")));
        const QString name = QString("test-%1").arg(QCoreApplication::applicationPid());
        EnvGuard tmp("TMPDIR"), runtime("XDG_RUNTIME_DIR");

        qputenv("TMPDIR", QFile::encodeName(envA.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(envA.path()));
        platform::SingleInstance first;
        QCOMPARE(first.acquire(name, db), platform::SingleInstance::Acquired);

        qputenv("TMPDIR", QFile::encodeName(envB.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(envB.path()));
        platform::SingleInstance second, throughLink, elsewhere;
        QCOMPARE(second.acquire(name, db), platform::SingleInstance::AlreadyRunning);
        QCOMPARE(throughLink.acquire(name, envA.filePath("link/area.ck")), platform::SingleInstance::AlreadyRunning);
        QCOMPARE(elsewhere.acquire(name, other.filePath("area.ck")), platform::SingleInstance::Acquired);

        first.release(); // the first program ends: the next start runs
        QCOMPARE(second.acquire(name, db), platform::SingleInstance::Acquired);
    }

    void lockFileOfAnEndedProgramIsNoLock()
    {
        // A program that crashed leaves its lock file behind, never its lock.
        QTemporaryDir prog;
        const QString db = prog.filePath("area.ck");
        QVERIFY(touch(db));
        const QString name = QString("test-stale-%1").arg(QCoreApplication::applicationPid());
        const QString lockFile = platform::SingleInstance::lockFilePath(name, db);
        QVERIFY(touch(lockFile));
        platform::SingleInstance s;
        QCOMPARE(s.acquire(name, db), platform::SingleInstance::Acquired);
        s.release();
        QVERIFY(!QFile::exists(lockFile));
    }

    void randomStaysInRange()
    {
        platform::setFixedSeed(7);
        for (int i = 0; i < 1000; ++i) {
            const int r = platform::random(5);
            QVERIFY(r >= 0 && r < 5);
        }
        QCOMPARE(platform::random(0), 0);
        platform::setFixedSeed(7);
        const int a = platform::random(1000);
        platform::randomize(); // a fixed sequence is not reseeded
        platform::setFixedSeed(7);
        QCOMPARE(platform::random(1000), a);
        platform::clearFixedSeed();
    }

    void gbkRoundTrip()
    {
        const QString text = QStringLiteral("快速阅读，一目十行");
        const QByteArray bytes = platform::toGbk(text);
        QCOMPARE(bytes.size(), text.size() * 2);
        QCOMPARE(platform::fromGbk(bytes), text);
    }

    // A screen of ordinary density never loads the @2x pictures (they hold four times the
    // pixels): every picture is its 1x file, drawn 1:1.
    void singleDensityScreenLoadsOneTimesPictures()
    {
        QCOMPARE(platform::pictureScale(), 1);
        QVERIFY(QFile::exists(":/images/main_panel@2x.png"));
        QCOMPARE(platform::pictureFile(":/images/main_panel.png"), QString(":/images/main_panel.png"));
        const QPixmap panel = platform::picture("main_panel.png");
        QCOMPARE(panel.devicePixelRatio(), 1.0);
        QCOMPARE(panel.size(), QImage(":/images/main_panel.png").size());
        const platform::ImageList list("tb_main");
        QCOMPARE(list.picture(0).devicePixelRatio(), 1.0);
        QCOMPARE(list.size(), QImage(":/images/tb_main_0.png").size());
    }

    // A panel reads its picture when it is painted, at its own size when the picture is larger
    // (a background is held at the size of its window, no more), and lets it go when hidden;
    // panels of one picture at one size share it; a picture smaller than its panel is read whole.
    void panelReadsItsPictureWhenPainted()
    {
        const QString background = "main_bg.jpg";
        const QSize file = QImage(":/images/main_bg.jpg").size();
        const int reads = platform::pictureReads(background);
        platform::PicturePanel panel(nullptr, background);
        panel.resize(file / 3);
        platform::PicturePanel twin(nullptr, background);
        twin.resize(file / 3);
        QVERIFY(!panel.faceInMemory());
        QCOMPARE(platform::pictureReads(background), reads);

        const QImage shown = panel.grab().toImage();
        QVERIFY(panel.faceInMemory());
        QCOMPARE(panel.face().size(), file / 3);
        QCOMPARE(panel.face().devicePixelRatio(), 1.0);
        // drawn as the picture stretched over the panel
        const QImage whole = QImage(":/images/main_bg.jpg").scaled(file / 3, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation);
        for (const QPoint at : {QPoint(5, 5), QPoint(file.width() / 6, file.height() / 6),
                                QPoint(file.width() / 3 - 5, file.height() / 3 - 5)}) {
            const QColor a = shown.pixelColor(at), b = whole.pixelColor(at);
            QVERIFY2(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24,
                     qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
        }
        twin.grab();
        QCOMPARE(platform::pictureReads(background), reads + 1);

        panel.show();
        panel.hide();
        QVERIFY(!panel.faceInMemory());
        QVERIFY(twin.faceInMemory());

        platform::PicturePanel wide(nullptr, "course_sep.png");
        wide.resize(1000, 10);
        QCOMPARE(wide.face().size(), QImage(":/images/course_sep.png").size());
    }

    // A panel about to be shown reads its picture ahead on a worker thread: when painted it has
    // the picture at its size, read once.
    void panelReadsAheadOnAWorkerThread()
    {
        const QString name = "read_bg.jpg";
        const QSize size = QImage(":/images/read_bg.jpg").size() / 4;
        const int reads = platform::pictureReads(name);
        platform::PicturePanel panel(nullptr, name);
        panel.resize(size);
        panel.readAhead();
        QVERIFY(!panel.faceInMemory());
        panel.grab();
        QCOMPARE(platform::pictureReads(name), reads + 1);
        QImageReader reader(":/images/read_bg.jpg");
        reader.setScaledSize(size);
        QCOMPARE(panel.face().toImage().convertToFormat(QImage::Format_RGB32),
                 reader.read().convertToFormat(QImage::Format_RGB32));
    }

    // A picture is read once while anyone holds it and let go when nobody does; a list of
    // pictures reads them when it is first asked for one, not when it is made.
    void picturesReadOnceWhileHeld()
    {
        const QString first = ":/images/afterimg_0.png", last = ":/images/afterimg_4.png";
        const int reads = platform::pictureReads(first);
        {
            const platform::ImageList cards("afterimg");
            QCOMPARE(platform::pictureReads(first), reads);
            QCOMPARE(cards.count(), 5);
            QCOMPARE(platform::pictureReads(first), reads + 1);
            QCOMPARE(platform::pictureReads(last), platform::pictureReads(first));
            const platform::ImageList same("afterimg");
            QCOMPARE(same.picture(4).toImage(), cards.picture(4).toImage());
            QCOMPARE(platform::pictureReads(last), reads + 1);
        }
        // Nobody holds them now: they are gone once another picture is read, and read anew.
        platform::picture("course_icon_goal.png");
        const platform::ImageList again("afterimg");
        QVERIFY(!again.picture(0).isNull());
        QCOMPARE(platform::pictureReads(first), reads + 2);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
