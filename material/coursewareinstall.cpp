// Courseware of an update: a downloaded file checked, then installed in one transaction.
#include "material/coursewareinstall.h"

#include "course/textrules.h"
#include "platform/database.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

const QStringList kLessionColumns = {"id", "title", "txt", "words", "types", "lession_no", "idx", "zuoze", "xxs"};
const QStringList kAnswerColumns = {"id", "lession", "question", "answer", "isok"};
constexpr int kMaxRows = 200000;

// A whole number (one beyond the range of qint64 is none: converting it
// would be undefined).
bool isWhole(const QVariant &v)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18;
}

// The key of a text: the reading window holds it as an int.
bool isTextKey(const QVariant &v)
{
    return isWhole(v) && v.toLongLong() >= std::numeric_limits<int>::min() &&
           v.toLongLong() <= std::numeric_limits<int>::max();
}

bool hasColumns(QSqlDatabase &db, const QString &table, const QStringList &columns, QString *why)
{
    const QSqlRecord rec = db.record(table);
    if (rec.isEmpty()) {
        *why = QStringLiteral("no table ") + table;
        return false;
    }
    for (const QString &c : columns)
        if (rec.indexOf(c) < 0) {
            *why = QStringLiteral("table %1 has no column %2").arg(table, c);
            return false;
        }
    return true;
}

bool readRows(QSqlDatabase &db, int edition, CoursewareRows &rows, QString *why)
{
    if (!hasColumns(db, QStringLiteral("lession"), kLessionColumns, why) ||
        !hasColumns(db, QStringLiteral("answer"), kAnswerColumns, why))
        return false;

    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select %1 from lession where ? < 0 or types = 0 or xxs = ? order by id")
                  .arg(kLessionColumns.join(',')));
    q.addBindValue(edition);
    q.addBindValue(edition);
    if (!q.exec()) {
        *why = q.lastError().text();
        return false;
    }
    QSet<qint64> ids;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < kLessionColumns.size(); ++i)
            row << q.value(i);
        const QVariant &id = row[0], &txt = row[2], &types = row[4], &lessonNo = row[5];
        if (!isTextKey(id) || ids.contains(id.toLongLong())) {
            *why = QStringLiteral("lession: bad or repeated id");
            return false;
        }
        // Read no further than a text far beyond the limit (the rules below say so exactly).
        if (txt.toString().size() > kMaxTextLength * 2) {
            *why = QStringLiteral("lession %1: text longer than %2 characters").arg(id.toLongLong()).arg(kMaxTextLength);
            return false;
        }
        if (!isWhole(types) || !isWhole(lessonNo) || lessonNo.toInt() < 1 || lessonNo.toInt() > 20) {
            *why = QStringLiteral("lession %1: bad kind or lesson number").arg(id.toLongLong());
            return false;
        }
        ids.insert(id.toLongLong());
        rows.lession << row;
        if (rows.lession.size() > kMaxRows) {
            *why = QStringLiteral("too many texts");
            return false;
        }
    }
    if (rows.lession.isEmpty()) {
        *why = QStringLiteral("no texts for the edition");
        return false;
    }

    QSqlQuery a(db);
    a.setForwardOnly(true);
    if (!a.exec(QStringLiteral("select %1 from answer order by id").arg(kAnswerColumns.join(',')))) {
        *why = a.lastError().text();
        return false;
    }
    QSet<qint64> answerIds;
    QHash<qint64, QList<QuizQuestion>> quizzes; // in the order of their ids
    while (a.next()) {
        QVariantList row;
        for (int i = 0; i < kAnswerColumns.size(); ++i)
            row << a.value(i);
        if (!isWhole(row[0]) || answerIds.contains(row[0].toLongLong()) || !isWhole(row[1])) {
            *why = QStringLiteral("answer: bad or repeated id");
            return false;
        }
        answerIds.insert(row[0].toLongLong());
        // Questions of texts that are not installed are left out.
        if (ids.contains(row[1].toLongLong())) {
            rows.answer << row;
            quizzes[row[1].toLongLong()] << QuestionFromColumns(row[2].toString(), row[3].toString(), row[4].toString());
        }
        if (answerIds.size() > kMaxRows * 20) {
            *why = QStringLiteral("too many questions");
            return false;
        }
    }

    // Every text and its questions keep the rules of the courseware sources:
    // one text that breaks one refuses the whole file.
    for (const QVariantList &row : std::as_const(rows.lession)) {
        const qint64 id = row[0].toLongLong();
        const QList<TextFault> faults =
            CheckCourseText(row[1].toString(), row[2].toString(), row[3].toString(), quizzes.value(id));
        if (!faults.isEmpty()) {
            const TextFault &f = faults.first();
            *why = QStringLiteral("lession %1%2: %3")
                       .arg(id)
                       .arg(f.question >= 0 ? QStringLiteral(", question %1").arg(f.question + 1) : QString())
                       .arg(f.message);
            return false;
        }
    }
    return true;
}

// SQLite's memory while a downloaded file is read: a damaged file can claim a
// record far larger than itself (up to 2 GB), which SQLite allocates and fills
// before it finds the damage. A sound courseware file is read in a few MB.
constexpr sqlite3_int64 kReadMemory = 16LL * 1024 * 1024;

// Holds SQLite's heap within kReadMemory above what it uses now, until the end
// of the scope. The limit is the whole process's: the program uses SQLite from
// this thread alone.
class ReadMemoryLimit {
public:
    ReadMemoryLimit() : m_before(sqlite3_hard_heap_limit64(-1))
    {
        const sqlite3_int64 limit = sqlite3_memory_used() + kReadMemory;
        if (m_before == 0 || m_before > limit)
            sqlite3_hard_heap_limit64(limit);
    }
    ~ReadMemoryLimit() { sqlite3_hard_heap_limit64(m_before); }
    ReadMemoryLimit(const ReadMemoryLimit &) = delete;
    ReadMemoryLimit &operator=(const ReadMemoryLimit &) = delete;

private:
    sqlite3_int64 m_before;
};

QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(',');
}

} // namespace

bool ReadCourseware(const QString &path, int edition, CoursewareRows &rows, QString *why)
{
    QString reason;
    rows = {};
    bool ok = false;
    const QString name = QStringLiteral("courseware-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        const ReadMemoryLimit memory;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Read only, and never create the file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (!QFileInfo(path).isFile())
            reason = QStringLiteral("no file");
        else if (!db.open())
            reason = db.lastError().text();
        else
            ok = readRows(db, edition, rows, &reason);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        rows = {};
        if (why)
            *why = reason;
    }
    return ok;
}

void InstallCourseware(const CoursewareRows &rows, const std::function<void(int)> &step)
{
    auto tell = [&](int n) {
        if (step)
            step(n);
    };
    platform::Transaction transaction;
    platform::exec(QStringLiteral("delete from answer"));
    tell(1);
    platform::exec(QStringLiteral("delete from lession"));
    tell(2);
    const QString lessionSql = QStringLiteral("insert into lession (%1) values (%2)")
                                   .arg(kLessionColumns.join(','), placeholders(kLessionColumns.size()));
    for (const QVariantList &row : rows.lession)
        platform::exec(lessionSql, row);
    tell(3);
    const QString answerSql = QStringLiteral("insert into answer (%1) values (%2)")
                                  .arg(kAnswerColumns.join(','), placeholders(kAnswerColumns.size()));
    for (const QVariantList &row : rows.answer)
        platform::exec(answerSql, row);
    platform::exec(QStringLiteral("delete from answer where lession not in (select id from lession)"));
    tell(5);
    transaction.commit();
}
