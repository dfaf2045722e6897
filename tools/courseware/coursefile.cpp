// Courseware tool: reading and checking the courseware sources.
#include "coursefile.h"
#include "quizrules.h"

#include "course/textrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <tuple>

namespace {

const QString kIndent = QStringLiteral("\u3000\u3000");
const char *const kHeaderKeys[] = {"edition:", "lesson:", "title:", "author:"};
constexpr int kLessons = 20;

QString letterOf(int i)
{
    return QString(QChar(u'A' + i));
}

const QRegularExpression &fileNamePattern()
{
    static const QRegularExpression re(QStringLiteral("^l(\\d\\d)-(\\d\\d)\\.txt$"));
    return re;
}

const QRegularExpression &editionDirPattern()
{
    static const QRegularExpression re(QStringLiteral("^ed(\\d+)$"));
    return re;
}

bool parseInt(const QString &s, int &value)
{
    bool ok = false;
    value = s.toInt(&ok);
    return ok && !s.isEmpty() && s.at(0).isDigit();
}

} // namespace

QString Question::answerColumn() const
{
    QStringList parts;
    for (int i = 0; i < options.size(); ++i)
        parts << letterOf(i) + '.' + options.at(i);
    return parts.join(',');
}

QString Question::isokColumn() const
{
    const int i = right.unicode() - u'A';
    return i >= 0 && i < options.size() ? letterOf(i) + '.' + options.at(i) : QString();
}

int CourseText::characterCount() const
{
    return CountTextCharacters(txt());
}

QString Problem::toString() const
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(path, message);
}

int lessonSpeed(int lesson)
{
    return 600 + 100 * (lesson - 1);
}

LengthRange allowedLength(int edition, int lesson)
{
    // A share of one minute's reading at the lesson's speed, nothing added.
    int low = 7, high = 10;
    if (edition == 0) {
        low = 4;
        high = 7;
    } else if (edition == 1) {
        low = 6;
        high = 9;
    }
    const int speed = lessonSpeed(lesson);
    return {(low * speed + 9) / 10, high * speed / 10, low, high};
}

