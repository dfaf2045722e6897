// The course-text import: a .txt file into the texts and questions of a lesson.
#include "material/courseimport.h"

#include "material/coursetexts.h"

#include <QSet>

namespace material {

namespace {

const QChar kIdeographicSpace(0x3000);
const QChar kEnumComma(0x3001); // 、
const QString kColon = QStringLiteral("：");
const QString kNothingStored = QStringLiteral("导入没有完成，本次没有保存任何文章。");
// Article numbers beyond nine digits cannot be reached in a file of the size
// the import takes.
constexpr int kMaxMarkerDigits = 9;
// Work of one slice: so many articles, or so many characters of their blocks.
constexpr int kArticlesPerSlice = 40;
constexpr qsizetype kCharsPerSlice = 512 * 1024;

QString textMessage(const QString &title) { return u'<' + title + QStringLiteral(">提取文章内容失败，请检查导入文章！"); }

// The count line less its unit character: its last two GBK bytes (so a bare
// number loses two digits, as the file format has it).
QString dropUnit(const QString &countLine)
{
    const QByteArray bytes = platform::toGbk(countLine);
    return bytes.size() > 2 ? platform::fromGbk(bytes.left(bytes.size() - 2)) : QString();
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString trimControls(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a).unicode() <= 32)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 32)
        --b;
    return s.mid(a, b - a);
}

// ------------------------------------------------------------ the text

void CourseText::append(QStringView piece)
{
    const qsizetype from = m_text.size();
    qsizetype i = 0;
    const qsizetype n = piece.size();
    while (i < n) {
        const QChar c = piece.at(i);
        if (c == u'\n' && m_afterCr) {
            m_afterCr = false;
            ++i;
            continue;
        }
        m_afterCr = false;
        if (c == u'\r' || c == u'\n') {
            m_text += QStringLiteral("\r\n");
            m_afterCr = c == u'\r';
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && piece.at(j) != u'\r' && piece.at(j) != u'\n')
            ++j;
        const qsizetype start = m_text.size();
        m_text += piece.sliced(i, j - i);
        // Every colon serves as the full-width colon of the format.
        for (qsizetype k = start; k < m_text.size(); ++k)
            if (m_text.at(k) == u':')
                m_text[k] = kColon.at(0);
        i = j;
    }
    noteMarkers(from);
}

void CourseText::noteMarkers(qsizetype from)
{
    // Each "、" ends the markers of the numbers its digits spell: "112、" holds
    // "112、", "12、" and "2、". Scanning forward, the first note of a number is
    // its first occurrence, since every marker ending at a later "、" starts later.
    for (qsizetype pos = m_text.indexOf(kEnumComma, from); pos >= 0; pos = m_text.indexOf(kEnumComma, pos + 1)) {
        int value = 0, scale = 1;
        for (qsizetype s = pos - 1; s >= 0 && pos - s <= kMaxMarkerDigits && isDigit(m_text.at(s)); --s) {
            value += (m_text.at(s).unicode() - u'0') * scale;
            scale *= 10;
            if (m_text.at(s) != u'0' && !m_markers.contains(value))
                m_markers.insert(value, s);
        }
    }
}

void CourseText::finish()
{
    if (!m_text.isEmpty() && !m_text.endsWith(QStringLiteral("\r\n")))
        m_text += QStringLiteral("\r\n");
    m_afterCr = false;
}

// ------------------------------------------------------------ the articles

bool CourseTextReader::fail(const QString &message)
{
    m_error = message;
    m_log << kNothingStored;
    return false;
}

