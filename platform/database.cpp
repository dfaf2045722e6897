// The one connection to area.ck: opening, checks, queries with bound values.
#include "platform/database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>

namespace platform {

namespace {
const QString kConnection = QStringLiteral("area");

// The indexes the program's lookups need, as resources/db/schema.sql has them.
// A file made before one of them existed gets it when it is opened; the rows
// are not touched. A file that cannot take it (read-only) works without it.
const char *const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS answer_lession ON answer(lession)",
    "CREATE INDEX IF NOT EXISTS score_lesson ON score(dj, lession_idx, id)",
    "CREATE INDEX IF NOT EXISTS state_lesson ON lession_state(dj, lession_idx, id)",
    "CREATE INDEX IF NOT EXISTS lession_title ON lession(title, types)",
    "CREATE INDEX IF NOT EXISTS list_name ON list(txt_idx)",
    "CREATE INDEX IF NOT EXISTS list_txt_article ON list_txt(list_name, title)",
    "CREATE INDEX IF NOT EXISTS list_txt_list ON list_txt(list, id)",
};

// A value as it is bound. SQLite reads a byte-order mark at the start of a
// UTF-16 text as the text's byte order and drops it: a text that begins with
// U+FEFF would lose it, one that begins with U+FFFE would be stored with its
// bytes swapped. A mark of the machine's own order put in front is the one dropped.
QVariant bound(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString s = v.toString();
    if (s.isEmpty() || (s.front() != QChar(0xFEFF) && s.front() != QChar(0xFFFE)))
        return v;
    return QVariant(QChar(0xFEFF) + s);
}

void addMissingIndexes(QSqlDatabase &db)
{
    for (const char *statement : kIndexes) {
        QSqlQuery q(db);
        q.exec(QString::fromLatin1(statement));
    }
}
} // namespace

bool openDatabase(const QString &path, QString *error)
{
    closeDatabase();
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        if (error)
            *error = QStringLiteral("找不到数据库文件：%1").arg(path);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
    db.setDatabaseName(QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        return false;
    }
    // A file that is not a database opens fine and fails on first use: try it now.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        if (error)
            *error = probe.lastError().text();
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        return false;
    }
    addMissingIndexes(db);
    return true;
}

void closeDatabase()
{
    if (!QSqlDatabase::contains(kConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

bool databaseOpen()
{
    return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen();
}

QSqlDatabase database()
{
    if (!databaseOpen())
        throw DbError(QStringLiteral("数据库未打开"));
    return QSqlDatabase::database(kConnection, false);
}

QSqlQuery exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    for (const QVariant &v : values)
        q.addBindValue(bound(v));
    if (!q.exec())
        throw DbError(q.lastError().text());
    return q;
}

Transaction::Transaction()
{
    if (!database().transaction())
        throw DbError(database().lastError().text());
}

Transaction::~Transaction()
{
    if (!m_done && databaseOpen())
        database().rollback();
}

void checkDatabase()
{
    QSqlQuery q = exec(QStringLiteral("PRAGMA quick_check"));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (q.lastError().isValid())
        throw DbError(q.lastError().text());
    if (found != QStringList{QStringLiteral("ok")})
        throw DbError(found.join(QLatin1Char('\n')));
}

QString databaseWriteProblem()
{
    QSqlDatabase db = database();
    // A write that changes nothing and is rolled back: it needs what every
    // save needs (a writable file, and a journal beside it in the folder).
    QString failure;
    if (!db.transaction()) {
        failure = db.lastError().text();
    } else {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
            failure = q.lastError().text();
        } else {
            const qint64 version = q.value(0).toLongLong();
            if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
                failure = q.lastError().text();
        }
        q = QSqlQuery();
        db.rollback();
    }
    if (failure.isEmpty())
        return {};

    const QFileInfo file(QUrl(db.databaseName()).toLocalFile());
    const QString folder = file.absolutePath();
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.isReadOnly())
        return QStringLiteral("area.ck 所在的磁盘是只读的");
    if (!file.isWritable())
        return QStringLiteral("数据库文件 area.ck 是只读的");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("area.ck 所在的文件夹 %1 不允许写入").arg(QDir::toNativeSeparators(folder));
    if (disk.isValid() && disk.bytesAvailable() < 1024 * 1024)
        return QStringLiteral("area.ck 所在的磁盘已满");
    return QStringLiteral("数据库不能写入（%1）").arg(failure);
}

void Transaction::commit()
{
    if (!database().commit())
        throw DbError(database().lastError().text());
    m_done = true;
}

} // namespace platform
