// Courseware tool: the options of every question drawn into a random order.
#include "shuffle.h"

#include "coursefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

int drawBelow(std::mt19937 &rng, int n)
{
    // Draws above the last whole multiple of n are drawn again, so that no
    // value is favoured.
    const quint64 range = quint64(std::mt19937::max()) + 1;
    const quint64 limit = range - range % quint64(n);
    quint64 x;
    do
        x = rng();
    while (x >= limit);
    return int(x % quint64(n));
}

namespace {

struct Planned {
    QString path;
    QByteArray bytes;
};

// Reads a file and puts its options in a new order; returns false (and says
// why) when the file is not a course text whose questions can be read.
bool plan(const QString &path, std::mt19937 &rng, Planned &result, int &questions, QTextStream &err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": cannot read the file\n";
        return false;
    }
    const QByteArray raw = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)decoder.decode(raw);
    if (decoder.hasError()) {
        err << path << ": not valid UTF-8\n";
        return false;
    }
    QList<Problem> problems;
    const CourseText text = parseCourseFile(path, problems);
    bool ok = true;
    for (const Problem &p : problems)
        if (p.line > 0) { // faults of the file's name or folder do not matter here
            err << p.toString() << "\n";
            ok = false;
        }
    if (!ok)
        return false;
    if (text.questions.isEmpty()) {
        err << path << ": no questions to shuffle\n";
        return false;
    }

    // The byte lines of the file, so that everything but the options and the
    // answer letters stays byte for byte as it is.
    QList<QByteArray> lines = raw.split('\n');
    for (const Question &q : text.questions) {
        const int first = q.line; // index of the "A." line; q.line counts from 1
        std::array<QByteArray, 4> bodies;
        for (int k = 0; k < 4; ++k) {
            const QByteArray &l = lines.at(first + k);
            const int end = int(l.endsWith('\r') ? l.size() - 1 : l.size());
            bodies[k] = l.mid(2, end - 2);
        }
        std::array<int, 4> order = {0, 1, 2, 3}; // new place k holds old option order[k]
        for (int k = 3; k > 0; --k)
            std::swap(order[k], order[drawBelow(rng, k + 1)]);
        const int oldRight = q.right.unicode() - u'A';
        int newRight = 0;
        for (int k = 0; k < 4; ++k) {
            QByteArray &l = lines[first + k];
            const bool cr = l.endsWith('\r');
            l = l.left(2) + bodies[order[k]] + (cr ? "\r" : "");
            if (order[k] == oldRight)
                newRight = k;
        }
        QByteArray &answer = lines[first + 4];
        int at = 3;
        while (at < answer.size() && (answer.at(at) == ' ' || answer.at(at) == '\t'))
            ++at;
        answer[at] = char('A' + newRight);
        ++questions;
    }
    result.path = path;
    result.bytes = lines.join('\n');
    return true;
}

} // namespace

int shuffleFiles(const QStringList &files, std::mt19937 &rng, int &questions, QTextStream &err)
{
    QList<Planned> planned;
    questions = 0;
    bool ok = true;
    for (const QString &path : files) {
        Planned p;
        if (plan(path, rng, p, questions, err))
            planned << p;
        else
            ok = false;
    }
    if (!ok) {
        err << "coursewaretool: nothing shuffled\n";
        return 1;
    }
    for (const Planned &p : planned) {
        QSaveFile f(p.path);
        if (!f.open(QIODevice::WriteOnly) || f.write(p.bytes) != p.bytes.size() || !f.commit()) {
            err << p.path << ": cannot write the file\n";
            return 1;
        }
    }
    return 0;
}