CourseTextReader::Next CourseTextReader::nextArticle(CourseArticle *article)
{
    *article = CourseArticle{};
    if (m_last || !m_error.isEmpty())
        return Next::End;
    const QString &T = m_text.text();
    const int i = m_marker;
    const qsizetype p = m_text.firstMarker(i);
    if (p < 0)
        return Next::End;
    const qsizetype q = m_text.firstMarker(i + 1);
    m_last = q < 0;
    const qsizetype S = p + QString::number(i).size() + 1;
    const qsizetype E = m_last ? T.size() - 1 : q;
    // An article goes on only when the next one's marker stands after it, so
    // the blocks read never overlap.
    m_block = E > S ? T.mid(S, E - S) : QString();
    m_position = std::max(m_position, E);
    ++m_marker;
    const QString &B = m_block;

    const QStringList blockLines = platform::splitLines(trimControls(B));
    const QString title = trimControls(blockLines.value(0));
    if (blockLines.size() < 2) {
        fail(textMessage(title));
        return Next::Failed;
    }
    const QString C = trimControls(blockLines.at(1));

    QString W = dropUnit(C);
    W.remove(kIdeographicSpace);
    W = trimControls(W);
    bool numeric = false;
    int words = W.toInt(&numeric);
    if (!numeric)
        words = 0;

    const qsizetype pc = C.isEmpty() ? -1 : B.indexOf(C);
    const qsizetype pq = B.indexOf(QStringLiteral("1："));
    if (pc < 0 || pq < 0) {
        fail(textMessage(title));
        return Next::Failed;
    }
    const qsizetype textStart = pc + C.size();
    QString X = pq > textStart ? B.mid(textStart, pq - textStart) : QString();
    m_questionsAt = pq;

    m_log << QStringLiteral("标题：") + title << QStringLiteral("字数：") + W;
    if (X.startsWith(QStringLiteral("\r\n")))
        X = trimControls(X);
    article->title = title;
    article->words = words;
    article->text = X;
    return Next::Article;
}

void CourseTextReader::skipArticle(const CourseArticle &article)
{
    m_log << article.title + QStringLiteral("  已存在，跳过！\n  ");
}

bool CourseTextReader::readQuestions(CourseArticle *article)
{
    const QString &B = m_block;
    const QString &title = article->title;
    const qsizetype pq = m_questionsAt;
    const QStringList qLines = platform::splitLines(trimControls(B.mid(pq, B.size() - pq - 1)));
    const qsizetype K = qLines.size();
    for (int k = 1; 2 * k - 1 <= K; ++k) {
        const QString Q = trimControls(qLines.at(2 * k - 2));
        if (2 * k > K)
            return fail(u'<' + title + QStringLiteral("> 问题") + QString::number(k) +
                        QStringLiteral("没有答案行，请检查导入文章！"));
        const qsizetype c = Q.indexOf(kColon);
        if (c < 0)
            return fail(u'<' + title + QStringLiteral("> 提取问题") + QString::number(k) +
                        QStringLiteral("失败，请检查是否空行，或者没有：符号！"));
        QString A = qLines.at(2 * k - 1);
        A.replace(kIdeographicSpace, u' ');
        A = trimControls(A);
        const QString question = Q.mid(c + 1);
        m_log << QStringLiteral("问题") + QString::number(k) + kColon + question;

        QString options[4];
        for (int o = 0; o < 3; ++o) {
            const qsizetype b = A.indexOf(u' ');
            options[o] = b < 0 ? QString() : A.left(b);
            A = trimControls(A.mid(options[o].size()));
        }
        options[3] = A;
        QString right;
        for (QString &option : options) {
            if (option.contains(u'<')) {
                right = option.size() > 2 ? option.mid(1, option.size() - 2) : QString();
                option = trimControls(right);
            }
        }
        for (int o = 0; o < 4; ++o)
            m_log << u'<' + title + QStringLiteral("> 答案") + QString::number(o + 1) + kColon + options[o];
        m_log << u'<' + title + QStringLiteral("> 正确答案：") + right << QStringLiteral(" ");
        article->questions.append(
            {question, options[0] + u',' + options[1] + u',' + options[2] + u',' + options[3], right});
    }
    m_log << u'<' + title + QStringLiteral(">  导入文章成功!\n  ") << QString(37, u'=') << QStringLiteral(" ");
    return true;
}

CourseParse parseCourseText(QByteArrayView bytes, const QSet<QString> &stored)
{
    CourseParse out;
    const platform::DecodedText decoded = platform::decodeText(bytes);
    if (!decoded.ok) {
        out.error = decoded.error;
        return out;
    }
    CourseText text;
    text.append(decoded.text);
    text.finish();
    if (text.text().isEmpty()) {
        out.error = QStringLiteral("导入文章失败!文件长度不能为0！");
        return out;
    }
    CourseTextReader reader(text);
    QSet<QString> titles = stored; // and those of the articles before
    CourseArticle article;
    CourseTextReader::Next next;
    while ((next = reader.nextArticle(&article)) == CourseTextReader::Next::Article) {
        if (titles.contains(article.title)) {
            reader.skipArticle(article);
            continue;
        }
        titles.insert(article.title);
        if (!reader.readQuestions(&article)) {
            next = CourseTextReader::Next::Failed;
            break;
        }
        QSet<QString> asked;
        article.questions.removeIf([&asked](const CourseQuestion &q) {
            const bool again = asked.contains(q.question);
            asked.insert(q.question);
            return again;
        });
        out.articles.append(article);
    }
    out.log = std::move(reader.log());
    if (next == CourseTextReader::Next::Failed) {
        out.error = reader.error();
        out.articles.clear();
        return out;
    }
    out.ok = true;
    return out;
}

