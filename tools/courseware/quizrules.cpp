// Courseware tool: the rules a quiz and an edition must meet.
#include "quizrules.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

constexpr int kLessons = 20;
constexpr int kMaxLongestPerText = 3;
constexpr int kMaxLongestPercent = 35;          // per edition
constexpr int kMinRepeatPercent = 15;           // same letter twice in a row, per edition
constexpr int kMaxRepeatPercent = 35;
constexpr int kMaxFirstLetterPercent = 35;      // one letter right in the first question
constexpr int kTextsPerLessonEdition2 = 14;     // exactly
constexpr int kMinTextsPerLessonEdition01 = 4;  // at least

// The least number of questions of each kind that one text needs. The last two kinds of
// questionKinds() have no minimum.
struct KindMinimum {
    const char *kind;
    int min;
};
const KindMinimum kKindMinimum[] = {{"主旨", 1}, {"推断", 2}, {"顺序", 1}, {"词义", 1}};

// Counts code points rather than UTF-16 units, so a character outside the Basic Multilingual
// Plane, which takes two units, counts once.
int length(const QString &s)
{
    return int(s.toUcs4().size());
}

// textCount(1) gives "1 text" and textCount(0) gives "0 texts".
QString textCount(int n)
{
    return n == 1 ? QStringLiteral("1 text") : QStringLiteral("%1 texts").arg(n);
}

// One decimal place: percent(7, 20) gives "35.0%". A whole of zero gives "-" instead of dividing
// by zero.
QString percent(qsizetype part, qsizetype whole)
{
    return whole > 0 ? QString::number(100.0 * double(part) / double(whole), 'f', 1) + '%' : QStringLiteral("-");
}

// The edition of the folder a text lies in (ed0, ed1, ed2), -1 for another folder.
int folderEdition(const QString &path)
{
    // The edition comes from the parent folder's name, not from CourseText::edition: "ed2" gives
    // 2, while "ed", "edx" or "ed5" give -1.
    const QString dir = QFileInfo(path).dir().dirName();
    bool ok = false;
    const int e = dir.startsWith(QLatin1String("ed")) ? dir.mid(2).toInt(&ok) : -1;
    return ok && e >= 0 && e <= 2 ? e : -1;
}

// "ed2/l01-01.txt": how a text is named in a message about another one.
QString shortName(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().dirName() + '/' + info.fileName();
}

// perLesson is indexed by lesson number from 1 to 20, and index 0 stays unused. A text whose
// lesson is out of range still counts in `texts`.
struct EditionFigures {
    int texts = 0;
    int perLesson[kLessons + 1] = {};
    int questions = 0;
    int longest = 0;   // questions whose right option is strictly the longest
    int pairs = 0;     // pairs of consecutive questions within a text
    int repeats = 0;   // of them, pairs with the same right letter
    int first[4] = {}; // texts whose first question has A, B, C, D right
};

// Pairs are counted only within a text, so a text with 5 questions adds 4 pairs, and the last
// question of one text is never paired with the first of the next. A first right letter outside
// A-D is not counted in `first`, although its text still counts in `texts`.
EditionFigures figuresOf(const QList<const CourseText *> &texts)
{
    EditionFigures f;
    for (const CourseText *t : texts) {
        ++f.texts;
        if (t->lesson >= 1 && t->lesson <= kLessons)
            ++f.perLesson[t->lesson];
        for (int i = 0; i < t->questions.size(); ++i) {
            const Question &q = t->questions.at(i);
            ++f.questions;
            if (rightIsLongest(q))
                ++f.longest;
            if (i > 0) {
                ++f.pairs;
                if (q.right == t->questions.at(i - 1).right)
                    ++f.repeats;
            }
        }
        if (!t->questions.isEmpty()) {
            const int k = t->questions.first().right.unicode() - u'A';
            if (k >= 0 && k < 4)
                ++f.first[k];
        }
    }
    return f;
}

