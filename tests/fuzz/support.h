// What every fuzz target stands on: Qt, a folder and a database of its own, table contents.
#pragma once
// What every fuzz target stands on: Qt started once, a folder of its own for
// the files it writes, a database made from the schema, table contents to
// compare, and a check that stops the run with a message when an invariant
// breaks (libFuzzer then keeps the input).
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace fuzz {

// Starts Qt once: a QCoreApplication, or a QApplication on the offscreen
// platform when `widgets` is set.
void startQt(bool widgets = false);

// A folder of the process's own, removed at exit.
QString workDir();
// workDir() + "/" + name.
QString workPath(const QString &name);

// Writes the bytes as the file's whole content.
void writeFile(const QString &path, QByteArrayView bytes);
void copyFile(const QString &from, const QString &to);

// Makes a database file with the program's tables from the schema.
void makeDatabase(const QString &path);
// Opens the file as the program's database (platform/database.h).
void openDatabase(const QString &path);

using Rows = QList<QVariantList>;
// Every row of the table (all columns, in id order) in the open database.
Rows tableRows(const QString &table);
// Every table of the open database by name (sqlite_sequence included), each
// with all its rows in rowid order.
using Tables = QMap<QString, Rows>;
Tables snapshot();
// The rows as they read back from the database: SQLite gives U+FFFE and
// U+FFFF (which it keeps as they are) back as U+FFFD.
Rows asStored(Rows rows);

// The tables whose rows differ, for a message.
QString differences(const Tables &a, const Tables &b);
// Closes the program's database, puts the file `pristine` in place of `path`
// and opens it again.
void restoreDatabase(const QString &pristine, const QString &path);
// Runs SQL on the open database with bound values.
void sql(const QString &statement, const QVariantList &values = {});

// The database every input starts from: `pristine` made from the schema and
// filled by `fill` while it is open, then copied to `path` and opened as the
// program's database. Gives its tables as they stand.
Tables startDatabase(const QString &pristine, const QString &path, const std::function<void()> &fill);
// Course texts installed before: a reading text of lesson 3 with its question
// and an eye-training text.
void insertCourseTexts();
// A learner's results that no reader of outside input may touch: a score and
// the state of lesson 2.
void insertLearnerResults();

// A sequence of numbers drawn from the input's bytes (FNV-1a of them), for
// choices that must repeat exactly when the input is run again.
class Draw {
public:
    explicit Draw(QByteArrayView bytes);
    // A number in 0..n-1 (n > 0).
    quint32 below(quint32 n);

private:
    quint64 m_state;
};

[[noreturn]] void failed(const char *file, int line, const char *condition, const QString &detail);

} // namespace fuzz

// Stops the run with the condition, where and why, when the condition is false.
#define FUZZ_CHECK(condition, detail)                                                                                 \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fuzz::failed(__FILE__, __LINE__, #condition, (detail));                                                    \
    } while (0)
