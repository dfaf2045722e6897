// What every fuzz target stands on: Qt, a folder and a database of its own, table contents.
#include "support.h"

#include "platform/database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
// argc and argv live in static storage because the application object keeps using them for its
// whole life; locals of startQt would dangle once it returned.
int g_argc = 1;
char g_name[] = "fuzz";
char *g_argv[] = {g_name, nullptr};
} // namespace

void startQt(bool widgets)
{
    // A later call returns here whatever it asks for, so the first call decides whether widgets
    // can be made in this process.
    if (QCoreApplication::instance())
        return;
    if (widgets) {
        // Set before the QApplication is built, since the platform plugin is chosen in its
        // constructor; without it a machine with no display would stop the run.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The application object is never deleted and lasts until the process exits.
        new QApplication(g_argc, g_argv);
    } else {
        new QCoreApplication(g_argc, g_argv);
    }
    // The program's own messages (qWarning of refused files) would fill the log.
    qSetMessagePattern(QString());
    // Every message but a fatal one is dropped; a fatal one is printed and aborts, so libFuzzer
    // records the input as a crash.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
            std::abort();
        }
    });
}

QString workDir()
{
    // Under BRENLO_FUZZ_DIR when it is set, else in memory where the system
    // has a folder for it: the targets write a file or two for every input,
    // and a sync must not wait for a disk.
    static const QString base = qEnvironmentVariableIsSet("BRENLO_FUZZ_DIR") ? qEnvironmentVariable("BRENLO_FUZZ_DIR")
                                : QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                      : QDir::tempPath();
    // Static, so every call in the process gets the same folder; QTemporaryDir puts random
    // characters in place of XXXXXX and removes the folder when statics are destroyed at exit.
    static QTemporaryDir dir(base + QStringLiteral("/brenlo-fuzz-XXXXXX"));
    if (!dir.isValid())
        failed(__FILE__, __LINE__, "dir.isValid()", QStringLiteral("no temporary folder"));
    return dir.path();
}

QString workPath(const QString &name) { return workDir() + QLatin1Char('/') + name; }

void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile f(path);
    // Truncate makes a short input replace a longer earlier file entirely; a partial write counts
    // as a failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes.data(), bytes.size()) != bytes.size())
        failed(__FILE__, __LINE__, "write", path);
}

void copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        failed(__FILE__, __LINE__, "open", from);
    writeFile(to, in.readAll());
}

