// Benchmark: CPU time and step timing of every paced kind of the reading window.
// Runs every paced kind of the reading window on the real clock, one after the
// other in one run: line reading in lessons 1, 10 and 20 (half rows, one row,
// two rows), direct-view reading in lessons 1 and 20 (one row with the beat,
// two rows) and page reading in lesson 5 (three rows with the beat), each at
// its lesson's speed. For each it reports
//   - the pace: the text's characters over the time from the first step to the
//     end of the last (the reading box shown until the questions show), in
//     characters a minute, against the speed the window shows; within 1 %;
//   - how far each step came on screen from its schedule: the start of the
//     reading plus the rows' time of the steps before it at the shown speed
//     (median and worst), and how late the questions came after the last
//     step's end;
// and the process CPU time, over the whole run and over the paced steps.
//
//   bench_reading [seconds-of-reading-per-kind]      (default 7)
//
// It reads a copy of the program folder's area.ck (build/bin) and reads a real
// text of the installed edition, cut to about the given seconds at each
// lesson's speed. Without a display it runs on the offscreen platform; sounds
// go to a recording backend.
#include "course/model.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "platform/sound.h"
#include "platform/widgets.h"
#include "reading/lessontexts.h"
#include "reading/readingbox.h"
#include "reading/readingwindow.h"
#include "reading/textengine.h"
#include "training/markoverlay.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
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

struct Kind {
    const char *name;
    int kind;   // rkLine, rkDirectView, rkPage
    int lesson; // 1-20
};

const Kind kKinds[] = {
    {"line reading, half rows", rkLine, 1},
    {"line reading, one row", rkLine, 10},
    {"line reading, two rows", rkLine, 20},
    {"direct view, one row", rkDirectView, 1},
    {"direct view, two rows", rkDirectView, 20},
    {"page reading, three rows", rkPage, 5},
};

// Rows each step shows, in order, by the rule of the kind: half rows in
// lessons 1-5 of line reading; one or two rows of the text in a blank box in
// later line reading; pages of the box, one, two or three rows a step, never
// over the end of a page, in direct-view and page reading.
std::vector<double> stepRows(int kind, int lesson, int rows, int pageRows)
{
    std::vector<double> steps;
    if (kind == rkLine && lesson <= 5) {
        steps.assign(size_t(2 * rows), 0.5);
        return steps;
    }
    if (kind == rkLine) {
        const int per = lesson <= 10 ? 1 : 2;
        for (int r = 0; r < rows; r += per)
            steps.push_back(std::min(per, rows - r));
        return steps;
    }
    const int per = kind == rkPage ? 3 : lesson <= 10 ? 1 : 2;
    for (int first = 0; first < rows; first += pageRows) {
        const int onPage = std::min(pageRows, rows - first);
        for (int j = 0; j < onPage; j += per)
            steps.push_back(std::min(per, onPage - j));
    }
    return steps;
}

// What the reading box shows black, row by row: one signature a step.
QString blackSignature(const ReadingBox *box)
{
    QString s;
    bool any = false;
    for (int r = 0; r < box->rowCount(); ++r) {
        const QString black = box->blackText(r);
        any = any || !black.trimmed().isEmpty();
        s += QString::number(r) + QLatin1Char(':') + black + QLatin1Char('|');
    }
    return any ? s : QString();
}

// Notes the clock when the reading box and the questions show, and every time
// a new step reaches the screen in the reading box.
class Watcher : public QObject {
public:
    qint64 readingShown = -1, questionsShown = -1;
    double cpuReading = 0, cpuQuestions = 0;
    std::vector<qint64> steps;
    QString last;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o == Form5->Panel9 && readingShown < 0) {
            readingShown = platform::clock().now();
            cpuReading = cpuMs();
        } else if (e->type() == QEvent::Show && o == Form5->Panel4 && readingShown >= 0 && questionsShown < 0) {
            questionsShown = platform::clock().now();
            cpuQuestions = cpuMs();
        } else if (e->type() == QEvent::Paint && o == Form5->RichEdit1 && readingShown >= 0 && questionsShown < 0) {
            const QString sig = blackSignature(Form5->RichEdit1);
            if (!sig.isEmpty() && sig != last)
                steps.push_back(platform::clock().now());
            if (!sig.isEmpty())
                last = sig;
        }
        return false;
    }
};

