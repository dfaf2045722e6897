// Fuzz target: downloaded courseware, read and installed as the service dialog does.
// Downloaded courseware: the bytes are the downloaded database file, read as
// the service dialog reads it (ReadCourseware, for every edition it may ask
// for) and, when taken, installed into a database of its own that holds
// courseware and a learner's results (InstallCourseware). A file refused
// leaves every table as it was; a file taken replaces the course tables by
// exactly the rows read and touches nothing else; every text installed is one
// the reading window can quiz on.
#include "support.h"

#include "course/textrules.h"
#include "material/coursewareinstall.h"
#include "platform/database.h"
#include "reading/lessontexts.h"

#include <QSet>

namespace {

QString g_pristine;
QString g_db;
fuzz::Tables g_before;

// The same value, allowing for the type a column of the program's tables
// gives it (a number stored in a text column comes back as text, and so on).
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a == b || a.toString() == b.toString())
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB && x == y;
}

// The rows read (in key order: a damaged table can give them out of order)
// and the rows stored (in key order) are the same.
bool sameRows(QList<QVariantList> read, const fuzz::Rows &stored, QString *why)
{
    std::stable_sort(read.begin(), read.end(), [](const QVariantList &a, const QVariantList &b) {
        return a.at(0).toLongLong() < b.at(0).toLongLong();
    });
    if (read.size() != stored.size()) {
        *why = QStringLiteral("%1 rows read, %2 stored").arg(read.size()).arg(stored.size());
        return false;
    }
    for (qsizetype r = 0; r < read.size(); ++r) {
        if (read[r].size() != stored[r].size()) {
            *why = QStringLiteral("row %1: %2 columns, %3 stored").arg(r).arg(read[r].size()).arg(stored[r].size());
            return false;
        }
        for (qsizetype c = 0; c < read[r].size(); ++c)
            if (!sameValue(read[r][c], stored[r][c])) {
                *why = QStringLiteral("row %1 column %2: %3 read, %4 stored")
                           .arg(r)
                           .arg(c)
                           .arg(read[r][c].toString().left(80), stored[r][c].toString().left(80));
                return false;
            }
    }
    return true;
}

QSet<qint64> idsOf(const QList<QVariantList> &rows)
{
    QSet<qint64> ids;
    for (const QVariantList &row : rows)
        ids.insert(row.at(0).toLongLong());
    return ids;
}

void checkRead(int edition, const CoursewareRows &rows)
{
    FUZZ_CHECK(!rows.lession.isEmpty(), QString::number(edition));
    const QSet<qint64> ids = idsOf(rows.lession);
    FUZZ_CHECK(ids.size() == rows.lession.size(), QStringLiteral("repeated key"));
    for (const QVariantList &row : rows.lession) {
        FUZZ_CHECK(row.size() == 9, QString::number(row.size()));
        // The texts of the edition asked for: every one for -1, else those of
        // every edition (kind 0) and those of that edition.
        FUZZ_CHECK(edition < 0 || row.at(4).toLongLong() == 0 || row.at(8).toLongLong() == edition,
                   row.at(4).toString() + u' ' + row.at(8).toString());
        FUZZ_CHECK(row.at(5).toInt() >= 1 && row.at(5).toInt() <= 20, row.at(5).toString());
    }
    for (const QVariantList &row : rows.answer) {
        FUZZ_CHECK(row.size() == 5, QString::number(row.size()));
        FUZZ_CHECK(ids.contains(row.at(1).toLongLong()), QStringLiteral("a question of a text not read"));
    }
}

// Installs the rows read, checks what the tables hold then, and puts the
// database back as it was.
void checkInstall(const CoursewareRows &install)
{
    QList<int> steps;
    try {
        InstallCourseware(install, [&steps](int n) { steps << n; });
    } catch (const platform::DbError &e) {
        const fuzz::Tables after = fuzz::snapshot();
        FUZZ_CHECK(after == g_before, e.text() + u' ' + fuzz::differences(g_before, after));
        return;
    }
    FUZZ_CHECK((steps == QList<int>{1, 2, 3, 5}), QString::number(steps.size()));

    const fuzz::Tables after = fuzz::snapshot();
    QString why;
    FUZZ_CHECK(sameRows(install.lession, after.value(QStringLiteral("lession")), &why), QStringLiteral("lession: ") + why);
    FUZZ_CHECK(sameRows(install.answer, after.value(QStringLiteral("answer")), &why), QStringLiteral("answer: ") + why);
    for (const QString &table : {QStringLiteral("list"), QStringLiteral("list_txt"), QStringLiteral("score"),
                                 QStringLiteral("lession_state")})
        FUZZ_CHECK(after.value(table) == g_before.value(table), table);

    // The reading window quizzes on every text (it holds their keys as int):
    // ten questions, each with four options and the right one among them.
    for (const QVariantList &row : install.lession) {
        const int id = row.at(0).toInt();
        for (int n = 0; n < kQuestionsPerText; ++n) {
            const LessionRec rec = LoadQuestion(id, n);
            const QuizQuestion q = QuestionFromColumns(rec.question, rec.answer, rec.isok);
            FUZZ_CHECK(!q.question.trimmed().isEmpty(),
                       QStringLiteral("text %1 question %2").arg(row.at(0).toString()).arg(n));
            FUZZ_CHECK(q.options.size() == kOptionsPerQuestion && q.right >= 0 && q.right < kOptionsPerQuestion,
                       QStringLiteral("text %1 question %2: %3").arg(row.at(0).toString()).arg(n).arg(rec.answer));
        }
    }
    fuzz::restoreDatabase(g_pristine, g_db);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    g_pristine = fuzz::workPath(QStringLiteral("pristine.ck"));
    g_db = fuzz::workPath(QStringLiteral("area.ck"));
    // Courseware installed before, and a learner's results and library.
    g_before = fuzz::startDatabase(g_pristine, g_db, [] {
        fuzz::insertCourseTexts();
        fuzz::sql(QStringLiteral("insert into list (txt_idx) values ('散文')"));
        fuzz::sql(QStringLiteral("insert into list_txt (title, txt, list, list_name) values ('春', '盼望着。', 1, '散文')"));
        fuzz::insertLearnerResults();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzz::workPath(QStringLiteral("tmp.dat"));
    fuzz::writeFile(path, bytes);

    // Every edition the dialog may ask for (-1: none chosen, every text).
    CoursewareRows rows[4];
    bool ok[4];
    for (int e = -1; e <= 2; ++e) {
        QString why;
        ok[e + 1] = ReadCourseware(path, e, rows[e + 1], &why);
        if (ok[e + 1])
            checkRead(e, rows[e + 1]);
        else
            FUZZ_CHECK(rows[e + 1].lession.isEmpty() && rows[e + 1].answer.isEmpty() && !why.isEmpty(), why);
    }
    // The texts of one edition are among all texts.
    for (int e = 0; e <= 2; ++e)
        if (ok[0] && ok[e + 1])
            FUZZ_CHECK(idsOf(rows[0].lession).contains(idsOf(rows[e + 1].lession)), QString::number(e));

    bool anyTaken = false;
    for (int e = 0; e < 4; ++e)
        if (ok[e]) {
            anyTaken = true;
            checkInstall(rows[e]);
        }
    if (!anyTaken) {
        // Nothing is installed from a file refused.
        const fuzz::Tables after = fuzz::snapshot();
        FUZZ_CHECK(after == g_before, fuzz::differences(g_before, after));
    }
    return 0;
}
