// Courseware tool: writing area.ck and the courseware file of the update server.
#include "dbwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <functional>

namespace {

// A single stream on standard error, built at first use and shared by every message in this file.
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// The two courseware tables, as in resources/db/schema.sql.
const char *const kCoursewareTables[] = {
    "CREATE TABLE lession (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, txt TEXT, words TEXT,"
    " types INTEGER, lession_no INTEGER, idx INTEGER, zuoze TEXT, xxs INTEGER)",
    "CREATE TABLE answer (id INTEGER PRIMARY KEY AUTOINCREMENT, lession INTEGER, question TEXT,"
    " answer TEXT, isok TEXT)",
    "CREATE INDEX answer_lession ON answer(lession)",
};

// Runs an already prepared and bound query; on failure it prints the driver's error after `what`
// (the source file's path in insertTexts) and returns false, so the caller can stop at the first
// bad row.
bool exec(QSqlQuery &q, const QString &what)
{
    if (q.exec())
        return true;
    err() << "coursewaretool: " << what << ": " << q.lastError().text() << "\n";
    return false;
}

// Runs one query per chunk between semicolons, dropping every line whose trimmed text starts with
// "--". A chunk that is left with only comments or blank lines is skipped, and the first statement
// that fails ends the script with false.
bool execScript(QSqlDatabase &db, const QString &script)
{
    // For "CREATE TABLE a(x);\n-- note\nCREATE TABLE b(y);\n" this gives three chunks; the last is
    // only "\n", which is not empty here but becomes empty after trimming below.
    const auto statements = script.split(';', Qt::SkipEmptyParts);
    for (QString s : statements) {
        QStringList lines;
        for (const QString &line : s.split('\n'))
            if (!line.trimmed().startsWith("--"))
                lines << line;
        s = lines.join('\n').trimmed();
        if (s.isEmpty())
            continue;
        QSqlQuery q(db);
        if (!q.exec(s)) {
            err() << "schema: " << q.lastError().text() << "\n";
            return false;
        }
    }
    return true;
}

// Both queries are prepared once and rebound for each row; their positional binds must follow the
// placeholder order. types is always 1, words holds the character count as text, idx the running
// number, zuoze the author and xxs the edition.
bool insertTexts(QSqlDatabase &db, const QList<CourseText> &texts)
{
    QSqlQuery text(db), answer(db);
    text.prepare("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs)"
                 " values (?, ?, ?, 1, ?, ?, ?, ?)");
    answer.prepare("insert into answer (lession, question, answer, isok) values (?, ?, ?, ?)");
    for (const CourseText &t : texts) {
        text.addBindValue(t.title);
        text.addBindValue(t.txt());
        text.addBindValue(QString::number(t.characterCount()));
        text.addBindValue(t.lesson);
        text.addBindValue(t.number);
        text.addBindValue(t.author);
        text.addBindValue(t.edition);
        if (!exec(text, t.path))
            return false;
        // Read right after the insert and before `text` runs again, so each answer row points at
        // the lession row of its own text.
        const QVariant id = text.lastInsertId();
        for (const Question &q : t.questions) {
            answer.addBindValue(id);
            answer.addBindValue(q.question);
            answer.addBindValue(q.answerColumn());
            answer.addBindValue(q.isokColumn());
            if (!exec(answer, t.path))
                return false;
        }
    }
    return true;
}

// Builds the file beside `out` and renames it over `out` once it is complete.
int writeDb(const QString &out, const std::function<bool(QSqlDatabase &)> &fill)
{
    const QString tmp = out + ".new";
    // A leftover from an earlier failed run would otherwise be opened with its tables in place,
    // and the CREATE statements would fail.
    QFile::remove(tmp);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "out");
        db.setDatabaseName(tmp);
        // Each step runs only when the steps before it succeeded, and all rows go in one
        // transaction that is committed only after the whole fill worked.
        ok = db.open() && db.transaction();
        ok = ok && fill(db);
        ok = ok && db.commit();
        // Errors from the fill have already been printed; this adds the connection's own last
        // error, and only while the file is open.
        if (!ok && db.isOpen())
            err() << "coursewaretool: " << db.lastError().text() << "\n";
        db.close();
    }
    QSqlDatabase::removeDatabase("out");
    if (!ok) {
        QFile::remove(tmp);
        return 1;
    }
    // QFile::rename does not replace an existing file, so the old one is removed first.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        err() << "coursewaretool: cannot write " << out << "\n";
        QFile::remove(tmp);
        return 1;
    }
    return 0;
}

} // namespace

// Opens the file read-only under its own connection name, so it never collides with the "out"
// connection of writeDb.
bool holdsLearnerData(const QString &path)
{
    bool data = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        db.setDatabaseName(path);
        if (!db.open()) {
            data = true; // unreadable: never touch it
        } else {
            for (const char *table : {"lession_state", "score", "list", "list_txt"}) {
                QSqlQuery q(db);
                // A failed query (for example a missing table), a missing result row, or any row
                // at all counts as learner data. Only a file in which all four tables exist and
                // are empty is reported as free.
                if (!q.exec(QString("select count(*) from %1").arg(table)) || !q.next() || q.value(0).toInt() > 0)
                    data = true;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("probe");
    return data;
}

int makeProgramDb(const QString &schemaPath, const QString &out, const QList<CourseText> &texts)
{
    if (QFileInfo::exists(out) && holdsLearnerData(out)) {
        err() << "coursewaretool: " << out << " holds a learner's data; left as it is\n";
        // Leaving the file alone counts as success, so the exit status is 0.
        return 0;
    }
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        err() << "coursewaretool: cannot read " << schemaPath << "\n";
        return 1;
    }
    const QString script = QString::fromUtf8(schema.readAll());
    // With an empty list (makedb without --sources) the new file holds only the schema's tables.
    return writeDb(out, [&](QSqlDatabase &db) { return execScript(db, script) && insertTexts(db, texts); });
}

int makeServerDb(const QString &out, const QList<CourseText> &texts)
{
    // Here the tables come from kCoursewareTables rather than from a schema file, so the server
    // file holds only lession, answer and the index.
    return writeDb(out, [&](QSqlDatabase &db) {
        for (const char *statement : kCoursewareTables) {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(statement))) {
                err() << "coursewaretool: " << q.lastError().text() << "\n";
                return false;
            }
        }
        return insertTexts(db, texts);
    });
}