CourseText parseCourseFile(const QString &path, QList<Problem> &problems)
{
    CourseText text;
    text.path = path;
    auto fault = [&](int line, const QString &message) { problems.append({path, line, message}); };

    // The file name gives edition, lesson and number.
    const QFileInfo info(path);
    const auto nameMatch = fileNamePattern().match(info.fileName());
    const auto dirMatch = editionDirPattern().match(info.dir().dirName());
    int nameLesson = -1, nameNumber = -1, dirEdition = -1;
    if (!nameMatch.hasMatch())
        fault(0, QStringLiteral("file name must be lLL-NN.txt"));
    else {
        nameLesson = nameMatch.captured(1).toInt();
        nameNumber = nameMatch.captured(2).toInt();
        if (nameLesson < 1 || nameLesson > kLessons)
            fault(0, QStringLiteral("lesson %1 in the file name is not 01-20").arg(nameMatch.captured(1)));
        if (nameNumber < 1)
            fault(0, QStringLiteral("text number in the file name must start at 01"));
    }
    if (!dirMatch.hasMatch())
        fault(0, QStringLiteral("folder must be ed0, ed1 or ed2"));
    else
        dirEdition = dirMatch.captured(1).toInt();
    text.number = nameNumber;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fault(0, QStringLiteral("cannot read the file"));
        return text;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString content = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        fault(0, QStringLiteral("not valid UTF-8"));
        return text;
    }
    QStringList lines = content.split('\n');
    for (QString &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    // Header.
    int i = 0;
    for (const char *key : kHeaderKeys) {
        const QString k = QString::fromLatin1(key);
        if (i >= lines.size() || !lines.at(i).startsWith(k)) {
            fault(i + 1, QStringLiteral("expected the header line \"%1\"").arg(k));
            return text;
        }
        const QString value = lines.at(i).mid(k.size()).trimmed();
        const int line = i + 1;
        ++i;
        if (k == QLatin1String("edition:")) {
            if (!parseInt(value, text.edition) || text.edition < 0 || text.edition > 2)
                fault(line, QStringLiteral("edition must be 0, 1 or 2"));
            else if (dirEdition >= 0 && text.edition != dirEdition)
                fault(line, QStringLiteral("edition %1 does not agree with the folder ed%2").arg(text.edition).arg(dirEdition));
        } else if (k == QLatin1String("lesson:")) {
            if (!parseInt(value, text.lesson) || text.lesson < 1 || text.lesson > kLessons)
                fault(line, QStringLiteral("lesson must be 1-20"));
            else if (nameLesson > 0 && text.lesson != nameLesson)
                fault(line, QStringLiteral("lesson %1 does not agree with the file name").arg(text.lesson));
        } else if (k == QLatin1String("title:")) {
            text.title = value;
            if (value.isEmpty())
                fault(line, QStringLiteral("empty title"));
        } else {
            text.author = value == QLatin1String("\"\"") ? QString() : value;
        }
    }

    // Text.
    if (i >= lines.size() || lines.at(i) != QLatin1String("[text]")) {
        fault(i + 1, QStringLiteral("expected the line [text]"));
        return text;
    }
    ++i;
    for (; i < lines.size() && lines.at(i) != QLatin1String("[questions]"); ++i) {
        const QString &l = lines.at(i);
        if (l.trimmed().isEmpty())
            fault(i + 1, QStringLiteral("blank line in the text"));
        else if (!l.startsWith(kIndent) || l.mid(kIndent.size()).trimmed().isEmpty()
                 || l.at(kIndent.size()).isSpace())
            fault(i + 1, QStringLiteral("paragraph must start with exactly two ideographic spaces"));
        else
            text.paragraphs << l;
    }
    if (text.paragraphs.isEmpty())
        fault(i + 1, QStringLiteral("the text has no paragraph"));
    if (i >= lines.size()) {
        fault(i, QStringLiteral("missing the line [questions]"));
        return text;
    }
    ++i;

    // Questions: blocks of six lines and an optional seventh "T: " line with the
    // kind of question; blank lines allowed between blocks.
    static const QString prefixes[] = {QStringLiteral("Q: "), QStringLiteral("A."), QStringLiteral("B."),
                                       QStringLiteral("C."), QStringLiteral("D."), QStringLiteral("=: ")};
    while (i < lines.size()) {
        if (lines.at(i).trimmed().isEmpty()) {
            ++i;
            continue;
        }
        if (!lines.at(i).startsWith(prefixes[0])) {
            fault(i + 1, QStringLiteral("expected a question line \"Q: \""));
            ++i;
            continue;
        }
        Question q;
        q.line = i + 1;
        q.question = lines.at(i).mid(prefixes[0].size()).trimmed();
        bool ok = true;
        for (int k = 1; k < 6; ++k) {
            const int at = i + k;
            if (at >= lines.size() || !lines.at(at).startsWith(prefixes[k])) {
                fault(at + 1, QStringLiteral("expected \"%1\" (six lines per question)").arg(prefixes[k]));
                ok = false;
                break;
            }
            const QString value = lines.at(at).mid(prefixes[k].size()).trimmed();
            if (k < 5) {
                q.options << value;
            } else if (value.size() != 1 || value.at(0) < u'A' || value.at(0) > u'D') {
                fault(at + 1, QStringLiteral("the right answer must be one letter A-D"));
                ok = false;
            } else {
                q.right = value.at(0);
            }
        }
        if (!ok) {
            // Go on at the next question line.
            i = q.line;
            while (i < lines.size() && !lines.at(i).startsWith(prefixes[0]))
                ++i;
            continue;
        }
        i += 6;
        if (i < lines.size() && lines.at(i).startsWith(QLatin1String("T:"))) {
            q.kind = lines.at(i).mid(2).trimmed();
            if (!questionKinds().contains(q.kind)) {
                fault(i + 1, QStringLiteral("unknown question kind \"%1\"; kinds are %2")
                                 .arg(q.kind, questionKinds().join(' ')));
            }
            ++i;
        }
        text.questions << q;
    }
    return text;
}

