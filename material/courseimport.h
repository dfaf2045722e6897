// The course-text import: a .txt file into the texts and questions of a lesson.
#pragma once
// The course-text import: a text file of numbered articles ("1、" title, count
// line, text, then question and answer lines from "1：") stored as the course
// texts of one lesson with their questions. The file is read by the program's
// rule for text files (platform/text.h).
#include "material/importjob.h"
#include "platform/database.h"
#include "platform/text.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace material {

struct CourseImportResult {
    QString error;         // the message to show; empty when the import went through
    bool logReset = false; // the log was started afresh (false when no article was looked for)
    QStringList log;       // the lines of the import log
};

// The text the import works on, built from the decoded file piece by piece:
// every line followed by CR LF, every ASCII colon made full width. It notes
// where each article marker ("12、") first stands, so that finding the articles
// costs one pass over the text.
class CourseText {
public:
    void append(QStringView piece);
    void finish();
    const QString &text() const { return m_text; }
    // Position of the first "number、" in the text; -1 when there is none.
    qsizetype firstMarker(int number) const { return m_markers.value(number, -1); }

private:
    void noteMarkers(qsizetype from);
    QString m_text;
    QHash<int, qsizetype> m_markers;
    bool m_afterCr = false;
};

struct CourseQuestion {
    QString question;
    QString answer; // the four options joined by ","
    QString isok;   // the marked option
};

struct CourseArticle {
    QString title;
    int words = 0;
    QString text;
    QList<CourseQuestion> questions;
};

// Reads the articles of a course text one by one, writing the import log: the
// head of an article first (title, count, text), then, unless its title is
// stored already, its questions.
class CourseTextReader {
public:
    explicit CourseTextReader(const CourseText &text) : m_text(text) {}
    enum class Next { Article, End, Failed };
    // The head of the next article.
    Next nextArticle(CourseArticle *article);
    // The article's title is stored already: it is skipped, its questions unread.
    void skipArticle(const CourseArticle &article);
    // The questions of the article; false when one cannot be read.
    bool readQuestions(CourseArticle *article);
    QString error() const { return m_error; }
    QStringList &log() { return m_log; }
    // How far into the text the articles read so far reach.
    qsizetype position() const { return m_position; }

private:
    bool fail(const QString &message);
    const CourseText &m_text;
    int m_marker = 1;
    bool m_last = false;
    qsizetype m_position = 0;
    QString m_block;         // the current article's block
    qsizetype m_questionsAt = 0; // where its first "1：" stands
    QString m_error;
    QStringList m_log;
};

struct CourseParse {
    bool ok = false;
    QString error;
    QList<CourseArticle> articles;
    QStringList log;
};
// A course-text file's bytes read whole, as the import reads them into a
// store whose course texts have the titles `stored`: the articles it stores
// (a question that repeats an earlier one of its article is stored once) and
// its log, or why it is refused.
CourseParse parseCourseText(QByteArrayView bytes, const QSet<QString> &stored = {});

// The import into lesson `lessonNo` (1-20), in slices: the file is read piece
// by piece, then its articles are stored, all in one transaction that the last
// slice commits. When the file is refused or an article or a question cannot
// be read, nothing is stored and result().error says why.
class CourseImportJob : public ImportJob {
public:
    CourseImportJob(const QString &path, int lessonNo);
    // The import of a text already decoded.
    static std::unique_ptr<CourseImportJob> fromText(const QString &fileText, int lessonNo);
    bool step() override;
    double progress() const override;
    const CourseImportResult &result() const { return m_result; }
    // Follows the log as it is written: `reset` once when the log starts afresh,
    // then the lines each slice added. With a sink, result().log stays empty.
    using LogSink = std::function<void(bool reset, const QStringList &lines)>;
    void setLogSink(LogSink sink) { m_sink = std::move(sink); }

private:
    void passLog();
    CourseImportJob(int lessonNo);
    bool end(const QString &error);
    bool startArticles();

    int m_lessonNo;
    std::optional<platform::TextFileReader> m_reader;
    CourseText m_text;
    std::optional<CourseTextReader> m_articles;
    int m_stored = 0;
    LogSink m_sink;
    bool m_ended = false;
    CourseImportResult m_result;
    std::optional<platform::Transaction> m_transaction;
};

// Imports the decoded file text into lesson `lessonNo` at once. Throws platform::DbError.
CourseImportResult importCourseText(const QString &fileText, int lessonNo);

// Removes every character up to U+0020 from both ends (not the ideographic space).
QString trimControls(const QString &s);

} // namespace material