// The pointers point into `texts` and stay valid only while that list is alive and unchanged. Keys
// are ordered, so editions come out as 0, 1, 2, and texts in any other folder are dropped.
QMap<int, QList<const CourseText *>> byEdition(const QList<CourseText> &texts)
{
    QMap<int, QList<const CourseText *>> editions;
    for (const CourseText &t : texts) {
        const int e = folderEdition(t.path);
        if (e >= 0)
            editions[e] << &t;
    }
    return editions;
}

// One part per known kind, in the order of questionKinds(), then "?n" for questions whose kind is
// empty or not known. For example, two 推断 questions and one without a kind give "推断2 ?1".
QString kindSummary(const CourseText &t)
{
    QStringList parts;
    for (const QString &k : questionKinds()) {
        const auto n = std::count_if(t.questions.begin(), t.questions.end(),
                                     [&](const Question &q) { return q.kind == k; });
        if (n > 0)
            parts << k + QString::number(n);
    }
    const auto unknown = std::count_if(t.questions.begin(), t.questions.end(),
                                       [&](const Question &q) { return !questionKinds().contains(q.kind); });
    if (unknown > 0)
        parts << QStringLiteral("?%1").arg(unknown);
    return parts.join(' ');
}

} // namespace

const QStringList &questionKinds()
{
    static const QStringList kinds = {QStringLiteral("主旨"), QStringLiteral("推断"), QStringLiteral("顺序"),
                                      QStringLiteral("词义"), QStringLiteral("细节"), QStringLiteral("态度")};
    return kinds;
}

// A tie makes this false: with option lengths 4, 6, 6, 3 and B right, C is as long as B, so B is
// not strictly the longest. A right letter beyond the options also gives false.
bool rightIsLongest(const Question &q)
{
    const int r = q.right.unicode() - u'A';
    if (r < 0 || r >= q.options.size())
        return false;
    const int n = length(q.options.at(r));
    for (int k = 0; k < q.options.size(); ++k)
        if (k != r && length(q.options.at(k)) >= n)
            return false;
    return true;
}

// Gathers the first paragraph's characters, skipping whitespace (the ideographic indent counts as
// whitespace), up to and including the first 。, ！ or ？. A paragraph without any of these yields
// the whole paragraph without spaces.
QString openingSentence(const CourseText &t)
{
    if (t.paragraphs.isEmpty())
        return {};
    QString s;
    for (const QChar c : t.paragraphs.first()) {
        if (c.isSpace())
            continue;
        s += c;
        if (c == u'。' || c == u'！' || c == u'？')
            break;
    }
    return s;
}

// A text without questions is skipped entirely. When no question has a kind, a single fault at the
// first question replaces one fault per question, and the per-kind minimums are not checked.
void checkQuiz(const CourseText &t, QList<Problem> &problems)
{
    auto fault = [&](int line, const QString &message) { problems.append({t.path, line, message}); };
    if (t.questions.isEmpty())
        return;

    // The kind of every question, and the least of each kind a text needs.
    QList<int> without; // questions without a kind, counted from 0
    for (int i = 0; i < t.questions.size(); ++i)
        if (t.questions.at(i).kind.isEmpty())
            without << i;
    if (without.size() == t.questions.size()) {
        fault(t.questions.first().line, QStringLiteral("no question has a \"T: \" line (the kind of question: %1)")
                                            .arg(questionKinds().join(' ')));
    } else {
        // Each question without a kind is reported five lines below its "Q: " line.
        for (int i : without)
            fault(t.questions.at(i).line + 5,
                  QStringLiteral("question %1 has no \"T: \" line after its \"=: \" line").arg(i + 1));
        QStringList missing;
        for (const KindMinimum &m : kKindMinimum) {
            const QString kind = QString::fromUtf8(m.kind);
            const auto n = std::count_if(t.questions.begin(), t.questions.end(),
                                         [&](const Question &q) { return q.kind == kind; });
            // For example, a text with one 推断 question gives "推断 1 of 2".
            if (n < m.min)
                missing << QStringLiteral("%1 %2 of %3").arg(kind).arg(n).arg(m.min);
        }
        if (!missing.isEmpty())
            fault(0, QStringLiteral("too few questions of a kind: %1 (every text needs at least 1 主旨, 2 推断,"
                                    " 1 顺序 and 1 词义)")
                         .arg(missing.join(QStringLiteral(", "))));
    }

    // The right option may be the longest now and then, not as a rule.
    QStringList longest;
    for (int i = 0; i < t.questions.size(); ++i)
        if (rightIsLongest(t.questions.at(i)))
            longest << QStringLiteral("%1 (line %2)").arg(i + 1).arg(t.questions.at(i).line);
    // The check uses "more than", so exactly three such questions still pass.
    if (longest.size() > kMaxLongestPerText)
        fault(0, QStringLiteral("the right option is strictly the longest in %1 of %2 questions, at most %3:"
                                " questions %4")
                     .arg(longest.size()).arg(t.questions.size()).arg(kMaxLongestPerText)
                     .arg(longest.join(QStringLiteral(", "))));
}

