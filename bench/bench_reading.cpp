// Runs line reading of one text of lesson 1 in the reading window on the real
// clock (intro, then the half-row steps at the lesson's speed) and reports the
// process CPU time and how far each step came from its schedule (first step +
// k x step wait): median and worst error, and the drift at the end of the text.
//
//   bench_reading [chars-per-minute]      (default 600, the speed of lesson 1)
//
// It reads a copy of the program folder's area.ck (build/bin), so the text is a
// real one of the installed edition. Without a display it runs on the offscreen
// platform; sounds go to a recording backend that notes when each beat starts.
#include "course/model.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "platform/sound.h"
#include "platform/widgets.h"
#include "reading/lessontexts.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/tform5.h"
#include "training/tform4.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>
#include <cmath>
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

// Notes the clock at every beat: a half-row step starts with its beat.
class BeatClock : public platform::RecordingSound {
public:
    std::vector<qint64> beats;
    void playEffect(const QString &name) override
    {
        if (name == QLatin1String("mybeep"))
            beats.push_back(platform::clock().now());
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const float speed = argc > 1 && QString::fromLocal8Bit(argv[1]).toInt() > 0
                            ? float(QString::fromLocal8Bit(argv[1]).toInt())
                            : 600.0f;

    QTemporaryDir folder;
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/area.ck");
    if (!QFile::copy(source, folder.filePath(QStringLiteral("area.ck")))) {
        std::printf("cannot copy %s (build the program first)\n", qPrintable(source));
        return 1;
    }
    QFile(folder.filePath(QStringLiteral("area.ck"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    platform::setProgramFolder(folder.path());
    if (!platform::openDatabase(folder.filePath(QStringLiteral("area.ck")))) {
        std::printf("cannot open the database\n");
        return 1;
    }
    BeatClock sound;
    platform::setSoundBackend(&sound);

    CurLesson = 0;
    CurEdition = 2;
    FirstIntroShown = true; // the ordinary 3 s intro
    ResetReadIds();
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form5->ReadSpeed = speed;
    Form5->TextsPerRun = 1;
    Form5->show();

    const double cpuStart = cpuMs();
    const qint64 wallStart = platform::clock().now();
    double cpuAtSteps = -1;
    qint64 wallAtSteps = -1;
    double cpuAtEnd = -1;
    qint64 wallAtEnd = -1;
    // The reading is over when the quiz card shows; a coarse look is enough.
    QTimer watch;
    watch.setInterval(250);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (cpuAtSteps < 0 && !sound.beats.empty()) {
            cpuAtSteps = cpuMs();
            wallAtSteps = platform::clock().now();
        }
        if (Form5->Panel4->isVisible() || !Form5->Running()) {
            cpuAtEnd = cpuMs();
            wallAtEnd = platform::clock().now();
            Form5->close();
            app.quit();
        }
    });
    watch.start();
    Form5->StartReading(1);
    app.exec();

    const double cpu = cpuAtEnd - cpuStart;
    const double wall = double(wallAtEnd - wallStart);
    const auto &b = sound.beats;
    if (b.size() < 3) {
        std::printf("no steps measured\n");
        return 1;
    }
    // The step wait as the run computes it.
    const int rows = int(Form5->RichEdit2->rowCount());
    const double wait = double(b.back() - b.front()) / double(b.size() - 1);
    std::printf("line reading, lesson 1, %.0f chars/min: %d rows, %zu half-row steps, %.1f s on the real clock, "
                "platform %s\n",
                double(speed), rows, b.size(), wall / 1000.0, qPrintable(QApplication::platformName()));
    std::printf("process CPU time: %.0f ms = %.2f%% of one core (intro and reading)\n", cpu, 100.0 * cpu / wall);
    if (cpuAtSteps >= 0) {
        const double stepCpu = cpuAtEnd - cpuAtSteps;
        const double stepWall = double(wallAtEnd - wallAtSteps);
        std::printf("  of which the paced steps: %.0f ms over %.1f s = %.2f%%\n", stepCpu, stepWall / 1000.0,
                    100.0 * stepCpu / stepWall);
    }
    // Each step against the schedule first + k x wait, the wait by the run's own rule.
    QSqlQuery q = platform::exec(QStringLiteral("select words from lession where id=?"), {ReadIds.value(0)});
    const int words = q.next() ? q.value(0).toInt() : 0;
    const int planned = TForm5::StepWait(words, speed, rows, 0.5, 40);
    const double step = planned > 0 ? planned : wait;
    std::vector<double> errors;
    for (size_t k = 0; k < b.size(); ++k)
        errors.push_back(double(b[k] - b.front()) - double(k) * step);
    std::vector<double> magnitudes;
    for (double e : errors)
        magnitudes.push_back(std::fabs(e));
    std::sort(magnitudes.begin(), magnitudes.end());
    std::printf("step wait %.0f ms; timing error: median %.1f ms, worst %.1f ms, drift at the end %+.1f ms\n", step,
                magnitudes[magnitudes.size() / 2], magnitudes.back(), errors.back());
    delete Form5;
    delete Form4;
    platform::setSoundBackend(nullptr);
    return 0;
}
