#pragma once
// Article packages (.epp): a run of records, each of a category line, a title
// line, a count line N and N text lines. Written in GBK without a byte-order
// mark (UTF-8 with its mark when a text holds characters GBK lacks), read by
// the byte-order mark or else as GBK.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace material {

struct PackageRecord {
    QString category;
    QString title;
    QString text; // each line followed by CR LF
};

// Reads a package's lines. False when the file is not a well-formed package
// (a count line that is no whole number from 0 up, a count beyond the lines
// left, a record cut off after its category or title line).
bool parsePackage(const QStringList &lines, QList<PackageRecord> *records);

// The file bytes of a package.
QByteArray buildPackage(const QList<PackageRecord> &records);

// Imports a package file: read and checked whole first, then every record in
// one transaction. Returns the message to show; throws DbError on a database
// failure (nothing stored) and sets *fileError when the file cannot be read.
QString importPackageFile(const QString &path, QString *fileError);

// Writes the articles (category, title) that are stored to a package file.
// False when none is found (no file is written); throws DbError; sets
// *fileError when the file cannot be written.
bool ExportCheckedArticles(const QString &fileName, const QList<std::pair<QString, QString>> &articles,
                           QString *fileError);

// The count line of a record: blanks, one sign, then digits to the end of the line.
bool parseCountLine(const QString &line, int *n);

} // namespace material
