// The rules every course text and its questions keep, wherever the text comes from.
#include "course/textrules.h"

#include <QSet>

namespace {

int length(const QString &s)
{
    return int(s.toUcs4().size());
}

QString letterOf(int i)
{
    return QString(QChar(u'A' + i));
}

bool blank(const QString &s)
{
    return CountTextCharacters(s) == 0;
}

} // namespace

int CountTextCharacters(const QString &txt)
{
    int n = 0;
    for (char32_t c : txt.toUcs4())
        if (!QChar::isSpace(c))
            ++n;
    return n;
}

QuizQuestion QuestionFromColumns(const QString &question, const QString &answer, const QString &isok)
{
    QuizQuestion q;
    q.question = question;
    // The reading window splits the options at every ASCII comma.
    const QStringList parts = answer.isEmpty() ? QStringList() : answer.split(QLatin1Char(','));
    for (int k = 0; k < parts.size(); ++k) {
        const QString label = letterOf(k) + QLatin1Char('.');
        q.options << (k < 26 && parts.at(k).startsWith(label) ? parts.at(k).mid(label.size()) : parts.at(k));
    }
    // It counts a chosen option right when it equals isok as it stands.
    q.right = int(parts.indexOf(isok));
    return q;
}

QList<TextFault> CheckCourseText(const QString &title, const QString &txt, const QString &words,
                                 const QList<QuizQuestion> &questions)
{
    using Field = TextFault::Field;
    QList<TextFault> faults;
    auto fault = [&](Field field, const QString &message, int question = -1, int option = -1) {
        faults.append({field, question, option, message});
    };

    if (blank(title))
        fault(Field::Title, QStringLiteral("empty title"));
    else if (length(title) > kMaxTitleLength)
        fault(Field::Title, QStringLiteral("title longer than %1 characters").arg(kMaxTitleLength));

    const int characters = CountTextCharacters(txt);
    if (characters == 0)
        fault(Field::Text, QStringLiteral("empty text"));
    else if (length(txt) > kMaxTextLength)
        fault(Field::Text, QStringLiteral("text longer than %1 characters").arg(kMaxTextLength));
    if (words != QString::number(characters))
        fault(Field::Words, QStringLiteral("words is \"%1\"; the text has %2 characters").arg(words).arg(characters));

    if (questions.size() != kQuestionsPerText)
        fault(Field::Questions,
              QStringLiteral("%1 questions; every text needs %2").arg(questions.size()).arg(kQuestionsPerText));
    for (int i = 0; i < questions.size(); ++i) {
        const QuizQuestion &q = questions.at(i);
        if (blank(q.question))
            fault(Field::Question, QStringLiteral("empty question"), i);
        else if (length(q.question) > kMaxQuestionLength)
            fault(Field::Question, QStringLiteral("question longer than %1 characters").arg(kMaxQuestionLength), i);
        if (q.options.size() != kOptionsPerQuestion)
            fault(Field::Question,
                  QStringLiteral("%1 options; every question needs %2").arg(q.options.size()).arg(kOptionsPerQuestion),
                  i);
        QSet<QString> seen;
        for (int k = 0; k < q.options.size(); ++k) {
            const QString &o = q.options.at(k);
            const QString letter = k < 26 ? letterOf(k) : QString::number(k + 1);
            if (blank(o))
                fault(Field::Option, QStringLiteral("empty option %1").arg(letter), i, k);
            else if (length(o) > kMaxOptionLength)
                fault(Field::Option,
                      QStringLiteral("option %1 longer than %2 characters").arg(letter).arg(kMaxOptionLength), i, k);
            if (o.contains(QLatin1Char(',')))
                fault(Field::Option, QStringLiteral("option %1 holds an ASCII comma").arg(letter), i, k);
            if (seen.contains(o))
                fault(Field::Option, QStringLiteral("option %1 repeats an earlier option").arg(letter), i, k);
            seen.insert(o);
        }
        if (q.right < 0 || q.right >= q.options.size())
            fault(Field::Answer, QStringLiteral("the right answer is none of the options"), i);
    }
    return faults;
}
