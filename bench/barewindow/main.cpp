// The bare window of the start-up benchmark: a Qt full-screen window and nothing else, as the yardstick.
// It traces its first exposure and its first drawing as the program does (BRENLO_STARTUP_TRACE,
// see app/startuptrace.h), without linking any of the program's libraries, and stays until ended.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <ctime>

namespace {
class ExposeTrace : public QObject {
public:
    explicit ExposeTrace(QWindow *window) : m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done || watched != m_window || event->type() != QEvent::Expose || !m_window->isExposed())
            return false;
        m_done = true;
        write("BareWindow");
        QMetaObject::invokeMethod(this, [this] { write("BareWindow:drawn"); }, Qt::QueuedConnection);
        return false;
    }

private:
    static void write(const QByteArray &name)
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const qint64 ns = qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        QFile status(QStringLiteral("/proc/self/status"));
        QByteArray hwm = "-1", rss = "-1";
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    hwm = line.mid(6).trimmed().split(' ').first();
                if (line.startsWith("VmRSS:"))
                    rss = line.mid(6).trimmed().split(' ').first();
            }
        QFile out(qEnvironmentVariable("BRENLO_STARTUP_TRACE"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Append))
            out.write(name + ' ' + QByteArray::number(ns) + ' ' + hwm + ' ' + rss + '\n');
    }

    QWindow *m_window;
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowFlag(Qt::FramelessWindowHint);
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.winId();
    if (!qEnvironmentVariableIsEmpty("BRENLO_STARTUP_TRACE"))
        app.installEventFilter(new ExposeTrace(w.windowHandle()));
    w.show();
    return app.exec();
}
