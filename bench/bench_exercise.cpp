// Benchmark: CPU time and step timing of an eye-training item.
// Runs item 1 of lesson 1 in the exercise window for 20 s on the real clock
// (notice, target, paced steps) and reports the process CPU time and how far
// each step came from its schedule (start of the steps + k x step interval).
//
//   bench_exercise [seconds] [--real-sound]
//
// Without a display it runs on the offscreen platform. Sounds go to a recording
// backend unless --real-sound is given, so the figure is the window's own work.
#include "course/model.h"
#include "course/navigation.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "training/countdownnotice.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Notes when the target notice closes: the steps are scheduled from there.
class HideWatch : public QObject {
public:
    qint64 hiddenAt = -1;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && hiddenAt < 0)
            hiddenAt = platform::clock().now();
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int seconds = 20;
    bool realSound = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--real-sound")
            realSound = true;
        else if (a.toInt() > 0)
            seconds = a.toInt();
    }
    platform::RecordingSound recording;
    if (!realSound)
        platform::setSoundBackend(&recording);
    else
        platform::preloadSounds();

    Form4 = new TForm4;
    Form7 = new TForm7;
    Form3 = new TForm3;
    CurLesson = 0;
    course::mainWindowHooks().applyLessonParams = [] {
        Form3->Speed = 300; // lesson 1
        Form3->AnswerSeconds = 6;
    };

    HideWatch watch;
    Form3->Panel2->installEventFilter(&watch);
    std::vector<double> errors;
    QObject::connect(Form3->Timer1, &platform::Timer::timeout, [&] {
        if (watch.hiddenAt < 0 || Form3->StepNo <= 0)
            return;
        // StepNo is the number of points shown so far, this tick's included.
        const qint64 due = watch.hiddenAt + qint64(Form3->Speed) * Form3->StepNo;
        errors.push_back(double(platform::clock().now() - due));
    });

    const double cpuStart = cpuMs();
    const qint64 wallStart = platform::clock().now();
    double cpuAtSteps = -1;
    qint64 wallAtSteps = -1;
    QObject::connect(Form3->Timer1, &platform::Timer::timeout, [&] {
        if (cpuAtSteps < 0) {
            cpuAtSteps = cpuMs();
            wallAtSteps = platform::clock().now();
        }
    });

    Form3->SingleMode = 1;
    Form3->show();
    Form3->StartExercise(1);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();

    const double cpu = cpuMs() - cpuStart;
    const double wall = double(platform::clock().now() - wallStart);
    std::printf("item 1, lesson 1 (step interval %d ms), %.1f s on the real clock, platform %s\n", Form3->Speed,
                wall / 1000.0, qPrintable(QApplication::platformName()));
    std::printf("process CPU time: %.0f ms = %.2f%% of one core\n", cpu, 100.0 * cpu / wall);
    if (cpuAtSteps >= 0) {
        const double stepCpu = cpuMs() - cpuAtSteps;
        const double stepWall = double(platform::clock().now() - wallAtSteps);
        std::printf("  of which the paced steps: %.0f ms over %.1f s = %.2f%%\n", stepCpu, stepWall / 1000.0,
                    100.0 * stepCpu / stepWall);
    }
    if (errors.empty()) {
        std::printf("no steps measured\n");
        return 1;
    }
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        for (double e : errors)
            std::printf("%.0f ", e);
    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double worst = 0;
    for (double e : errors)
        worst = std::max(worst, std::abs(e));
    std::printf("steps: %zu, timing error against the schedule: median %.1f ms, worst %.1f ms, last %.1f ms\n",
                errors.size(), median, worst, errors.back());
    return 0;
}