// ------------------------------------------------------------ the import

CourseImportJob::CourseImportJob(int lessonNo) : m_lessonNo(lessonNo) {}

CourseImportJob::CourseImportJob(const QString &path, int lessonNo) : m_lessonNo(lessonNo)
{
    m_reader.emplace(path);
}

std::unique_ptr<CourseImportJob> CourseImportJob::fromText(const QString &fileText, int lessonNo)
{
    std::unique_ptr<CourseImportJob> job(new CourseImportJob(lessonNo));
    job->m_text.append(fileText);
    job->m_text.finish();
    return job;
}

void CourseImportJob::passLog()
{
    if (!m_sink || !m_articles || m_articles->log().isEmpty())
        return;
    // What went to the sink is not kept: a large import's log would be held twice.
    m_sink(false, std::exchange(m_articles->log(), QStringList()));
}

bool CourseImportJob::end(const QString &error)
{
    if (error.isEmpty() && m_transaction)
        m_transaction->commit();
    m_transaction.reset(); // rolls back what is not committed
    m_result.error = error;
    passLog();
    if (m_articles)
        m_result.log = m_articles->log();
    m_ended = true;
    return false;
}

bool CourseImportJob::startArticles()
{
    if (m_text.text().isEmpty())
        return end(QStringLiteral("导入文章失败!文件长度不能为0！"));
    m_result.logReset = true;
    if (m_sink)
        m_sink(true, {});
    m_articles.emplace(m_text);
    m_transaction.emplace();
    return true;
}

bool CourseImportJob::step()
{
    if (m_ended)
        return false;
    if (!m_articles) {
        if (!m_reader)
            return startArticles();
        QString piece;
        switch (m_reader->next(&piece)) {
        case platform::TextFileReader::State::Refused:
            return end(QStringLiteral("导入文章失败!%1没有导入任何文章。").arg(m_reader->error()));
        case platform::TextFileReader::State::Checking: return true;
        case platform::TextFileReader::State::Reading: m_text.append(piece); return true;
        case platform::TextFileReader::State::Done: m_text.finish(); return startArticles();
        }
        return true;
    }
    const qsizetype sliceStart = m_articles->position();
    for (int n = 0; n < kArticlesPerSlice && m_articles->position() - sliceStart < kCharsPerSlice; ++n) {
        CourseArticle a;
        switch (m_articles->nextArticle(&a)) {
        case CourseTextReader::Next::End: return end(QString());
        case CourseTextReader::Next::Failed: return end(m_articles->error());
        case CourseTextReader::Next::Article: break;
        }
        // Skipped articles take no number.
        const int id = SaveLessionText(a.title, a.text, a.words, 1, m_lessonNo, m_stored + 1, false);
        if (id < 0) {
            m_articles->skipArticle(a);
            continue;
        }
        ++m_stored;
        if (!m_articles->readQuestions(&a))
            return end(m_articles->error());
        for (const CourseQuestion &q : std::as_const(a.questions))
            SaveAnswer(q.question, q.answer, q.isok, id);
    }
    passLog();
    return true;
}

double CourseImportJob::progress() const
{
    const double reading = m_reader ? m_reader->progress() : 1.0;
    const double articles = m_articles ? double(m_articles->position()) / std::max<qsizetype>(1, m_text.text().size())
                                       : 0.0;
    return m_ended ? 1.0 : reading * 0.5 + articles * 0.5;
}

CourseImportResult importCourseText(const QString &fileText, int lessonNo)
{
    std::unique_ptr<CourseImportJob> job = CourseImportJob::fromText(fileText, lessonNo);
    job->runToEnd();
    return job->result();
}

} // namespace material
