// coursewaretool: lays out database files from the schema and the courseware sources.
//
//   coursewaretool makedb --schema FILE --out FILE [--sources DIR --edition N]
//       Makes the program's area.ck. An existing file that already holds a
//       learner's results or library is left alone.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream err(stderr);

bool execScript(QSqlDatabase &db, const QString &script)
{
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
            err << "schema: " << q.lastError().text() << "\n";
            return false;
        }
    }
    return true;
}

// True when the file holds anything a learner made: results or library articles.
bool holdsLearnerData(const QString &path)
{
    bool data = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        db.setDatabaseName(path);
        if (!db.open())
            return true; // unreadable: never touch it
        for (const char *table : {"lession_state", "score", "list", "list_txt"}) {
            QSqlQuery q(db);
            if (!q.exec(QString("select count(*) from %1").arg(table)) || !q.next() || q.value(0).toInt() > 0)
                data = true;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("probe");
    return data;
}

int makedb(const QString &schemaPath, const QString &out)
{
    if (QFileInfo::exists(out) && holdsLearnerData(out)) {
        err << "coursewaretool: " << out << " holds a learner's data; left as it is\n";
        return 0;
    }
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        err << "coursewaretool: cannot read " << schemaPath << "\n";
        return 1;
    }
    const QString tmp = out + ".new";
    QFile::remove(tmp);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "out");
        db.setDatabaseName(tmp);
        ok = db.open() && execScript(db, QString::fromUtf8(schema.readAll()));
        db.close();
    }
    QSqlDatabase::removeDatabase("out");
    if (!ok) {
        QFile::remove(tmp);
        return 1;
    }
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        err << "coursewaretool: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString &name) {
        const int i = args.indexOf(name);
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    };
    if (args.size() >= 2 && args.at(1) == "makedb") {
        const QString schema = option("--schema"), out = option("--out");
        if (schema.isEmpty() || out.isEmpty()) {
            err << "usage: coursewaretool makedb --schema FILE --out FILE\n";
            return 2;
        }
        return makedb(schema, out);
    }
    err << "usage: coursewaretool makedb --schema FILE --out FILE\n";
    return 2;
}
