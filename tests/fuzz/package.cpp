// Fuzz target: article packages (.epp) imported as the library page imports them.
// Article packages (.epp): the import the library page runs on a file
// (PackageImportJob), into a database of its own. A refused file leaves every
// table as it was; an accepted one adds exactly the records that
// parsePackage() reads from the same bytes, by the import's rule (a category
// once, an article only when its category holds no article of that title).
// A job dropped before its end stores nothing, and the records written out
// again (buildPackage, the export) read back the same.
#include "support.h"

#include "material/packages.h"
#include "platform/database.h"

namespace {

QString g_pristine;
QString g_db;
fuzz::Tables g_before;

QString describe(const QList<material::PackageRecord> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << r.category + u'/' + r.title + u'/' + QString::number(r.text.size());
    return out.join(u' ');
}

// What the tables list and list_txt hold after the records are imported.
void expectImport(const QList<material::PackageRecord> &records, fuzz::Rows &list, fuzz::Rows &articles)
{
    qlonglong nextList = list.isEmpty() ? 1 : list.last().at(0).toLongLong() + 1;
    qlonglong nextArticle = articles.isEmpty() ? 1 : articles.last().at(0).toLongLong() + 1;
    for (const material::PackageRecord &r : records) {
        qlonglong listId = -1;
        for (const QVariantList &row : std::as_const(list))
            if (row.at(1).toString() == r.category) {
                listId = row.at(0).toLongLong();
                break;
            }
        if (listId < 0) {
            listId = nextList++;
            list << QVariantList{listId, r.category};
        }
        bool there = false;
        for (const QVariantList &row : std::as_const(articles))
            there = there || (row.at(4).toString() == r.category && row.at(1).toString() == r.title);
        if (!there)
            articles << QVariantList{nextArticle++, r.title, r.text, listId, r.category};
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    g_pristine = fuzz::workPath(QStringLiteral("pristine.ck"));
    g_db = fuzz::workPath(QStringLiteral("area.ck"));
    // A library with an article, and learner data that no import may touch.
    g_before = fuzz::startDatabase(g_pristine, g_db, [] {
        fuzz::sql(QStringLiteral("insert into list (txt_idx) values ('散文'), ('小说')"));
        fuzz::sql(QStringLiteral("insert into list_txt (title, txt, list, list_name) values ('春', '盼望着，盼望着。\r\n', 1, '散文')"));
        fuzz::insertLearnerResults();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzz::Draw draw(bytes);
    const QString path = fuzz::workPath(QStringLiteral("articles.epp"));
    fuzz::writeFile(path, bytes);

    const material::PackageParse parsed = material::parsePackage(bytes);
    FUZZ_CHECK(parsed.ok == parsed.error.isEmpty(), parsed.error);
    FUZZ_CHECK(parsed.ok || parsed.records.isEmpty(), describe(parsed.records));

    material::PackageImportJob job(path);
    int steps = 0;
    while (job.step()) {
        ++steps;
        FUZZ_CHECK(job.progress() >= 0 && job.progress() <= 1, QString::number(job.progress()));
        FUZZ_CHECK(steps < 100000, QStringLiteral("the import does not end"));
    }
    FUZZ_CHECK(job.succeeded() == parsed.ok, job.message() + u' ' + parsed.error);
    FUZZ_CHECK(!job.message().isEmpty(), QStringLiteral("no message"));

    const fuzz::Tables after = fuzz::snapshot();
    if (!job.succeeded()) {
        FUZZ_CHECK(after == g_before, fuzz::differences(g_before, after));
    } else {
        fuzz::Tables expected = g_before;
        expectImport(parsed.records, expected[QStringLiteral("list")], expected[QStringLiteral("list_txt")]);
        for (const QString &table : {QStringLiteral("list"), QStringLiteral("list_txt")})
            expected[table] = fuzz::asStored(expected[table]);
        expected.remove(QStringLiteral("sqlite_sequence"));
        fuzz::Tables got = after;
        got.remove(QStringLiteral("sqlite_sequence"));
        FUZZ_CHECK(got == expected, fuzz::differences(expected, got) + u' ' + describe(parsed.records));
        fuzz::restoreDatabase(g_pristine, g_db);

        // The export writes the records so that they read back the same.
        const material::PackageParse again = material::parsePackage(material::buildPackage(parsed.records));
        FUZZ_CHECK(again.ok, again.error);
        bool same = again.records.size() == parsed.records.size();
        for (qsizetype i = 0; same && i < again.records.size(); ++i)
            same = again.records[i].category == parsed.records[i].category &&
                   again.records[i].title == parsed.records[i].title &&
                   again.records[i].text == parsed.records[i].text;
        FUZZ_CHECK(same, describe(parsed.records) + QStringLiteral(" | ") + describe(again.records));
    }

    // Cancelled on the way: nothing stored.
    if (steps > 1) {
        const int stop = 1 + int(draw.below(quint32(steps - 1)));
        {
            material::PackageImportJob dropped(path);
            for (int i = 0; i < stop; ++i)
                dropped.step();
        }
        const fuzz::Tables cancelled = fuzz::snapshot();
        FUZZ_CHECK(cancelled == g_before, QStringLiteral("after %1 of %2 steps: ").arg(stop).arg(steps) +
                                             fuzz::differences(g_before, cancelled));
    }
    return 0;
}
