// Benchmark: time and memory of imports of 1,000 and 10,000 articles.
// Imports article packages and course-text files of 1,000 and 10,000 articles
// on the real clock, as the pages run them (in slices that give way to the event
// loop), and reports the time of each, the ratio 10,000 : 1,000 (about 10 when
// the cost is linear), the longest slice (how long the window would wait), and
// the peak memory the import added against the size of the file.
//
//   bench_import [extra-articles]     (also imports files of that many articles)
//
// Each import runs in a process of its own (so that its peak memory is its own),
// after a small warm-up import, into a fresh copy of the program folder's
// area.ck (build/bin).
#include "material/courseimport.h"
#include "material/importjob.h"
#include "material/packages.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QProcess>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

QString title(int i) { return QStringLiteral("第%1篇").arg(i, 6, 10, QLatin1Char('0')); }

// A paragraph of about 300 characters, different for each article.
QString paragraph(int i)
{
    return QStringLiteral("　　第%1篇文章写的是秋天的早晨：太阳刚刚升起，路边的草叶上还挂着露水，我们沿着小河慢慢地走，"
                          "远处的山一层一层地亮起来。")
        .arg(i)
        .repeated(5);
}

QByteArray package(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("类别%1\r\n%2\r\n3\r\n%3\r\n%3\r\n%3\r\n").arg(i % 50).arg(title(i), paragraph(i));
    return platform::toGbk(s);
}

QByteArray courseText(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i) {
        s += QStringLiteral("%1、%2\r\n900字\r\n%3\r\n%3\r\n%3\r\n").arg(i).arg(title(i), paragraph(i));
        for (int k = 1; k <= 3; ++k)
            s += QStringLiteral("%1：%2的第%1个问题？\r\nA.夏天 <B.秋天> C.春天 D.冬天\r\n").arg(k).arg(title(i));
    }
    return platform::toGbk(s);
}

// Peak resident memory in kB since the last reset.
long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

long currentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Result {
    double ms = 0;
    qint64 longestSliceMs = 0;
    long addedKb = 0;
    qint64 fileBytes = 0;
    bool ok = false;
};

// Runs one import of the file into a fresh database on the real clock, as the page does.
Result run(bool asPackage, const QString &path, int articles, const QString &source, bool measure)
{
    Result r;
    r.fileBytes = QFile(path).size();
    QTemporaryDir folder;
    const QString db = folder.filePath(QStringLiteral("area.ck"));
    QFile::copy(source, db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!platform::openDatabase(db))
        return r;
    std::unique_ptr<material::ImportJob> job;
    if (asPackage)
        job = std::make_unique<material::PackageImportJob>(path);
    else
        job = std::make_unique<material::CourseImportJob>(path, 1);

    const long before = currentKb();
    if (measure)
        resetPeak();
    QElapsedTimer total, slice;
    QEventLoop loop;
    bool finished = false;
    const std::function<void(double)> progress = [&](double) {
        r.longestSliceMs = std::max(r.longestSliceMs, slice.restart());
    };
    auto task = [&]() -> QCoro::Task<> {
        finished = co_await material::runInSlices(*job, nullptr, &progress);
        loop.quit();
    };
    total.start();
    slice.start();
    task();
    if (!finished)
        loop.exec();
    r.ms = double(total.nsecsElapsed()) / 1e6;
    r.longestSliceMs = std::max(r.longestSliceMs, slice.elapsed()); // the last slice, which commits
    r.addedKb = peakKb() - before;
    if (asPackage)
        r.ok = static_cast<material::PackageImportJob *>(job.get())->succeeded();
    else
        r.ok = static_cast<material::CourseImportJob *>(job.get())->result().error.isEmpty();
    {
        QSqlQuery q = platform::exec(asPackage ? QStringLiteral("select count(*) from list_txt")
                                               : QStringLiteral("select count(*) from lession where lession_no = 1"
                                                                " and idx is not null and title like '第%'"));
        r.ok = r.ok && q.next() && q.value(0).toInt() == articles;
    }
    job.reset();
    platform::closeDatabase();
    return r;
}

// The child: a warm-up import, then the measured one; one line of figures out.
int child(bool asPackage, const QString &path, int articles, const QString &warmup, const QString &source)
{
    run(asPackage, warmup, 10, source, false);
    const Result r = run(asPackage, path, articles, source, true);
    std::printf("%f %lld %ld %lld %d\n", r.ms, r.longestSliceMs, r.addedKb, r.fileBytes, r.ok ? 1 : 0);
    return 0;
}

Result inChild(bool asPackage, int articles, const QTemporaryDir &files, const QString &source)
{
    const QString ext = asPackage ? QStringLiteral(".epp") : QStringLiteral(".txt");
    const QString path = files.filePath(QString::number(articles) + ext);
    const QString warmup = files.filePath(QStringLiteral("warmup") + ext);
    for (const auto &[file, n] : {std::pair{path, articles}, std::pair{warmup, 10}}) {
        if (QFile::exists(file))
            continue;
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(asPackage ? package(n) : courseText(n));
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), asPackage ? QStringLiteral("package") : QStringLiteral("course"), path,
             QString::number(articles), warmup, source});
    p.waitForFinished(-1);
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    Result r;
    if (f.size() == 5) {
        r.ms = f[0].toDouble();
        r.longestSliceMs = f[1].toLongLong();
        r.addedKb = f[2].toLong();
        r.fileBytes = f[3].toLongLong();
        r.ok = f[4] == "1";
    }
    return r;
}

void report(const char *what, int articles, const Result &r)
{
    std::printf("%-12s %7d articles  %8.1f ms (%5.1f us each)  file %6.1f MB  longest slice %3lld ms  "
                "peak memory added %6.1f MB = %.1f x the file%s\n",
                what, articles, r.ms, r.ms * 1000.0 / articles, r.fileBytes / 1048576.0, r.longestSliceMs,
                r.addedKb / 1024.0, r.fileBytes > 0 ? r.addedKb * 1024.0 / double(r.fileBytes) : 0.0,
                r.ok ? "" : "  FAILED");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == QStringLiteral("--child"))
        return child(args[2] == QStringLiteral("package"), args[3], args[4].toInt(), args[5], args[6]);

    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/area.ck");
    if (!QFile::exists(source)) {
        std::printf("cannot find %s (build the program first)\n", qPrintable(source));
        return 1;
    }
    const int extra = args.size() > 1 ? args[1].toInt() : 0;
    QTemporaryDir files;
    for (bool asPackage : {true, false}) {
        const char *what = asPackage ? "package" : "course text";
        const Result small = inChild(asPackage, 1000, files, source);
        const Result large = inChild(asPackage, 10000, files, source);
        report(what, 1000, small);
        report(what, 10000, large);
        std::printf("%-12s ratio 10,000 : 1,000 = %.1f\n", what, large.ms / std::max(0.001, small.ms));
        if (extra > 0)
            report(what, extra, inChild(asPackage, extra, files, source));
    }
    return 0;
}
