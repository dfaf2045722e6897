// Benchmark: the start-up of the program against a bare Qt full-screen window, in time and memory.
// Starts the program (build/bin/brenlo, on a copy of its folder, with temporary settings) and a
// bare Qt full-screen window (bare_window) one after the other, several runs each, on one X
// display of its own (Xvfb), and prints for both the time from process start to the first window
// exposed on screen and to its first drawing put on screen, the ratios of the two, and the peak
// memory (VmHWM) once the window stands; for the program also its memory on the main window,
// after "enter" and the main window's first seconds.
// Not a test: it prints the figures.
//
//   bench_startup [runs] [--scale 2] [--offscreen]
//
// --scale 2 runs both on a screen of twice the density (QT_SCALE_FACTOR=2, the screen twice as
// large in pixels). --offscreen runs without a display (no input, so no main window figures).
// The windows trace their first exposure themselves (BRENLO_STARTUP_TRACE, app/startuptrace.h).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// A value of /proc/<pid>/status in KiB, -1 when the process is gone.
qint64 statusValue(qint64 pid, const char *key)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    return -1;
}

struct Exposure {
    qint64 ns = 0;
    qint64 hwmKb = 0;
};

// Waits for the trace line of window `name` in `file`.
std::optional<Exposure> waitForExposure(const QString &file, const QByteArray &name, QProcess &process,
                                        int timeoutMs = 30000)
{
    const qint64 until = monotonicNs() + qint64(timeoutMs) * 1000000;
    while (monotonicNs() < until) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() >= 3 && parts[0] == name)
                    return Exposure{parts[1].toLongLong(), parts[2].toLongLong()};
            }
        if (process.state() == QProcess::NotRunning || process.waitForFinished(1))
            return std::nullopt;
    }
    return std::nullopt;
}

