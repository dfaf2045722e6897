// Article packages (.epp): export and import.
#pragma once
// Article packages (.epp): a run of records, each of a category line, a title
// line, a count line N and N text lines. Written in GBK without a byte-order
// mark (UTF-8 with its mark when a text holds characters GBK lacks, or when
// its GBK bytes would read back as UTF-8); read by the program's rule for
// text files (platform/text.h).
#include "material/importjob.h"
#include "platform/database.h"
#include "platform/text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace material {

struct PackageRecord {
    QString category;
    QString title;
    QString text; // each line followed by CR LF
};

// Reads a package line by line; every record comes out once its last line is in.
class PackageParser {
public:
    // Takes the next line; a record it completes is appended to *records. False
    // once the lines break the format (a count line that is no whole number from 0 up).
    bool addLine(const QString &line, QList<PackageRecord> *records);
    // After the last line: false when the lines end inside a record.
    bool finish();

private:
    enum class Want { Category, Title, Count, Text };
    Want m_want = Want::Category;
    PackageRecord m_record;
    qint64 m_left = 0;
    bool m_failed = false;
};

// The count line of a record: blanks, one sign, then digits to the end of the line.
bool parseCountLine(const QString &line, int *n);

struct PackageParse {
    bool ok = false;
    QList<PackageRecord> records;
    QString error; // why the bytes are refused
};
// A package's bytes, decoded and read whole: its records, or why it is refused.
PackageParse parsePackage(QByteArrayView bytes);

// The file bytes of a package.
QByteArray buildPackage(const QList<PackageRecord> &records);

// The import of a package file into the library, in slices: the file is read
// piece by piece and its records are stored as they come, all in one
// transaction that the last slice commits. A file that cannot be read or
// decoded, or that breaks the format anywhere, stores nothing.
class PackageImportJob : public ImportJob {
public:
    explicit PackageImportJob(const QString &path);
    bool step() override;
    double progress() const override;
    // Once the job has ended: the message to show.
    QString message() const { return m_message; }
    bool succeeded() const { return m_succeeded; }

private:
    bool end(bool ok, const QString &message);

    platform::TextFileReader m_reader;
    platform::LineSplitter m_splitter;
    PackageParser m_parser;
    QStringList m_lines;
    QList<PackageRecord> m_pending;
    qsizetype m_next = 0;
    double m_pieceFrom = 0; // progress before and after the piece whose records are pending
    double m_pieceTo = 0;
    bool m_readDone = false;
    bool m_ended = false;
    bool m_succeeded = false;
    QString m_message;
    std::optional<platform::Transaction> m_transaction;
};

// Imports a package file at once and returns the message to show. Throws
// platform::DbError (nothing is stored).
QString importPackageFile(const QString &path);

// Writes the articles (category, title) that are stored to a package file.
// False when none is found (no file is written); throws DbError; sets
// *fileError when the file cannot be written.
bool ExportCheckedArticles(const QString &fileName, const QList<std::pair<QString, QString>> &articles,
                           QString *fileError);

} // namespace material