QStringList courseFiles(const QString &dir)
{
    QStringList files;
    const QDir root(dir);
    const auto editionDirs = root.entryList({QStringLiteral("ed*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &ed : editionDirs) {
        const QDir d(root.filePath(ed));
        for (const QString &f : d.entryList({QStringLiteral("l*.txt")}, QDir::Files, QDir::Name))
            files << d.filePath(f);
    }
    return files;
}

bool loadCourseTexts(const QString &dir, int edition, QList<CourseText> &texts, QList<Problem> &problems)
{
    const int before = int(problems.size());
    for (const QString &path : courseFiles(dir)) {
        const auto m = editionDirPattern().match(QFileInfo(path).dir().dirName());
        if (edition >= 0 && (!m.hasMatch() || m.captured(1).toInt() != edition))
            continue;
        texts << parseCourseFile(path, problems);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const CourseText &a, const CourseText &b) {
        return std::tie(a.edition, a.lesson, a.number) < std::tie(b.edition, b.lesson, b.number);
    });
    return problems.size() == before;
}

namespace {

void checkContent(const CourseText &t, QList<Problem> &problems)
{
    auto fault = [&](int line, const QString &message) {
        const Problem p{t.path, line, message};
        for (const Problem &q : std::as_const(problems))
            if (q.path == p.path && q.line == p.line && q.message == p.message)
                return; // told already while the file was read
        problems.append(p);
    };
    // The rules of every stored text, shared with the program's check of downloaded courseware.
    QList<QuizQuestion> quiz;
    for (const Question &q : t.questions)
        quiz.append({q.question, q.options, q.right.isNull() ? -1 : q.right.unicode() - u'A'});
    const QString words = QString::number(t.characterCount());
    for (const TextFault &f : CheckCourseText(t.title, t.txt(), words, quiz)) {
        const Question *q = f.question >= 0 && f.question < t.questions.size() ? &t.questions.at(f.question) : nullptr;
        int line = 0;
        switch (f.field) {
        case TextFault::Field::Title: line = 3; break;
        case TextFault::Field::Text:
        case TextFault::Field::Words: line = 6; break;
        case TextFault::Field::Questions: line = 0; break;
        case TextFault::Field::Question: line = q ? q->line : 0; break;
        case TextFault::Field::Option: line = q ? q->line + 1 + f.option : 0; break;
        case TextFault::Field::Answer: line = q ? q->line + 5 : 0; break;
        }
        fault(line, f.message);
    }
    if (t.lesson >= 1 && t.lesson <= kLessons && t.edition >= 0) {
        const LengthRange range = allowedLength(t.edition, t.lesson);
        const int n = t.characterCount();
        if (n < range.min || n > range.max)
            fault(6, QStringLiteral("text has %1 characters (%2 x S); lesson %3 of edition %4 wants %5-%6"
                                    " (0.%7-%8 x S, S = %9)")
                         .arg(n).arg(double(n) / lessonSpeed(t.lesson), 0, 'f', 2).arg(t.lesson).arg(t.edition)
                         .arg(range.min).arg(range.max).arg(range.lowTenths)
                         .arg(range.highTenths == 10 ? QStringLiteral("1.0") : QStringLiteral("0.%1").arg(range.highTenths))
                         .arg(lessonSpeed(t.lesson)));
    }
    QSet<QChar> letters;
    for (const Question &q : t.questions)
        letters.insert(q.right);
    if (t.questions.size() > 1 && letters.size() == 1)
        fault(0, QStringLiteral("the right answer is %1 for every question").arg(*letters.begin()));
}

} // namespace

QList<Problem> checkCourseware(const QString &dir, bool complete, QStringList &notes)
{
    QList<Problem> problems;
    if (!QFileInfo(dir).isDir()) {
        problems.append({dir, 0, QStringLiteral("no such folder")});
        return problems;
    }
    // Stray folders and files that the tools would pass over.
    const QDir root(dir);
    for (const QString &ed : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto m = editionDirPattern().match(ed);
        if (!m.hasMatch() || m.captured(1).toInt() > 2) {
            problems.append({root.filePath(ed), 0, QStringLiteral("unknown folder; editions are ed0, ed1 and ed2")});
            continue;
        }
        const QDir d(root.filePath(ed));
        for (const QString &f : d.entryList(QDir::Files))
            if (!fileNamePattern().match(f).hasMatch())
                problems.append({d.filePath(f), 0, QStringLiteral("file name must be lLL-NN.txt")});
    }

    QList<CourseText> texts;
    for (const QString &path : courseFiles(dir)) {
        if (!fileNamePattern().match(QFileInfo(path).fileName()).hasMatch())
            continue; // reported above
        texts << parseCourseFile(path, problems);
    }
    for (const CourseText &t : texts) {
        checkContent(t, problems);
        checkQuiz(t, problems);
    }
    checkEditions(dir, texts, complete, problems, notes);
    return problems;
}