void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(5000);
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir src(from);
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + '/' + fi.fileName();
        if (fi.isDir() ? !copyFolder(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}

// An X display of our own: the first free number from 320 on.
struct Display {
    QProcess xvfb;
    QString name;
    bool start(int width, int height)
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (exe.isEmpty())
            return false;
        for (int n = 320; n < 380; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            xvfb.start(exe, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
            if (xvfb.waitForStarted() && !xvfb.waitForFinished(800)) {
                name = QStringLiteral(":%1").arg(n);
                return true;
            }
        }
        return false;
    }
    ~Display() { stop(xvfb); }
};

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    int scale = 1;
    bool offscreen = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--scale") && i + 1 < args.size())
            scale = std::clamp(args[++i].toInt(), 1, 3);
        else if (args[i] == QStringLiteral("--offscreen"))
            offscreen = true;
        else if (args[i].toInt() > 0)
            runs = args[i].toInt();
    }
    const QString here = QCoreApplication::applicationDirPath();
    const QString binDir = qEnvironmentVariable("BRENLO_BIN_DIR", here + QStringLiteral("/../bin"));
    const QString bare = here + QStringLiteral("/bare_window");
    if (!QFile::exists(binDir + QStringLiteral("/brenlo")) || !QFile::exists(bare)) {
        std::printf("needs %s/brenlo and %s (build everything first)\n", qPrintable(binDir), qPrintable(bare));
        return 1;
    }

    // The learner's screen: 1366 x 768 logical pixels at either density.
    const int width = 1366 * scale, height = 768 * scale;
    Display display;
    if (!offscreen && !display.start(width, height)) {
        std::printf("no Xvfb: running offscreen, without the main window\n");
        offscreen = true;
    }

    QTemporaryDir work;
    const QString prog = work.filePath(QStringLiteral("prog"));
    if (!copyFolder(binDir, prog)) {
        std::printf("cannot copy the program folder %s\n", qPrintable(binDir));
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *dir : {"home", "config", "runtime", "tmp"})
        QDir().mkpath(work.filePath(QString::fromLatin1(dir)));
    QFile::setPermissions(work.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("tmp")));
    if (offscreen) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), display.name);
        qputenv("DISPLAY", display.name.toLatin1()); // for xdotool
    }
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (scale != 1)
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    // No JACK client for the music: on a machine without a sound server GStreamer's automatic
    // sink would open one, and a program ended while it does can leave JACK's shared lock
    // (/dev/shm/jack_db-*) held, so that every later player on the machine waits for it.
    env.insert(QStringLiteral("GST_PLUGIN_FEATURE_RANK"), QStringLiteral("jackaudiosink:NONE"));
    const QString trace = work.filePath(QStringLiteral("trace"));
    env.insert(QStringLiteral("BRENLO_STARTUP_TRACE"), trace);

    std::printf("start-up, %d runs each, %s, %dx%d pixels, scale %d\n", runs,
                offscreen ? "offscreen" : qPrintable(QStringLiteral("Xvfb %1").arg(display.name)), width, height, scale);
    std::printf("  run  bare shown  drawn ms  HWM MB | program shown  drawn ms  start HWM MB  main HWM MB  main RSS MB\n");
    QList<double> bareMs, bareDrawnMs, progMs, progDrawnMs, bareHwm, startHwm, mainHwm, mainRss;
    // A first start of each, not counted, so that every counted run finds the files in the cache.
    for (int run = 0; run <= runs; ++run) {
        double bMs = -1, bDrawn = -1, bHwm = -1, pMs = -1, pDrawn = -1, sHwm = -1, mHwm = -1, mRss = -1;

        QFile::remove(trace);
        QProcess b;
        b.setProcessEnvironment(env);
        b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 b0 = monotonicNs();
        b.start(bare, {});
        b.waitForStarted();
        if (const auto e = waitForExposure(trace, "BareWindow", b)) {
            bMs = (e->ns - b0) / 1e6;
            if (const auto d = waitForExposure(trace, "BareWindow:drawn", b))
                bDrawn = (d->ns - b0) / 1e6;
            QThread::msleep(500);
            bHwm = statusValue(b.processId(), "VmHWM:") / 1024.0;
        }
        stop(b);

        QFile::remove(trace);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        const qint64 p0 = monotonicNs();
        p.start(prog + QStringLiteral("/brenlo"), {});
        p.waitForStarted();
        if (const auto e = waitForExposure(trace, "Form2", p)) {
            pMs = (e->ns - p0) / 1e6;
            if (const auto d = waitForExposure(trace, "Form2:drawn", p))
                pDrawn = (d->ns - p0) / 1e6;
            // The start window's first second (it turns opaque after it).
            QThread::msleep(1200);
            sHwm = statusValue(p.processId(), "VmHWM:") / 1024.0;
            if (!offscreen) {
                // "enter" lies at 234,300 (180 x 54) in the 649 x 401 panel centred on the screen.
                const int x = (1366 - 649) / 2 + 324, y = (768 - 401) / 2 + 327;
                QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("mousemove"), QString::number(x * scale), QString::number(y * scale),
                                   QStringLiteral("click"), QStringLiteral("1")});
                if (waitForExposure(trace, "Form1", p)) {
                    // The main window's first second: it turns opaque and its music starts.
                    QThread::msleep(2000);
                    mHwm = statusValue(p.processId(), "VmHWM:") / 1024.0;
                    mRss = statusValue(p.processId(), "VmRSS:") / 1024.0;
                }
            }
        }
        stop(p);

        if (run == 0)
            continue;
        std::printf("  %3d  %10.0f  %8.0f  %6.1f | %13.0f  %8.0f  %12.1f  %11.1f  %11.1f\n", run, bMs, bDrawn, bHwm, pMs,
                    pDrawn, sHwm, mHwm, mRss);
        bareMs << bMs;
        bareDrawnMs << bDrawn;
        progDrawnMs << pDrawn;
        bareHwm << bHwm;
        progMs << pMs;
        startHwm << sHwm;
        mainHwm << mHwm;
        mainRss << mRss;
    }
    const auto ratio = [](const QList<double> &program, const QList<double> &bare) {
        return median(bare) > 0 ? median(program) / median(bare) : 0;
    };
    std::printf("median, shown: bare window %.0f ms, program's start window %.0f ms, ratio %.2f\n", median(bareMs),
                median(progMs), ratio(progMs, bareMs));
    std::printf("median, drawn: bare window %.0f ms, program's start window %.0f ms, ratio %.2f\n",
                median(bareDrawnMs), median(progDrawnMs), ratio(progDrawnMs, bareDrawnMs));
    std::printf("peak memory (VmHWM): bare window %.1f MB, program at the start window %.1f MB\n", median(bareHwm),
                median(startHwm));
    if (!offscreen)
        std::printf("program on the main window: VmHWM %.1f MB, VmRSS %.1f MB\n", median(mainHwm), median(mainRss));
    return 0;
}
