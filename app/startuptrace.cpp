// A trace of the start-up for the start-up benchmark: when and at what memory each window first shows.
#include "app/startuptrace.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

QByteArray statusValue(const QByteArray &status, const char *key)
{
    const qsizetype at = status.indexOf(key);
    if (at < 0)
        return "-1";
    const qsizetype end = status.indexOf('\n', at);
    return status.mid(at + qstrlen(key), end - at - qstrlen(key)).trimmed().split(' ').first();
}

class StartupTrace : public QObject {
public:
    StartupTrace(const QString &path, QObject *parent) : QObject(parent), m_file(path) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || m_seen.contains(watched))
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isExposed())
            return false;
        m_seen.insert(watched);
        QString name = window->objectName();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window && !w->objectName().isEmpty())
                name = w->objectName();
        if (name.isEmpty())
            name = QStringLiteral("window");
        write(name);
        // The exposure is painted and flushed as it is handled: what is queued now comes after.
        QMetaObject::invokeMethod(this, [this, name] { write(name + QStringLiteral(":drawn")); }, Qt::QueuedConnection);
        return false;
    }

private:
    void write(const QString &name)
    {
        const qint64 ns = monotonicNs();
        QFile status(QStringLiteral("/proc/self/status"));
        const QByteArray s = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        if (m_file.isOpen() || m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_file.write(name.toUtf8() + ' ' + QByteArray::number(ns) + ' ' + statusValue(s, "VmHWM:") + ' '
                         + statusValue(s, "VmRSS:") + '\n');
            m_file.flush();
        }
    }

    QFile m_file;
    QSet<QObject *> m_seen;
};

} // namespace

void InstallStartupTrace()
{
    const QString path = qEnvironmentVariable("BRENLO_STARTUP_TRACE");
    if (path.isEmpty() || !qApp)
        return;
    qApp->installEventFilter(new StartupTrace(path, qApp));
}
