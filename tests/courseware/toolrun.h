#pragma once
// Running coursewaretool from a test, its fixture folders and a database
// connection of its own: what the tool's two suites share.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QtTest>

namespace toolrun {

inline const QString kIndent = QStringLiteral("\u3000\u3000");

struct Run {
    int code = -1;
    QString out;
    QString err;
};

inline Run tool(const QStringList &args)
{
    QProcess p;
    p.start(qEnvironmentVariable("BRENLO_TOOLS_DIR") + "/coursewaretool", args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QString fixtures()
{
    return qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/tests/courseware/fixtures";
}

inline QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Copies the good fixture folder into `dir`.
inline void copyGood(const QString &dir)
{
    const QDir src(fixtures() + "/good");
    for (const QString &ed : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(dir).mkpath(ed);
        for (const QString &f : QDir(src.filePath(ed)).entryList(QDir::Files))
            QVERIFY(QFile::copy(src.filePath(ed + "/" + f), dir + "/" + ed + "/" + f));
    }
}

// A separate connection per file, closed again by the destructor.
struct Db {
    explicit Db(const QString &path)
    {
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Db()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }
    QString name = QStringLiteral("test%1").arg(quintptr(this));
    QSqlDatabase db;
};

// Characters of a text as the tool counts them: all but white space.
inline int countChars(const QString &txt)
{
    int n = 0;
    for (QString p : txt.split("\r\n")) {
        if (p.startsWith(kIndent))
            p = p.mid(2);
        for (QChar c : p)
            n += c.isSpace() ? 0 : 1;
    }
    return n;
}

} // namespace toolrun
