// GBK text, the reading of text files of unknown encoding, and the program's fonts.
#include "platform/text.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringDecoder>
#include <QTextCodec>

namespace platform {

namespace {
// Looked up once; when Qt has no GBK codec this is null and the callers fall back to the local
// 8-bit encoding.
QTextCodec *gbk()
{
    static QTextCodec *c = QTextCodec::codecForName("GBK");
    return c;
}

// Returns the first wanted family the system lists, compared without case; when none is present it
// still returns the first wanted name and leaves substitution to Qt. The list of families is read
// once, so faces installed later are not seen.
QString firstFamily(std::initializer_list<const char *> wanted)
{
    static const QStringList have = QFontDatabase::families();
    for (const char *w : wanted) {
        const QString name = QString::fromUtf8(w);
        if (have.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QString::fromUtf8(*wanted.begin());
}
} // namespace

QString fromGbk(const QByteArray &bytes) { return gbk() ? gbk()->toUnicode(bytes) : QString::fromLocal8Bit(bytes); }
QByteArray toGbk(const QString &text) { return gbk() ? gbk()->fromUnicode(text) : text.toLocal8Bit(); }
// Characters with no GBK code do not come back unchanged from the round trip, so the comparison
// fails for them.
bool fitsGbk(const QString &text) { return fromGbk(toGbk(text)) == text; }

QFont mapFont(const QString &name, int pixelSize)
{
    QString family;
    // Names containing 宋 go to serif faces, names with 楷 or 新魏 to brush-style faces, and every
    // other name to sans faces.
    if (name.contains(QStringLiteral("宋")) || name.contains(QStringLiteral("中宋")))
        family = firstFamily({"Noto Serif CJK SC", "Noto Sans CJK SC"});
    else if (name.contains(QStringLiteral("楷")) || name.contains(QStringLiteral("新魏")))
        family = firstFamily({"AR PL UKai CN", "AR PL KaitiM GB", "Noto Serif CJK SC"});
    else
        family = firstFamily({"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei"});
    QFont f(family);
    // A zero or negative size is raised to one pixel.
    f.setPixelSize(std::max(1, pixelSize));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ------------------------------------------------------------ text files

namespace {

const QString kNotText = QStringLiteral("无法识别文件的编码：其中的字节既不是有效的UTF-8文本，也不是有效的GBK文本。");
const QString kBadUtf8 = QStringLiteral("文件开头标明是UTF-8编码，但其中有不是UTF-8的字节。");
const QString kBadUtf16 = QStringLiteral("文件开头标明是UTF-16编码，但其中有不完整的字符。");

// UTF-8 without a mark and GBK have no mark, so their empty result makes nothing be skipped.
QByteArrayView bomOf(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Utf8Bom: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LE: return "\xFF\xFE";
    case TextEncoding::Utf16BE: return "\xFE\xFF";
    default: return {};
    }
}

// A decoder of Qt's Unicode codecs that also tells when it holds the start of
// a character that the bytes so far have not finished.
class UnicodeDecoder : public QStringDecoder {
public:
    using QStringDecoder::QStringDecoder;
    // Nonzero remainingChars means the decoder holds leading bytes of a character still waiting
    // for the rest.
    bool pending() const { return state.remainingChars != 0; }
};

// GBK's byte structure: one byte below 0x80 (0x80 is the euro sign), or a lead
// byte 0x81-0xFE followed by 0x40-0x7E or 0x80-0xFE. Qt's GBK codec does not
// report bytes outside it, so they are found here.
struct GbkCheck {
    bool afterLead = false;
    bool bad = false;
    // State is kept across calls, so a lead byte at the end of one piece is paired with the first
    // byte of the next. Example: 0x81 then 0x40 is one character; 0x81 then 0x30 sets bad. Once
    // bad, it stays bad and further bytes are ignored.
    void feed(QByteArrayView bytes)
    {
        for (char ch : bytes) {
            if (bad)
                return;
            const auto b = uchar(ch);
            if (afterLead) {
                afterLead = false;
                bad = !((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE));
            } else if (b >= 0x81 && b <= 0xFE) {
                afterLead = true;
            } else {
                bad = b == 0xFF;
            }
        }
    }
    // A lead byte still waiting for its partner at the end also makes the text invalid.
    bool valid() const { return !bad && !afterLead; }
};

} // namespace

struct TextDecoder::Impl {
    TextEncoding encoding;
    // How many mark bytes are still to drop; the mark may be split over several pieces.
    qsizetype bomLeft = 0;
    std::optional<UnicodeDecoder> unicode;
    QTextCodec::ConverterState gbkState;
    GbkCheck gbkCheck;
    QChar carry; // a high surrogate waiting for its partner
    bool error = false;
};

TextDecoder::TextDecoder(TextEncoding encoding) : d(std::make_unique<Impl>())
{
    d->encoding = encoding;
    d->bomLeft = bomOf(encoding).size();
    // The mark is dropped here, once: a second one would be part of the text.
    const auto keep = QStringDecoder::Flag::ConvertInitialBom;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom: d->unicode.emplace(QStringDecoder::Utf8, keep); break;
    case TextEncoding::Utf16LE: d->unicode.emplace(QStringDecoder::Utf16LE, keep); break;
    case TextEncoding::Utf16BE: d->unicode.emplace(QStringDecoder::Utf16BE, keep); break;
    case TextEncoding::Gbk: break;
    }
}

TextDecoder::~TextDecoder() = default;

QString TextDecoder::decode(QByteArrayView bytes)
{
    // Example for UTF-16 LE: bomLeft starts at 2; a first piece of one byte drops it and leaves 1,
    // and the next piece loses only its first byte.
    const qsizetype skip = std::min(d->bomLeft, bytes.size());
    bytes = bytes.sliced(skip);
    d->bomLeft -= skip;
    if (bytes.isEmpty())
        return {};
    if (d->encoding == TextEncoding::Gbk) {
        d->gbkCheck.feed(bytes);
        QString s = gbk() ? gbk()->toUnicode(bytes.data(), int(bytes.size()), &d->gbkState)
                          : QString::fromLocal8Bit(bytes);
        // The structural check catches bytes the codec lets through; a replacement character
        // catches what the codec itself could not map.
        if (d->gbkCheck.bad || s.contains(QChar::ReplacementCharacter))
            d->error = true;
        return s;
    }
    QString s = d->unicode->decode(bytes);
    if (d->unicode->hasError())
        d->error = true;
    if (d->encoding == TextEncoding::Utf16LE || d->encoding == TextEncoding::Utf16BE) {
        // Qt passes lone surrogates through: a pair may also straddle two pieces.
        if (!d->carry.isNull()) {
            s.prepend(d->carry);
            d->carry = QChar();
        }
        // A high surrogate at the end is held back and prefixed to the next piece's text, so a
        // pair split between pieces is joined and not taken for a lone surrogate.
        if (!s.isEmpty() && s.back().isHighSurrogate()) {
            d->carry = s.back();
            s.chop(1);
        }
        // Any surrogate still unpaired after the joining marks the bytes as wrong.
        if (!QStringView(s).isValidUtf16())
            d->error = true;
    }
    return s;
}

void TextDecoder::finish()
{
    // An unfinished character at the end is an error: a waiting GBK lead byte, leftover UTF bytes
    // in the decoder, or a held high surrogate.
    if (d->encoding == TextEncoding::Gbk) {
        if (!d->gbkCheck.valid())
            d->error = true;
    } else if (d->unicode->pending() || !d->carry.isNull()) {
        d->error = true;
    }
}

bool TextDecoder::hasError() const { return d->error; }

// Bytes gather in head until three are known or the input ends; after that, a file with a mark is
// checked only by a TextDecoder of that encoding, and one without is tested for ASCII, UTF-8 and
// GBK side by side.
struct TextSniffer::Impl {
    QByteArray head; // the first bytes, until it is known whether a mark begins the file
    bool headDone = false;
    std::optional<TextEncoding> marked;
    std::optional<TextDecoder> markedCheck;
    // Without a mark: is it UTF-8, plain ASCII, GBK?
    UnicodeDecoder utf8{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    bool utf8Bad = false;
    bool ascii = true;
    GbkCheck gbk;

    void decideMark()
    {
        headDone = true;
        // The three-byte UTF-8 mark is tried first; the head bytes are then checked like any later
        // piece.
        for (TextEncoding e : {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
            if (head.startsWith(bomOf(e))) {
                marked = e;
                markedCheck.emplace(e);
                break;
            }
        }
        const QByteArray bytes = std::exchange(head, QByteArray());
        check(bytes);
    }

    void check(QByteArrayView bytes)
    {
        if (marked) {
            markedCheck->decode(bytes);
            return;
        }
        if (ascii)
            for (char ch : bytes)
                if (uchar(ch) >= 0x80) {
                    ascii = false;
                    break;
                }
        // Once UTF-8 has failed it is no longer decoded; the decoded string is discarded, only the
        // error state counts.
        if (!utf8Bad) {
            const QString decoded = utf8.decode(bytes); // decode() only converts into a QString
            utf8Bad = utf8.hasError();
        }
        gbk.feed(bytes);
    }
};

TextSniffer::TextSniffer() : d(std::make_unique<Impl>()) {}
TextSniffer::~TextSniffer() = default;

void TextSniffer::feed(QByteArrayView bytes)
{
    // Pieces after the mark decision are checked at once; before it they are only gathered.
    if (d->headDone)
        return d->check(bytes);
    d->head += bytes;
    if (d->head.size() >= 3)
        d->decideMark();
}

bool TextSniffer::refused() const
{
    if (d->marked)
        return d->markedCheck->hasError();
    // Without a mark, refusal needs both UTF-8 and GBK to have failed; plain ASCII bytes pass both
    // and never refuse.
    return d->utf8Bad && d->gbk.bad;
}

std::optional<TextEncoding> TextSniffer::finish(QString *error)
{
    // Covers files shorter than three bytes, whose mark decision was never reached.
    if (!d->headDone)
        d->decideMark();
    if (d->marked) {
        d->markedCheck->finish();
        if (!d->markedCheck->hasError())
            return d->marked;
        if (error)
            *error = *d->marked == TextEncoding::Utf8Bom ? kBadUtf8 : kBadUtf16;
        return std::nullopt;
    }
    // A UTF-8 character cut off at the end of the file makes the UTF-8 reading fail.
    if (d->utf8.pending())
        d->utf8Bad = true;
    // Plain ASCII is valid UTF-8 yet is not taken as UTF-8: "abc" falls through and is returned as
    // Gbk, since every byte below 0x80 is valid GBK.
    if (!d->utf8Bad && !d->ascii)
        return TextEncoding::Utf8;
    if (d->gbk.valid())
        return TextEncoding::Gbk;
    if (error)
        *error = kNotText;
    return std::nullopt;
}

DecodedText decodeText(QByteArrayView bytes)
{
    DecodedText out;
    TextSniffer sniffer;
    sniffer.feed(bytes);
    const std::optional<TextEncoding> encoding = sniffer.finish(&out.error);
    if (!encoding)
        return out;
    // The bytes are decoded a second time in the chosen encoding; an error here is reported with
    // the general message, not the sniffer's.
    TextDecoder decoder(*encoding);
    QString text = decoder.decode(bytes);
    decoder.finish();
    if (decoder.hasError()) {
        out.error = kNotText;
        return out;
    }
    out.ok = true;
    out.encoding = *encoding;
    out.text = std::move(text);
    return out;
}

// m_line gathers one line across pieces. A CR at the very end of a piece sets m_afterCr, so an LF
// opening the next piece is taken as the same break. Example: "a\r" then "\nb" yields "a", with
// "b" waiting for more.
void LineSplitter::feed(QStringView piece, QStringList *lines)
{
    qsizetype i = 0;
    const qsizetype n = piece.size();
    if (m_afterCr && n > 0) {
        m_afterCr = false;
        if (piece.at(0) == u'\n')
            i = 1;
    }
    while (i < n) {
        qsizetype j = i;
        while (j < n && piece.at(j) != u'\r' && piece.at(j) != u'\n')
            ++j;
        m_line += piece.sliced(i, j - i);
        if (j == n)
            break;
        // The line is emitted as soon as its break is seen, even when the CR LF pair is not yet
        // complete.
        lines->append(std::exchange(m_line, QString()));
        if (piece.at(j) == u'\r') {
            if (j + 1 == n) {
                m_afterCr = true; // an LF may begin the next piece
                return;
            }
            if (piece.at(j + 1) == u'\n')
                ++j;
        }
        i = j + 1;
    }
}

void LineSplitter::finish(QStringList *lines)
{
    // Text after the last break becomes the final line; a trailing break leaves m_line empty, so
    // no extra line is added.
    if (!m_line.isEmpty())
        lines->append(std::exchange(m_line, QString()));
    m_afterCr = false;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    LineSplitter s;
    s.feed(text, &lines);
    s.finish(&lines);
    return lines;
}

// The size check comes before opening; a missing file passes it and is refused by the failed open.
// m_maxBytes is set only when the file opened.
TextFileReader::TextFileReader(const QString &path, qint64 maxBytes) : m_path(path), m_file(path)
{
    // The size is known before a byte is read: a file over the limit is never read.
    const QFileInfo info(path);
    if (info.exists() && info.size() > maxBytes) {
        refuse(QStringLiteral("文件有%1 MB，超过了导入文件的上限%2 MB。")
                   .arg(double(info.size()) / (1024 * 1024), 0, 'f', 1)
                   .arg(maxBytes / (1024 * 1024)));
        return;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("无法打开文件：%1").arg(m_file.errorString()));
        return;
    }
    m_size = m_file.size();
    m_maxBytes = maxBytes;
}

TextFileReader::~TextFileReader() = default;

void TextFileReader::refuse(const QString &reason)
{
    m_state = State::Refused;
    m_error = QStringLiteral("“%1”：%2").arg(QFileInfo(m_path).fileName(), reason);
    m_file.close();
    m_decoder.reset();
}

QByteArray TextFileReader::readPiece()
{
    // No larger than what is left of the file, and a byte more to see it grow:
    // a small file is read without a buffer of a whole piece.
    const qint64 left = std::max<qint64>(0, m_file.size() - m_file.pos());
    QByteArray bytes = m_file.read(std::min<qint64>(kPieceBytes, left + 1));
    // A read error refuses the file; the empty result it returns is never taken as the end of the
    // file, since callers test the state first.
    if (m_file.error() != QFileDevice::NoError) {
        refuse(QStringLiteral("读取文件时出错：%1").arg(m_file.errorString()));
        return {};
    }
    return bytes;
}

// Checking reads one piece per call and feeds the sniffer; an empty read means the end, where the
// encoding is decided, the file rewound and the decoder made. Reading decodes one piece per call
// until an empty read finishes the decoder and sets Done.
TextFileReader::State TextFileReader::next(QString *piece)
{
    if (piece)
        piece->clear();
    if (m_state == State::Checking) {
        const QByteArray bytes = readPiece();
        if (m_state == State::Refused)
            return m_state;
        m_checked += bytes.size();
        // Counted while reading, so a file that grew after the size check is still refused at the
        // limit.
        if (m_checked > m_maxBytes) {
            refuse(QStringLiteral("文件超过了导入文件的上限%1 MB。").arg(m_maxBytes / (1024 * 1024)));
            return m_state;
        }
        QString why;
        if (!bytes.isEmpty()) {
            m_sniffer.feed(bytes);
            // A refusal is decided before the rest of the file is read.
            if (m_sniffer.refused()) {
                m_sniffer.finish(&why);
                refuse(why);
            }
            return m_state;
        }
        const std::optional<TextEncoding> encoding = m_sniffer.finish(&why);
        // The second pass rereads from the start, so a failed seek ends the reading as well.
        if (!encoding || !m_file.seek(0)) {
            refuse(encoding ? m_file.errorString() : why);
            return m_state;
        }
        m_encoding = *encoding;
        m_decoder = std::make_unique<TextDecoder>(m_encoding);
        m_state = State::Reading;
        return m_state;
    }
    if (m_state != State::Reading)
        return m_state;
    const QByteArray bytes = readPiece();
    if (m_state == State::Refused)
        return m_state;
    m_read += bytes.size();
    // The empty read marks the end, so the decoder checks for a character cut off at the end.
    if (bytes.isEmpty())
        m_decoder->finish();
    else if (piece)
        *piece = m_decoder->decode(bytes);
    else
        m_decoder->decode(bytes);
    // Bytes that passed the check and fail now: the file changed while it was read.
    if (m_decoder->hasError() || m_read > m_checked) {
        refuse(QStringLiteral("文件在读取时被改动了，请再导入一次。"));
        if (piece)
            piece->clear();
        return m_state;
    }
    if (bytes.isEmpty()) {
        m_state = State::Done;
        m_file.close();
    }
    return m_state;
}

double TextFileReader::progress() const
{
    // At least 1 keeps an empty file from dividing by zero. Example: 10 MB file, 5 MB checked
    // gives 0.25; half of it read in the second pass gives 0.75.
    const double size = double(std::max<qint64>(1, m_size));
    switch (m_state) {
    case State::Checking: return std::min(1.0, m_checked / size) * 0.5;
    case State::Reading: return 0.5 + std::min(1.0, m_read / size) * 0.5;
    default: return 1.0;
    }
}

} // namespace platform
