// The one connection to area.ck: opening, checks, queries with bound values.
#pragma once
// The program's one connection to its database file area.ck.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace platform {

// A database failure, carrying the driver's text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Opens the file read-write. A missing file is an error: it is never created.
bool openDatabase(const QString &path, QString *error = nullptr);
void closeDatabase();
bool databaseOpen();
// The open connection; throws DbError when there is none.
QSqlDatabase database();

// Runs one statement with bound values; throws DbError on failure.
QSqlQuery exec(const QString &sql, const QVariantList &values = {});

// SQLite's quick check of the whole open file; throws DbError when the file is
// damaged (or cannot be read through), with what the check found.
void checkDatabase();
// Whether results can be written to the open file: empty when they can, else
// why not, in the learner's words (read-only file, folder or disk, disk full),
// with the database's own text where nothing plainer is known. Writes nothing.
QString databaseWriteProblem();

// A transaction that rolls back unless committed.
class Transaction {
public:
    Transaction();
    ~Transaction();
    void commit();

private:
    bool m_done = false;
};

} // namespace platform