// The first text of the lesson in the edition, cut so that it reads in about
// `seconds` at `speed`; the lesson's other texts leave the copy, so the run
// takes this one. Returns the stored reference length.
int prepareText(int lesson, double speed, int seconds)
{
    QSqlQuery q = platform::exec(QStringLiteral("select id, txt from lession where lession_no=? and xxs=2 and "
                                                "types=1 order by id limit 1"),
                                 {lesson});
    if (!q.next())
        return 0;
    const int id = q.value(0).toInt();
    const QString txt = NormalizeLineBreaks(q.value(1).toString());
    const int want = std::max(1, int(speed * seconds / 60));
    QString cut;
    int chars = 0;
    for (const QChar c : txt) {
        if (chars >= want)
            break;
        cut += c;
        if (c != QLatin1Char('\n'))
            ++chars;
    }
    cut = cut.trimmed();
    chars = int(cut.size() - cut.count(QLatin1Char('\n')));
    cut.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    platform::exec(QStringLiteral("update lession set txt=?, words=? where id=?"), {cut, QString::number(chars), id});
    platform::exec(QStringLiteral("delete from lession where lession_no=? and xxs=2 and id<>?"), {lesson, id});
    return chars;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 && QString::fromLocal8Bit(argv[1]).toInt() > 0
                            ? QString::fromLocal8Bit(argv[1]).toInt()
                            : 7;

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
    platform::RecordingSound sound;
    platform::setSoundBackend(&sound);

    CurEdition = 2;
    FirstIntroShown = true; // the ordinary 3 s intro
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form5->TextsPerRun = 1;

    std::printf("paced reading on the real clock, platform %s, about %d s of reading a kind\n",
                qPrintable(QApplication::platformName()), seconds);
    std::printf("%-26s %6s %6s %5s %4s %5s %6s %8s %9s %7s %7s %7s %6s\n", "kind", "lesson", "shown", "words",
                "rows", "steps", "page", "read s", "chars/min", "ratio", "median", "worst", "late");
    const double cpuStart = cpuMs();
    const qint64 wallStart = platform::clock().now();
    double cpuSteps = 0;
    qint64 wallSteps = 0;
    bool allWithin = true;
    for (const Kind &k : kKinds) {
        const double speed = 600 + 100 * (k.lesson - 1);
        const int words = prepareText(k.lesson, speed, seconds);
        if (words <= 0) {
            std::printf("%-26s no text for lesson %d\n", k.name, k.lesson);
            return 1;
        }
        Watcher w;
        Form5->Panel9->installEventFilter(&w);
        Form5->Panel4->installEventFilter(&w);
        Form5->RichEdit1->installEventFilter(&w);
        CurLesson = k.lesson - 1;
        Form5->ReadSpeed = float(speed);
        ResetReadIds();
        Form5->StopFlag = false;
        Form5->show();
        Form5->StartReading(k.kind);
        // The reading is over when the questions show; the run ends there.
        QEventLoop loop;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (w.questionsShown >= 0 || !Form5->Running())
                loop.quit();
        });
        watch.start();
        loop.exec();
        watch.stop();
        const QString shownText = Form5->Label2->text();
        const int pageRows = Form5->RichEdit1->linesPerPage();
        Form5->close(); // the run ends; the next one starts from a clean window
        Form5->Panel9->removeEventFilter(&w);
        Form5->Panel4->removeEventFilter(&w);
        Form5->RichEdit1->removeEventFilter(&w);
        if (w.readingShown < 0 || w.questionsShown < 0) {
            std::printf("%-26s the reading did not run to its questions\n", k.name);
            return 1;
        }

        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)/分钟")).match(shownText);
        const double shown = m.hasMatch() ? m.captured(1).toDouble() : 0;
        QSqlQuery q = platform::exec(QStringLiteral("select txt from lession where id=?"), {ReadIds.value(0)});
        QString txt = q.next() ? NormalizeLineBreaks(q.value(0).toString()) : QString();
        if (k.kind == rkLine && k.lesson > 5)
            txt.remove(QLatin1Char('\n')); // read as one paragraph
        const int rows = int(WrapRows(txt, Form5->RichEdit1->font(), Form5->RichEdit1->width()).size());

        const double took = double(w.questionsShown - w.readingShown);
        const double effective = words / (took / 60000.0);
        const double ratio = shown > 0 ? effective / shown : 0;
        allWithin = allWithin && std::fabs(ratio - 1) <= 0.01;
        cpuSteps += w.cpuQuestions - w.cpuReading;
        wallSteps += w.questionsShown - w.readingShown;

        // Each step on screen against the schedule from the shown speed.
        const std::vector<double> planned = stepRows(k.kind, k.lesson, rows, pageRows);
        const double rowMs = words / shown * 60 * 1000 / std::max(1, rows);
        std::vector<double> errors;
        double offset = 0;
        for (size_t i = 0; i < planned.size() && i < w.steps.size(); ++i) {
            errors.push_back(std::fabs(double(w.steps[i] - w.readingShown) - offset));
            offset += std::trunc(rowMs * planned[i]);
        }
        std::sort(errors.begin(), errors.end());
        const double late = double(w.questionsShown - w.readingShown) - offset;
        std::printf("%-26s %6d %6.0f %5d %4d %5zu %6d %8.2f %9.1f %7.4f %5.1fms %5.1fms %+4.0fms%s\n", k.name,
                    k.lesson, shown, words, rows, w.steps.size(), pageRows, took / 1000, effective, ratio,
                    errors.empty() ? 0.0 : errors[errors.size() / 2], errors.empty() ? 0.0 : errors.back(), late,
                    w.steps.size() == planned.size() ? "" : "  (steps seen differ from the rule)");
    }
    const double cpu = cpuMs() - cpuStart;
    const double wall = double(platform::clock().now() - wallStart);
    std::printf("pace within 1%% of the shown speed for every kind: %s\n", allWithin ? "yes" : "NO");
    std::printf("process CPU time: %.0f ms over %.1f s = %.2f%% of one core (intros and reading)\n", cpu,
                wall / 1000, 100.0 * cpu / wall);
    std::printf("  of which the paced steps: %.0f ms over %.1f s = %.2f%%\n", cpuSteps, double(wallSteps) / 1000,
                100.0 * cpuSteps / double(wallSteps));
    delete Form5;
    delete Form4;
    platform::setSoundBackend(nullptr);
    return allWithin ? 0 : 2;
}