// Edition rules go through `report`, which makes them faults only with `complete` and notes
// otherwise. Repeated titles and opening sentences are always faults. All three editions are
// checked even when one has no texts.
void checkEditions(const QString &dir, const QList<CourseText> &texts, bool complete, QList<Problem> &problems,
                   QStringList &notes)
{
    const QDir root(dir);
    const auto editions = byEdition(texts);
    for (int e = 0; e <= 2; ++e) {
        const QString edPath = root.filePath(QStringLiteral("ed%1").arg(e));
        auto report = [&](const QString &message) {
            if (complete)
                problems.append({edPath, 0, message});
            else
                notes << QStringLiteral("%1: %2").arg(edPath, message);
        };
        const auto list = editions.value(e);
        if (list.isEmpty()) {
            report(QStringLiteral("edition %1 has no texts yet").arg(e));
            // An empty edition gets one report, and its per-lesson counts are skipped rather than
            // reported twenty times.
            continue;
        }
        const EditionFigures f = figuresOf(list);
        for (int l = 1; l <= kLessons; ++l) {
            const int n = f.perLesson[l];
            if (e == 2 && n != kTextsPerLessonEdition2)
                report(QStringLiteral("lesson %1 has %2; edition 2 needs exactly %3 in every lesson")
                           .arg(l).arg(textCount(n)).arg(kTextsPerLessonEdition2));
            else if (e != 2 && n < kMinTextsPerLessonEdition01)
                report(QStringLiteral("lesson %1 has %2; edition %3 needs at least %4 in every lesson")
                           .arg(l).arg(textCount(n)).arg(e).arg(kMinTextsPerLessonEdition01));
        }
        // Whole-number cross-multiplication replaces dividing: for 70 longest out of 200
        // questions, 7000 > 7000 is false, so exactly 35% passes.
        if (f.longest * 100 > kMaxLongestPercent * f.questions)
            report(QStringLiteral("the right option is strictly the longest in %1 of %2 questions (%3), at most %4%")
                       .arg(f.longest).arg(f.questions).arg(percent(f.longest, f.questions)).arg(kMaxLongestPercent));
        // The share of repeats must lie between 15% and 35%, bounds included. For 10 of 100 pairs,
        // 1000 < 1500, so it is reported. An edition with no pairs is skipped.
        if (f.pairs > 0
            && (f.repeats * 100 < kMinRepeatPercent * f.pairs || f.repeats * 100 > kMaxRepeatPercent * f.pairs))
            report(QStringLiteral("the same right letter twice in a row in %1 of %2 pairs of consecutive questions"
                                  " (%3), wanted %4-%5%: draw the letters with \"coursewaretool shuffle\"")
                       .arg(f.repeats).arg(f.pairs).arg(percent(f.repeats, f.pairs)).arg(kMinRepeatPercent)
                       .arg(kMaxRepeatPercent));
        // For 20 texts with A right first in 8, 800 > 700, so A is reported; 7 of 20 (35%) would
        // pass.
        for (int k = 0; k < 4; ++k)
            if (f.first[k] * 100 > kMaxFirstLetterPercent * f.texts)
                report(QStringLiteral("%1 is right in the first question of %2 of %3 texts (%4), at most %5%")
                           .arg(QChar(u'A' + k)).arg(f.first[k]).arg(f.texts).arg(percent(f.first[k], f.texts))
                           .arg(kMaxFirstLetterPercent));
    }

    // Titles and openings are used once across all editions.
    QHash<QString, QString> titles, openings;
    for (const CourseText &t : texts) {
        if (!t.title.isEmpty()) {
            if (titles.contains(t.title))
                problems.append({t.path, 3, QStringLiteral("title \"%1\" already used by %2")
                                                .arg(t.title, shortName(titles.value(t.title)))});
            else
                titles.insert(t.title, t.path);
        }
        const QString opening = openingSentence(t);
        if (!opening.isEmpty()) {
            if (openings.contains(opening))
                problems.append({t.path, 6, QStringLiteral("opening sentence \"%1\" already used by %2")
                                                .arg(opening, shortName(openings.value(opening)))});
            else
                openings.insert(opening, t.path);
        }
    }
}

