// Article packages (.epp): export and import.
#include "material/packages.h"

#include "material/library.h"

#include <QSaveFile>

namespace material {

namespace {
const QString kSuccess = QStringLiteral("导入文章成功!");
const QString kBadFormat = QStringLiteral("导入文章失败!请检查导入文件格式！");
// Records stored in one slice: a slice stays short whatever the records hold.
constexpr int kRecordsPerSlice = 150;

QString refusal(const QString &why) { return QStringLiteral("导入文章失败!%1没有导入任何文章。").arg(why); }
} // namespace

// Skips leading blanks, takes one optional sign, then needs at least one digit and nothing after
// the digits. The sign and digits go to toInt, which also refuses values outside int. For example
// "  12" gives 12, while "12 " and "-" are refused.
bool parseCountLine(const QString &line, int *n)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    const qsizetype start = i;
    if (i < line.size() && (line.at(i) == u'+' || line.at(i) == u'-'))
        ++i;
    const qsizetype digits = i;
    while (i < line.size() && line.at(i) >= u'0' && line.at(i) <= u'9')
        ++i;
    // No digit after the optional sign, or any character after the digits (a trailing blank too),
    // refuses the line.
    if (i == digits || i != line.size())
        return false;
    bool ok = false;
    const int v = line.mid(start).toInt(&ok);
    if (!ok)
        return false;
    *n = v;
    return true;
}

// Each line moves a cycle of Category, Title, Count, Text. A record is appended once the number of
// text lines still wanted reaches zero.
bool PackageParser::addLine(const QString &line, QList<PackageRecord> *records)
{
    // Once failed, the parser stays failed, so a caller may stop at the first false.
    if (m_failed)
        return false;
    switch (m_want) {
    case Want::Category:
        m_record = PackageRecord{line, {}, {}};
        m_want = Want::Title;
        return true;
    case Want::Title:
        m_record.title = line;
        m_want = Want::Count;
        return true;
    case Want::Count: {
        int n = 0;
        // A negative count could never move the reading forward: the file is broken.
        if (!parseCountLine(line, &n) || n < 0) {
            m_failed = true;
            return false;
        }
        m_left = n;
        m_want = Want::Text;
        // Break rather than return so the check below runs: a count of 0 ends the record on the
        // count line itself, with empty text.
        break;
    }
    case Want::Text:
        m_record.text += line;
        // Every stored line gets CR LF, so lines "a" and "b" become the text "a\r\nb\r\n".
        m_record.text += QStringLiteral("\r\n");
        --m_left;
        break;
    }
    if (m_left == 0) {
        records->append(std::move(m_record));
        // Reset after the move so the next record never starts from a moved-from value.
        m_record = PackageRecord{};
        m_want = Want::Category;
    }
    return true;
}

// True only when the last line completed a record. Lines that end after a category, title or count
// line, or partway through a text, fail. No lines at all succeed with no records.
bool PackageParser::finish()
{
    if (m_want != Want::Category)
        m_failed = true;
    return !m_failed;
}

PackageParse parsePackage(QByteArrayView bytes)
{
    PackageParse out;
    const platform::DecodedText decoded = platform::decodeText(bytes);
    if (!decoded.ok) {
        out.error = refusal(decoded.error);
        return out;
    }
    PackageParser parser;
    // A false from addLine stops the loop, and finish then reports it because the failure stays
    // set.
    for (const QString &line : platform::splitLines(decoded.text)) {
        if (!parser.addLine(line, &out.records))
            break;
    }
    if (!parser.finish()) {
        // A format error drops records already parsed, so a refused package yields none.
        out.records.clear();
        out.error = kBadFormat;
        return out;
    }
    out.ok = true;
    return out;
}

