// Benchmark: memory of a large download and the deadline of a slow reply.
// Downloads from the update server: the memory of the process while a large
// file streams to disk, and how long a query waits on a server that sends its
// reply one byte every 2 s. Not a test: it prints the figures.
//
//   bench_download [MiB]     (default 200)
// update-server is taken from $BRENLO_TOOLS_DIR, else from the tools' folder
// beside this program's (build/tools-bin).
#include "material/httpfetch.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Resident and peak resident memory of this process, in KiB.
qint64 statusValue(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void largeDownload(qint64 mib)
{
    QTemporaryDir dir;
    {
        QFile big(dir.filePath(QStringLiteral("lumvex1.mdb")));
        big.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'x');
        for (qint64 i = 0; i < mib; ++i)
            big.write(block);
    }
    QProcess server;
    const QString tools = qEnvironmentVariable("BRENLO_TOOLS_DIR",
                                               QCoreApplication::applicationDirPath() + QStringLiteral("/../tools-bin"));
    server.start(tools + QStringLiteral("/update-server"),
                 {QStringLiteral("--folder"), dir.path(), QStringLiteral("--version"), QStringLiteral("2.02")});
    if (!server.waitForReadyRead(10000)) {
        std::printf("update-server did not start\n");
        return;
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.readLine().trimmed().toInt());

    QNetworkAccessManager nam;
    qint64 highest = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { highest = std::max(highest, statusValue("VmRSS:")); });
    const qint64 before = statusValue("VmRSS:");
    resetPeak();
    sampler.start(5);
    FetchOptions o;
    o.deadlineMs = 10 * 60 * 1000;
    o.stallMs = 30000;
    o.maxBytes = (mib + 1) << 20;
    o.saveTo = dir.filePath(QStringLiteral("tmp.dat"));
    QElapsedTimer t;
    t.start();
    const FetchResult r = QCoro::waitFor(httpFetch(&nam, QUrl(base + QStringLiteral("lumvex1.mdb")), std::nullopt, o));
    sampler.stop();
    std::printf("download of %lld MiB: %s in %lld ms; resident memory %lld KiB before, highest sampled %lld KiB, "
                "peak %lld KiB\n",
                mib, r.ok ? "complete" : qPrintable(r.error), t.elapsed(), before, highest, statusValue("VmHWM:"));
    server.kill();
    server.waitForFinished();
}

void trickledQuery()
{
    // A reply of 40 announced bytes that comes one byte every 2 s.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket *s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            if (s->property("answered").toBool())
                return;
            s->setProperty("answered", true);
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 40\r\n\r\n");
            auto *t = new QTimer(s);
            QObject::connect(t, &QTimer::timeout, s, [s] { s->write("c"); });
            t->start(2000);
        });
    });
    QNetworkAccessManager nam;
    FetchOptions o; // the query's own deadline of 15 s
    QElapsedTimer t;
    t.start();
    const FetchResult r = QCoro::waitFor(
        httpFetch(&nam, QUrl(QStringLiteral("http://127.0.0.1:%1/updateinfo.asp").arg(server.serverPort())),
                  QByteArray("sel=2"), o));
    std::printf("query against a reply trickling one byte every 2 s: %s after %lld ms (%lld bytes received)\n",
                r.ok ? "complete" : qPrintable(r.error), t.elapsed(), r.size);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    largeDownload(mib > 0 ? mib : 200);
    trickledQuery();
    return 0;
}
