// Benchmark: CPU time and step timing of the viewer's highlighting and follow reading.
// Runs the viewer's paced reading on the real clock, one after the other in one
// run: the page panel's highlighting one line a step ("1行加亮") and half a
// line a call ("1个半行加亮"), book layout, over a long article of full lines,
// then the follow panel ("闪烁跟读", 20 characters in 2 rows, with its beat).
// For each it reports
//   - the pace: the characters shown from the first step to the last over
//     that time, in characters a minute, against the speed the viewer shows;
//     within 1 %;
//   - how far each step came from its schedule: the first step plus the time
//     of the characters shown before it at the shown speed (median and worst,
//     and the drift at the end);
// and the process CPU time of each.
//
//   bench_viewer [speed-item-index] [seconds-per-part]   (default 27 = "6000字/分钟", 8 s)
//
// Without a display it runs on the offscreen platform; sounds go to a recording
// backend that notes when each beat starts. Settings go to a temporary folder.
#include "platform/clock.h"
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Notes the clock at every beat, and how many characters are shown then.
class BeatClock : public platform::RecordingSound {
public:
    std::vector<qint64> beats;
    std::vector<int> shown;
    std::function<int()> count;
    void playEffect(const QString &name) override
    {
        if (name != QLatin1String("mybeep"))
            return;
        beats.push_back(platform::clock().now());
        shown.push_back(count ? count() : 0);
    }
};

int litChars(const ReadingBox *box)
{
    int n = 0;
    for (int r = 0; r < box->rowCount(); ++r)
        n += int(box->blackText(r).size());
    return n;
}

int boxChars(const ReadingBox *box)
{
    int n = 0;
    for (const QString &r : box->rows())
        n += int(r.size());
    return n;
}

int speedOf(const QString &item) { return item.left(item.indexOf(QStringLiteral("字"))).toInt(); }

// Prints one part's figures; true when its pace is within 1 % of the speed shown.
bool report(const char *name, const BeatClock &b, int speed, double cpu, double wall)
{
    if (b.beats.size() < 3) {
        std::printf("%-22s no steps measured\n", name);
        return false;
    }
    const size_t n = b.beats.size();
    double chars = 0, offset = 0;
    std::vector<double> errors;
    for (size_t k = 0; k < n; ++k) {
        const double e = double(b.beats[k] - b.beats.front()) - offset;
        errors.push_back(e);
        if (k + 1 < n) {
            chars += b.shown[k];
            offset += std::trunc(60000.0 / speed * b.shown[k]);
        }
    }
    const double span = double(b.beats.back() - b.beats.front());
    const double effective = chars / (span / 60000.0);
    const double ratio = effective / speed;
    const double drift = errors.back();
    for (double &e : errors)
        e = std::fabs(e);
    std::sort(errors.begin(), errors.end());
    std::printf("%-22s %6d %6zu %8.2f %9.1f %7.4f %5.1fms %5.1fms %+5.1fms %6.2f%%\n", name, speed, n, span / 1000,
                effective, ratio, errors[errors.size() / 2], errors.back(), drift, 100.0 * cpu / wall);
    return std::fabs(ratio - 1) <= 0.01;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    const int speedIndex = argc > 1 ? std::clamp(atoi(argv[1]), 0, 40) : 27;
    const int seconds = argc > 2 ? std::max(2, atoi(argv[2])) : 8;

    // One long paragraph: every line of a column is full.
    const QString para = QStringLiteral("清晨的阳光透过窗子照进书房桌上摊开着一本旧书读书的人不慌不忙"
                                        "一行一行地看下去眼睛随着文字移动心里也跟着故事走远了");
    const QString text = para.repeated(400);

    Form6 = new TForm6;
    TForm6 *v = Form6;
    v->resize(1280, 800);
    v->ComboBox2->setCurrentIndex(speedIndex);
    v->ComboBox4->setCurrentIndex(lmBook);
    v->ComboBox3->setCurrentIndex(1);
    v->ArticleText = text;
    v->show();
    v->Button1Tag = 0;
    v->StopFlag = false;
    v->OpenArticle(v->ArticleText);
    std::printf("viewer on the real clock, platform %s, %d characters a line, %d s a part\n",
                qPrintable(QApplication::platformName()), v->LineChars, seconds);
    std::printf("%-22s %6s %6s %8s %9s %7s %7s %7s %7s %7s\n", "part", "shown", "steps", "span s", "chars/min",
                "ratio", "median", "worst", "drift", "CPU");

    bool allWithin = true;
    auto runFor = [&](BeatClock &sound, const std::function<void()> &start, const char *name, int speed) {
        platform::setSoundBackend(&sound);
        const double cpu0 = cpuMs();
        const qint64 wall0 = platform::clock().now();
        start();
        QEventLoop loop; // app.quit() would close the window
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        platform::setSoundBackend(nullptr);
        const double cpu = cpuMs() - cpu0;
        const double wall = double(platform::clock().now() - wall0);
        allWithin = report(name, sound, speed, cpu, wall) && allWithin;
    };

    // The page panel, one line a step, then half a line a call.
    const int modes[2] = {4, 0};
    const char *names[2] = {"page, one line a step", "page, half lines"};
    for (int i = 0; i < 2; ++i) {
        BeatClock sound;
        sound.count = [v] { return litChars(v->RichEdit1); };
        v->ComboBox5->setCurrentIndex(modes[i]);
        runFor(sound, [v] { v->Button6Click(); }, names[i], speedOf(v->ComboBox2->currentText()));
    }

    // The follow panel, its defaults with the beat, at the same speed.
    {
        BeatClock sound;
        sound.count = [v] { return boxChars(v->RichEdit5); };
        v->Panel1->hide();
        v->Panel9->show();
        v->ComboBox6->setCurrentIndex(0);
        v->ComboBox7->setCurrentIndex(speedIndex);
        v->CheckBox1->setChecked(true);
        v->OpenFollow();
        runFor(sound, [v] { v->ComboBox6Change(); }, "follow, flash", speedOf(v->ComboBox7->currentText()));
    }

    std::printf("pace within 1%% of the shown speed for every part: %s\n", allWithin ? "yes" : "NO");
    v->close();
    delete Form6;
    Form6 = nullptr;
    return allWithin ? 0 : 2;
}