QStringList courseStats(const QString &dir, const QList<CourseText> &all)
{
    QStringList out;
    out << QStringLiteral("file            chars  x S    band       longest  kinds");
    for (const CourseText &t : all) {
        const int n = t.characterCount();
        QString ratio = QStringLiteral("-"), band = QStringLiteral("-");
        if (t.lesson >= 1 && t.lesson <= kLessons && t.edition >= 0 && t.edition <= 2) {
            const LengthRange r = allowedLength(t.edition, t.lesson);
            // The ratio is characters per minute of the lesson's speed: 540 characters in lesson 1
            // (S = 600) give "0.90". It is followed by "<" or ">" when the count falls outside the
            // allowed band, or by a space when it is inside.
            ratio = QString::number(double(n) / lessonSpeed(t.lesson), 'f', 2)
                    + (n < r.min ? QStringLiteral("<") : n > r.max ? QStringLiteral(">") : QStringLiteral(" "));
            band = QStringLiteral("%1-%2").arg(r.min).arg(r.max);
        }
        const auto longest = std::count_if(t.questions.begin(), t.questions.end(), rightIsLongest);
        // A negative field width pads on the right, so the columns line up under the header row.
        out << QStringLiteral("%1 %2  %3  %4 %5  %6")
                   .arg(shortName(t.path), -15)
                   .arg(n, 5)
                   .arg(ratio, -5)
                   .arg(band, -10)
                   .arg(QStringLiteral("%1/%2").arg(longest).arg(t.questions.size()), -7)
                   .arg(kindSummary(t));
    }
    // Unlike checkEditions, this lists only the editions that have texts.
    const auto editions = byEdition(all);
    for (auto it = editions.begin(); it != editions.end(); ++it) {
        const EditionFigures f = figuresOf(it.value());
        QStringList lessons;
        for (int l = 1; l <= kLessons; ++l)
            lessons << QString::number(f.perLesson[l]);
        out << QStringLiteral("%1: %2; per lesson 1-20: %3")
                   .arg(QDir(dir).filePath(QStringLiteral("ed%1").arg(it.key())))
                   .arg(textCount(f.texts))
                   .arg(lessons.join(' '));
        out << QStringLiteral("    right option strictly the longest: %1 of %2 questions (%3, at most %4%)")
                   .arg(f.longest).arg(f.questions).arg(percent(f.longest, f.questions)).arg(kMaxLongestPercent);
        out << QStringLiteral("    same right letter twice in a row: %1 of %2 pairs (%3, wanted %4-%5%)")
                   .arg(f.repeats).arg(f.pairs).arg(percent(f.repeats, f.pairs)).arg(kMinRepeatPercent)
                   .arg(kMaxRepeatPercent);
        out << QStringLiteral("    right in the first question: A %1, B %2, C %3, D %4 of %5 texts (at most %6% each)")
                   .arg(f.first[0]).arg(f.first[1]).arg(f.first[2]).arg(f.first[3]).arg(f.texts)
                   .arg(kMaxFirstLetterPercent);
    }
    return out;
}
