// Runs the viewer's paced highlighting (one line a step, book layout) over a
// long article on the real clock and reports the process CPU time and how far
// each step came from its schedule (first step + k x step wait): median and
// worst error, and the drift at the end.
//
//   bench_viewer [speed-item-index] [seconds]   (default 27 = "6000字/分钟", 15 s)
//
// Without a display it runs on the offscreen platform; sounds go to a recording
// backend that notes when each beat starts. Settings go to a temporary folder.
#include "platform/clock.h"
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/tform6.h"

#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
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
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    const int speedIndex = argc > 1 ? std::clamp(atoi(argv[1]), 0, 40) : 27;
    const int seconds = argc > 2 ? std::max(2, atoi(argv[2])) : 15;
    BeatClock sound;
    platform::setSoundBackend(&sound);

    const QString para = QStringLiteral("清晨的阳光透过窗子照进书房，桌上摊开着一本旧书。读书的人不慌不忙，"
                                        "一行一行地看下去，眼睛随着文字移动，心里也跟着故事走远了。");
    QString text;
    for (int i = 0; i < 400; ++i)
        text += para + QStringLiteral("\r\n");

    Form6 = new TForm6;
    TForm6 *v = Form6;
    v->resize(1280, 800);
    v->ComboBox2->setCurrentIndex(speedIndex);
    v->ComboBox4->setCurrentIndex(lmBook);
    v->ComboBox3->setCurrentIndex(1);
    v->ComboBox5->setCurrentIndex(4);
    v->ArticleText = text;
    v->show();
    v->Button1Tag = 0;
    v->StopFlag = false;
    v->OpenArticle(v->ArticleText);

    const double cpuStart = cpuMs();
    const qint64 wallStart = platform::clock().now();
    v->Button6Click();
    QTimer::singleShot(seconds * 1000, [&] { app.quit(); });
    app.exec();
    const double cpu = cpuMs() - cpuStart;
    const double wall = double(platform::clock().now() - wallStart);
    v->close();

    const auto &b = sound.beats;
    if (b.size() < 3) {
        std::printf("no steps measured\n");
        return 1;
    }
    const double step = v->StepWait(4);
    std::printf("viewer paced highlighting, %s, %d chars a line: %zu steps of %.0f ms in %.1f s, platform %s\n",
                qPrintable(v->ComboBox2->currentText()), v->LineChars, b.size(), step, wall / 1000.0,
                qPrintable(QApplication::platformName()));
    std::printf("process CPU time: %.0f ms = %.2f%% of one core\n", cpu, 100.0 * cpu / wall);
    std::vector<double> errors, magnitudes;
    for (size_t k = 0; k < b.size(); ++k)
        errors.push_back(double(b[k] - b.front()) - double(k) * step);
    for (double e : errors)
        magnitudes.push_back(std::fabs(e));
    const size_t worstAt = size_t(std::max_element(magnitudes.begin(), magnitudes.end()) - magnitudes.begin());
    std::sort(magnitudes.begin(), magnitudes.end());
    std::printf("timing error: median %.1f ms, worst %.1f ms (step %zu of %zu), drift at the end %+.1f ms\n",
                magnitudes[magnitudes.size() / 2], magnitudes.back(), worstAt, b.size(), errors.back());
    delete Form6;
    Form6 = nullptr;
    platform::setSoundBackend(nullptr);
    return 0;
}
