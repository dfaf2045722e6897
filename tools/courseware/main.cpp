// coursewaretool: checks the courseware sources and lays out database files.
//
//   coursewaretool check DIR [--complete]
//       Checks every DIR/ed*/l*.txt; prints each problem as file:line: message
//       and exits 1 on any. The rules over a whole edition (texts per lesson,
//       how the right letters fall, how often the right option is the longest)
//       are noted, and are faults only with --complete.
//   coursewaretool stats DIR
//       Lists every text (characters, ratio to the lesson's speed, right option
//       the longest, kinds of question) and the figures of each edition.
//   coursewaretool shuffle [--seed N] FILE...
//       Puts the four options of every question in a random order, the right
//       letter moving with its option, and rewrites the files in place.
//   coursewaretool makedb --schema FILE --out FILE [--sources DIR --edition N]
//       Makes the program's area.ck with the texts of edition N. An existing
//       file that already holds a learner's results or library is left alone.
//   coursewaretool serverdb --sources DIR --out FILE
//       Makes the courseware file of an update server (tables lession and
//       answer, every edition).
#include "coursefile.h"
#include "dbwriter.h"
#include "quizrules.h"
#include "shuffle.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

const char *const kUsage =
    "usage: coursewaretool check DIR [--complete]\n"
    "       coursewaretool stats DIR\n"
    "       coursewaretool shuffle [--seed N] FILE...\n"
    "       coursewaretool makedb --schema FILE --out FILE [--sources DIR --edition N]\n"
    "       coursewaretool serverdb --sources DIR --out FILE\n";

int check(const QString &dir, bool complete)
{
    QStringList notes;
    const QList<Problem> problems = checkCourseware(dir, complete, notes);
    for (const QString &n : notes)
        out << n << "\n";
    for (const Problem &p : problems)
        out << p.toString() << "\n";
    out.flush();
    return problems.isEmpty() ? 0 : 1;
}

int stats(const QString &dir)
{
    QList<CourseText> texts;
    QList<Problem> problems;
    loadCourseTexts(dir, -1, texts, problems);
    for (const QString &line : courseStats(dir, texts))
        out << line << "\n";
    for (const Problem &p : problems)
        out << p.toString() << "\n";
    out.flush();
    return problems.isEmpty() ? 0 : 1;
}

int shuffle(QStringList args)
{
    std::uint32_t seed = std::random_device{}();
    const int at = int(args.indexOf(QStringLiteral("--seed")));
    if (at >= 0) {
        bool ok = false;
        seed = at + 1 < args.size() ? args.at(at + 1).toUInt(&ok) : 0;
        if (!ok) {
            err << kUsage;
            return 2;
        }
        args.remove(at, 2);
    }
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        err << kUsage;
        return 2;
    }
    std::mt19937 rng(seed);
    int questions = 0;
    const int result = shuffleFiles(args, rng, questions, err);
    if (result == 0)
        out << "shuffled " << questions << " questions in " << args.size() << " files (seed " << seed << ")\n";
    out.flush();
    err.flush();
    return result;
}

// Reads the texts of one edition (-1: all); prints the faults that make a file unusable.
bool load(const QString &sources, int edition, QList<CourseText> &texts)
{
    QList<Problem> problems;
    if (loadCourseTexts(sources, edition, texts, problems))
        return true;
    for (const Problem &p : problems)
        err << p.toString() << "\n";
    return false;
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
    const QString command = args.size() >= 2 ? args.at(1) : QString();

    if (command == "check" && args.size() >= 3 && !args.at(2).startsWith("--"))
        return check(args.at(2), args.contains("--complete"));

    if (command == "stats" && args.size() == 3)
        return stats(args.at(2));

    if (command == "shuffle")
        return shuffle(args.mid(2));

    if (command == "makedb") {
        const QString schema = option("--schema"), file = option("--out"), sources = option("--sources");
        bool editionOk = true;
        const int edition = sources.isEmpty() ? 0 : option("--edition").toInt(&editionOk);
        if (schema.isEmpty() || file.isEmpty() || !editionOk || edition < 0 || edition > 2) {
            err << kUsage;
            return 2;
        }
        QList<CourseText> texts;
        if (!sources.isEmpty() && !load(sources, edition, texts))
            return 1;
        return makeProgramDb(schema, file, texts);
    }

    if (command == "serverdb") {
        const QString sources = option("--sources"), file = option("--out");
        if (sources.isEmpty() || file.isEmpty()) {
            err << kUsage;
            return 2;
        }
        QList<CourseText> texts;
        if (!load(sources, -1, texts))
            return 1;
        return makeServerDb(file, texts);
    }

    err << kUsage;
    return 2;
}