QByteArray buildPackage(const QList<PackageRecord> &records)
{
    QString all;
    for (const PackageRecord &r : records) {
        const QStringList textLines = platform::splitLines(r.text);
        all += r.category + QStringLiteral("\r\n") + r.title + QStringLiteral("\r\n") +
               QString::number(textLines.size()) + QStringLiteral("\r\n");
        for (const QString &l : textLines)
            all += l + QStringLiteral("\r\n");
    }
    // GBK, unless a character is not in it or the bytes would read back as
    // another text (GBK bytes that happen to be valid UTF-8 are read as UTF-8).
    if (platform::fitsGbk(all)) {
        const QByteArray gbk = platform::toGbk(all);
        // Decodes the GBK bytes with the same rule an import uses. GBK is kept only if this gives
        // back the very same text.
        const platform::DecodedText back = platform::decodeText(gbk);
        if (back.ok && back.text == all)
            return gbk;
    }
    return QByteArray("\xEF\xBB\xBF") + all.toUtf8();
}

PackageImportJob::PackageImportJob(const QString &path) : m_reader(path) {}

// Commits only on success. Resetting the optional ends the transaction, rolling back anything
// uncommitted. It returns false so that step can end a run with return end(...).
bool PackageImportJob::end(bool ok, const QString &message)
{
    if (ok && m_transaction)
        m_transaction->commit();
    m_transaction.reset(); // rolls back what is not committed
    m_ended = true;
    m_succeeded = ok;
    m_message = message;
    m_pending.clear();
    return false;
}

// Each call does one slice. It stores up to kRecordsPerSlice pending records, or, when none are
// left, reads one piece of the file and parses its lines into m_pending for later calls. It
// returns true while work remains.
bool PackageImportJob::step()
{
    if (m_ended)
        return false;
    if (m_next < m_pending.size()) {
        for (int n = 0; n < kRecordsPerSlice && m_next < m_pending.size(); ++n, ++m_next) {
            const PackageRecord &r = m_pending.at(m_next);
            ImportArticle(r.category, r.title, r.text);
        }
        return true;
    }
    m_pending.clear();
    m_next = 0;
    if (m_readDone)
        return end(true, kSuccess);

    QString piece;
    // Progress before and after the read brackets the piece, so progress() can move smoothly while
    // that piece's records are stored.
    m_pieceFrom = m_reader.progress();
    const platform::TextFileReader::State state = m_reader.next(&piece);
    m_pieceTo = m_reader.progress();
    if (state == platform::TextFileReader::State::Refused)
        return end(false, refusal(m_reader.error()));
    // Nothing to parse yet; the next step reads again, and no transaction is opened.
    if (state == platform::TextFileReader::State::Checking)
        return true;
    // Opened at the first piece of text, so a file refused before any text opens none.
    if (!m_transaction)
        m_transaction.emplace();
    m_lines.clear();
    if (state == platform::TextFileReader::State::Done) {
        // At the end of the file, the splitter hands over a last line that had no line end.
        m_splitter.finish(&m_lines);
        m_readDone = true;
    } else {
        m_splitter.feed(piece, &m_lines);
    }
    for (const QString &line : std::as_const(m_lines))
        if (!m_parser.addLine(line, &m_pending))
            return end(false, kBadFormat);
    // Only after the last piece can finish tell whether the file ended inside a record.
    if (m_readDone && !m_parser.finish())
        return end(false, kBadFormat);
    return true;
}

double PackageImportJob::progress() const
{
    if (m_ended)
        return 1.0;
    if (m_pending.isEmpty())
        return m_pieceTo;
    // For example, with a piece from 0.4 to 0.6, 300 pending and 150 stored, this gives 0.4 + 0.2
    // × 150/300 = 0.5.
    return m_pieceFrom + (m_pieceTo - m_pieceFrom) * double(m_next) / double(m_pending.size());
}

QString importPackageFile(const QString &path)
{
    PackageImportJob job(path);
    job.runToEnd();
    return job.message();
}

bool ExportCheckedArticles(const QString &fileName, const QList<std::pair<QString, QString>> &articles,
                           QString *fileError)
{
    QList<PackageRecord> records;
    for (const auto &[category, title] : articles) {
        bool found = false;
        const QString text = LoadArticle(category, title, nullptr, &found);
        // Articles not found are skipped without notice. When none is found, no file is written
        // and *fileError is left as it was.
        if (found)
            records.append({category, title, text});
    }
    if (records.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file unchanged.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(buildPackage(records)) < 0 || !f.commit()) {
        if (fileError)
            *fileError = QStringLiteral("无法写入文件 %1：%2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

} // namespace material
