// Fuzz target: course-text imports into a database of their own.
// Course-text imports: the import the lesson-text page runs on a file
// (CourseImportJob, its log followed as the page follows it), into a database
// of its own that already holds a course text. A refused file leaves every
// table as it was; an accepted one adds exactly the articles and questions
// that parseCourseText() reads from the same bytes, and the log is the one it
// writes. A job dropped before its end stores nothing.
#include "support.h"

#include "material/courseimport.h"
#include "platform/database.h"

namespace {

QString g_pristine;
QString g_db;
fuzz::Tables g_before;
QSet<QString> g_stored; // titles of the course texts in the database

QString describe(const QList<material::CourseArticle> &articles)
{
    QStringList out;
    for (const auto &a : articles)
        out << a.title + u'/' + QString::number(a.words) + u'/' + QString::number(a.questions.size());
    return out.join(u' ');
}

qlonglong nextId(const fuzz::Rows &rows) { return rows.isEmpty() ? 1 : rows.last().at(0).toLongLong() + 1; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    g_pristine = fuzz::workPath(QStringLiteral("pristine.ck"));
    g_db = fuzz::workPath(QStringLiteral("area.ck"));
    // A course text with a question, a text of another kind, and learner data.
    g_before = fuzz::startDatabase(g_pristine, g_db, [] {
        fuzz::insertCourseTexts();
        fuzz::sql(QStringLiteral("insert into list (txt_idx) values ('散文')"));
        fuzz::insertLearnerResults();
    });
    g_stored = {QStringLiteral("春")};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzz::Draw draw(bytes);
    const int lessonNo = 1 + int(draw.below(20));
    const QString path = fuzz::workPath(QStringLiteral("lesson.txt"));
    fuzz::writeFile(path, bytes);

    const material::CourseParse parsed = material::parseCourseText(bytes, g_stored);
    FUZZ_CHECK(parsed.ok == parsed.error.isEmpty(), parsed.error);
    FUZZ_CHECK(parsed.ok || parsed.articles.isEmpty(), describe(parsed.articles));

    material::CourseImportJob job(path, lessonNo);
    QStringList log;
    int resets = 0;
    job.setLogSink([&](bool reset, const QStringList &lines) {
        if (reset) {
            ++resets;
            log.clear();
        }
        log += lines;
    });
    int steps = 0;
    while (job.step()) {
        ++steps;
        FUZZ_CHECK(job.progress() >= 0 && job.progress() <= 1, QString::number(job.progress()));
        FUZZ_CHECK(steps < 100000, QStringLiteral("the import does not end"));
    }
    const material::CourseImportResult &result = job.result();
    FUZZ_CHECK(result.error.isEmpty() == parsed.ok, result.error + QStringLiteral(" | ") + parsed.error);
    FUZZ_CHECK(resets <= 1 && result.logReset == (resets == 1), QString::number(resets));
    FUZZ_CHECK(result.log.isEmpty(), QStringLiteral("the log was kept besides the sink"));
    FUZZ_CHECK(log == parsed.log, log.join(u'|').left(500) + QStringLiteral(" ≠ ") + parsed.log.join(u'|').left(500));

    const fuzz::Tables after = fuzz::snapshot();
    if (!parsed.ok) {
        FUZZ_CHECK(after == g_before, fuzz::differences(g_before, after));
    } else {
        fuzz::Tables expected = g_before;
        fuzz::Rows &texts = expected[QStringLiteral("lession")];
        fuzz::Rows &questions = expected[QStringLiteral("answer")];
        qlonglong textId = nextId(texts), questionId = nextId(questions);
        int idx = 0;
        for (const material::CourseArticle &a : parsed.articles) {
            const qlonglong id = textId++;
            texts << QVariantList{id,           a.title, a.text,    QString::number(a.words), qlonglong(1),
                                  qlonglong(lessonNo), qlonglong(++idx), QVariant(), QVariant()};
            for (const material::CourseQuestion &q : a.questions)
                questions << QVariantList{questionId++, id, q.question, q.answer, q.isok};
        }
        for (const QString &table : {QStringLiteral("lession"), QStringLiteral("answer")})
            expected[table] = fuzz::asStored(expected[table]);
        expected.remove(QStringLiteral("sqlite_sequence"));
        fuzz::Tables got = after;
        got.remove(QStringLiteral("sqlite_sequence"));
        FUZZ_CHECK(got == expected, fuzz::differences(expected, got) + u' ' + describe(parsed.articles));
        fuzz::restoreDatabase(g_pristine, g_db);
    }

    // Cancelled on the way: nothing stored.
    if (steps > 1) {
        const int stop = 1 + int(draw.below(quint32(steps - 1)));
        {
            material::CourseImportJob dropped(path, lessonNo);
            for (int i = 0; i < stop; ++i)
                dropped.step();
        }
        const fuzz::Tables cancelled = fuzz::snapshot();
        FUZZ_CHECK(cancelled == g_before, QStringLiteral("after %1 of %2 steps: ").arg(stop).arg(steps) +
                                             fuzz::differences(g_before, cancelled));
    }
    return 0;
}
