// Test fixture: our update server on 127.0.0.1.
#pragma once
// Our update server on 127.0.0.1 on a free port, serving a temporary folder;
// stopped when the fixture goes.
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace testing {

inline QString toolPath(const QString &tool)
{
    // CTest says where the tools are; run by hand, they lie beside the tests' folder.
    const QString dir = qEnvironmentVariable("BRENLO_TOOLS_DIR");
    return (dir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../tools-bin") : dir) + '/' + tool;
}

// The courseware file of all three editions, made once per test program.
inline QString serverCourseware()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        const QString out = dir.path() + QStringLiteral("/lumvex1.mdb");
        const int rc = QProcess::execute(toolPath(QStringLiteral("coursewaretool")),
                                         {QStringLiteral("serverdb"), QStringLiteral("--sources"),
                                          TestEnv::sourceDir() + QStringLiteral("/resources/courseware"),
                                          QStringLiteral("--out"), out});
        if (rc != 0)
            qFatal("coursewaretool serverdb failed");
        file = out;
    }
    return file;
}

// Runs statements on a database file of its own (the served courseware).
inline void sqlOnFile(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        for (const QString &s : statements) {
            QSqlQuery q(db);
            if (!q.exec(s))
                qFatal("fixture sql failed: %s", qPrintable(s));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

class UpdateServerProcess {
public:
    explicit UpdateServerProcess(const QString &version = QStringLiteral("2.01"))
    {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(toolPath(QStringLiteral("update-server")),
                        {QStringLiteral("--folder"), m_dir.path(), QStringLiteral("--version"), version,
                         QStringLiteral("--port"), QStringLiteral("0")});
        if (m_process.waitForReadyRead(10000))
            port = m_process.readLine().trimmed().toUShort();
        if (port == 0)
            qFatal("the update server did not start");
    }
    ~UpdateServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }
    QString file(const QString &name) const { return m_dir.path() + '/' + name; }
    // Serves the courseware of all three editions.
    QString serveCourseware() const
    {
        QFile::remove(file(QStringLiteral("lumvex1.mdb")));
        QFile::copy(serverCourseware(), file(QStringLiteral("lumvex1.mdb")));
        QFile::setPermissions(file(QStringLiteral("lumvex1.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        return file(QStringLiteral("lumvex1.mdb"));
    }
    void write(const QString &name, const QByteArray &data) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(name));
    }
    quint16 port = 0;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// An address where nothing listens.
inline QString unreachableBase()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

} // namespace testing