void makeDatabase(const QString &path)
{
    QFile schema(QStringLiteral(BRENLO_SOURCE_DIR "/resources/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        failed(__FILE__, __LINE__, "open", schema.fileName());
    // The old file goes first so the schema runs on an empty database, where its create statements
    // cannot meet tables that already exist.
    QFile::remove(path);
    {
        // A connection of its own name leaves the program's connection alone; the inner block ends
        // `db` before removeDatabase, which wants no copy of the connection alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-make"));
        db.setDatabaseName(path);
        if (!db.open())
            failed(__FILE__, __LINE__, "db.open()", db.lastError().text());
        // Statements are cut at every ';', so the schema must keep ';' out of any statement body;
        // whole lines starting with "--" are dropped, and a piece left empty is skipped.
        for (QString s : QString::fromUtf8(schema.readAll()).split(QLatin1Char(';'))) {
            QStringList lines;
            for (const QString &l : s.split(QLatin1Char('\n')))
                if (!l.trimmed().startsWith(QLatin1String("--")))
                    lines << l;
            s = lines.join(QLatin1Char('\n')).trimmed();
            if (s.isEmpty())
                continue;
            QSqlQuery q(db);
            if (!q.exec(s))
                failed(__FILE__, __LINE__, "schema", q.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuzz-make"));
}

void openDatabase(const QString &path)
{
    QString error;
    if (!platform::openDatabase(path, &error))
        failed(__FILE__, __LINE__, "platform::openDatabase", error);
    // Nothing here must outlast a power cut: no waiting for the disk.
    platform::exec(QStringLiteral("PRAGMA synchronous=OFF"));
    platform::exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
}

namespace {
// The rows of a query; a NULL is an invalid QVariant, whatever its column.
Rows rowsOf(QSqlQuery q)
{
    Rows rows;
    // The column count comes from the result's record before stepping, so every row gets the same
    // number of cells.
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << (q.isNull(i) ? QVariant() : q.value(i));
        rows << row;
    }
    return rows;
}
} // namespace

Rows tableRows(const QString &table)
{
    // Only for tables with an id column; snapshot uses rowid so it works on any table.
    return rowsOf(platform::exec(QStringLiteral("select * from ") + table + QStringLiteral(" order by id")));
}

Tables snapshot()
{
    Tables tables;
    QStringList names;
    {
        // The query sits in its own block so it is finished before the per-table selects run on
        // the same connection.
        QSqlQuery q = platform::exec(QStringLiteral("select name from sqlite_master where type='table' order by name"));
        while (q.next())
            names << q.value(0).toString();
    }
    for (const QString &name : std::as_const(names)) {
        // The name is quoted and rows come in rowid order, so two snapshots of equal contents
        // compare equal row by row.
        tables.insert(name, rowsOf(platform::exec(QStringLiteral("select * from \"%1\" order by rowid").arg(name))));
    }
    return tables;
}

Rows asStored(Rows rows)
{
    for (QVariantList &row : rows)
        for (QVariant &v : row)
            if (v.typeId() == QMetaType::QString) {
                QString s = v.toString();
                if (s.contains(QChar(0xFFFE)) || s.contains(QChar(0xFFFF))) {
                    s.replace(QChar(0xFFFE), QChar(0xFFFD)).replace(QChar(0xFFFF), QChar(0xFFFD));
                    v = s;
                }
            }
    return rows;
}

QString differences(const Tables &a, const Tables &b)
{
    QStringList names;
    auto show = [](const QVariantList &row) {
        QStringList cells;
        for (const QVariant &v : row) {
            // Cells are cut to 40 characters and a NUL is shown as \0 so the message stays one
            // readable line.
            QString cell = v.isNull() ? QStringLiteral("NULL") : v.toString().left(40);
            cell.replace(QChar(0), QStringLiteral("\\0"));
            cells << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), cell);
        }
        return cells.join(QStringLiteral(", "));
    };
    for (auto it = a.begin(); it != a.end(); ++it) {
        // A table missing from b reads as empty Rows, so it is reported with "now 0" rather than
        // skipped.
        const Rows &was = it.value(), now = b.value(it.key());
        if (now == was)
            continue;
        QString first;
        // Only the first differing row is shown; value(r) past the end gives an empty list, so an
        // extra row shows as [] on the shorter side.
        for (qsizetype r = 0; r < std::max(was.size(), now.size()) && first.isEmpty(); ++r)
            if (was.value(r) != now.value(r))
                first = QStringLiteral("; row %1 [%2] now [%3]").arg(r).arg(show(was.value(r)), show(now.value(r)));
        names << QStringLiteral("%1 (%2 rows, now %3%4)").arg(it.key()).arg(was.size()).arg(now.size()).arg(first);
    }
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            names << it.key() + QStringLiteral(" (new)");
    return names.join(QStringLiteral(", "));
}

void restoreDatabase(const QString &pristine, const QString &path)
{
    // Closing first keeps the program's connection off the file while copyFile overwrites it.
    platform::closeDatabase();
    copyFile(pristine, path);
    openDatabase(path);
}

Tables startDatabase(const QString &pristine, const QString &path, const std::function<void()> &fill)
{
    // fill runs on the pristine file while it is the open database; closing it before the copy
    // gets the filled file onto disk, and the snapshot is taken from the working copy.
    makeDatabase(pristine);
    openDatabase(pristine);
    fill();
    platform::closeDatabase();
    copyFile(pristine, path);
    openDatabase(path);
    return snapshot();
}

void insertCourseTexts()
{
    sql(QStringLiteral("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs) "
                       "values ('春', '盼望着，盼望着。', '7', 1, 3, 1, '朱自清', 2), "
                       "('眼力', '一二三', '3', 0, 1, 1, null, 0)"));
    sql(QStringLiteral("insert into answer (lession, question, answer, isok) "
                       "values (1, '盼的是什么？', 'A.春天,B.夏天,C.秋天,D.冬天', 'A.春天')"));
}

void insertLearnerResults()
{
    sql(QStringLiteral("insert into score (dj, lession_idx, lession, score, passed, isok, iserr, timer) "
                       "values (1, 2, '第二课', 88.5, 1, 9, 1, 300)"));
    sql(QStringLiteral("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) "
                       "values (1, 2, 88.5, 70, 90, 1)"));
}

void sql(const QString &statement, const QVariantList &values) { platform::exec(statement, values); }

// FNV-1a over the bytes: start at its 64-bit offset basis, then for each byte xor it in and
// multiply by the prime; equal inputs always give equal draws.
Draw::Draw(QByteArrayView bytes) : m_state(1469598103934665603ULL)
{
    for (char c : bytes)
        m_state = (m_state ^ uchar(c)) * 1099511628211ULL;
}

quint32 Draw::below(quint32 n)
{
    // splitmix64 steps from the hash of the bytes.
    m_state += 0x9E3779B97F4A7C15ULL;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // n must be above zero or this divides by zero; below(4) gives z % 4, one of 0 to 3.
    return quint32(z % n);
}

void failed(const char *file, int line, const char *condition, const QString &detail)
{
    // The detail is cut to 2000 characters; fflush runs because abort does not flush stdio
    // buffers, and the message would otherwise be lost.
    std::fprintf(stderr, "\n%s:%d: check failed: %s\n  %s\n", file, line, condition, qPrintable(detail.left(2000)));
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
