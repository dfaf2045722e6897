// Fuzz target: the decoding of the learner's text files.
// Text decoding: the rule every text file of the learner's is read by
// (platform/text.h), on any bytes. Whole or in pieces of any size, the
// encoding, the text and the verdict are the same; a text read is the bytes
// exactly (nothing dropped or invented); the file reader comes to the same.
#include "support.h"

#include "platform/text.h"

#include <QStringList>

using platform::TextEncoding;

namespace {

QString name(std::optional<TextEncoding> e)
{
    return e ? QString::number(int(*e)) : QStringLiteral("refused");
}

// Cuts the bytes into pieces of drawn sizes (mostly small, so that marks,
// characters and line ends straddle them).
QList<QByteArrayView> pieces(QByteArrayView bytes, fuzz::Draw &draw)
{
    QList<QByteArrayView> out;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype n = std::min<qsizetype>(bytes.size() - at, 1 + draw.below(draw.below(4) == 0 ? 64 : 4));
        out << bytes.sliced(at, n);
        at += n;
    }
    return out;
}

// The bytes a text of that encoding is written as.
QByteArray encode(const QString &text, TextEncoding e)
{
    switch (e) {
    case TextEncoding::Gbk: return platform::toGbk(text);
    case TextEncoding::Utf8: return text.toUtf8();
    case TextEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QByteArray out(e == TextEncoding::Utf16LE ? "\xFF\xFE" : "\xFE\xFF");
        for (QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            out.append(e == TextEncoding::Utf16LE ? lo : hi);
            out.append(e == TextEncoding::Utf16LE ? hi : lo);
        }
        return out;
    }
    }
    return {};
}

// UTF-8 as the Unicode standard defines it (no overlong forms, no surrogates,
// nothing beyond U+10FFFF), written out here rather than taken from Qt.
bool wellFormedUtf8(QByteArrayView bytes)
{
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    while (i < n) {
        const uchar b = at(i);
        int more = 0;
        uchar lo = 0x80, hi = 0xBF;
        if (b < 0x80)
            more = 0;
        else if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + more >= n && more > 0)
            return false;
        for (int k = 1; k <= more; ++k) {
            const uchar c = at(i + k);
            if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF))
                return false;
        }
        i += 1 + more;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzz::Draw draw(bytes);

    // Whole.
    const platform::DecodedText whole = platform::decodeText(bytes);
    FUZZ_CHECK(whole.ok == whole.error.isEmpty(), whole.error);
    if (whole.ok) {
        // Nothing lost, nothing made up: the text written again in its
        // encoding is the bytes (GBK: the text survives GBK unchanged).
        if (whole.encoding == TextEncoding::Gbk)
            FUZZ_CHECK(platform::fitsGbk(whole.text), whole.text.left(200));
        else
            FUZZ_CHECK(encode(whole.text, whole.encoding) == bytes, name(whole.encoding));
        FUZZ_CHECK(QStringView(whole.text).isValidUtf16(), name(whole.encoding));
        // Without a mark, bytes that are UTF-8 and not plain ASCII are UTF-8;
        // others are GBK.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        if (whole.encoding == TextEncoding::Gbk)
            FUZZ_CHECK(ascii || !wellFormedUtf8(bytes), QStringLiteral("UTF-8 bytes read as GBK"));
        if (whole.encoding == TextEncoding::Utf8)
            FUZZ_CHECK(!ascii && wellFormedUtf8(bytes), QStringLiteral("bytes read as UTF-8 that are not"));
    }

    // The sniffer in pieces: once it refuses it stays refused, and it ends as
    // the whole did.
    const QList<QByteArrayView> parts = pieces(bytes, draw);
    platform::TextSniffer sniffer;
    bool refused = false;
    for (QByteArrayView p : parts) {
        sniffer.feed(p);
        FUZZ_CHECK(!refused || sniffer.refused(), QStringLiteral("a refusal was taken back"));
        refused = sniffer.refused();
    }
    QString why;
    const std::optional<TextEncoding> sniffed = sniffer.finish(&why);
    FUZZ_CHECK(!refused || !sniffed, QStringLiteral("refused on the way, accepted at the end"));
    FUZZ_CHECK(sniffed.has_value() == why.isEmpty(), why);

    // The decoder in pieces gives the same text and the same verdict.
    if (sniffed) {
        platform::TextDecoder whole1(*sniffed);
        const QString text1 = whole1.decode(bytes);
        whole1.finish();
        platform::TextDecoder decoder(*sniffed);
        QString text;
        for (QByteArrayView p : pieces(bytes, draw))
            text += decoder.decode(p);
        decoder.finish();
        FUZZ_CHECK(decoder.hasError() == whole1.hasError(), name(sniffed));
        if (!decoder.hasError())
            FUZZ_CHECK(text == text1, name(sniffed));
        FUZZ_CHECK(whole.ok == !whole1.hasError(), name(sniffed));
        if (whole.ok) {
            FUZZ_CHECK(whole.encoding == *sniffed, name(sniffed) + u' ' + name(whole.encoding));
            FUZZ_CHECK(whole.text == text1, name(sniffed));
        }
    } else {
        FUZZ_CHECK(!whole.ok, QStringLiteral("the sniffer refused what decodeText took"));
    }

    // Lines: cut in pieces as they are cut whole.
    if (whole.ok) {
        const QStringList lines = platform::splitLines(whole.text);
        platform::LineSplitter splitter;
        QStringList pieceLines;
        qsizetype at = 0;
        while (at < whole.text.size()) {
            const qsizetype n = std::min<qsizetype>(whole.text.size() - at, 1 + draw.below(8));
            splitter.feed(QStringView(whole.text).sliced(at, n), &pieceLines);
            at += n;
        }
        splitter.finish(&pieceLines);
        FUZZ_CHECK(pieceLines == lines, QStringLiteral("lines differ when cut in pieces"));
        for (const QString &l : lines)
            FUZZ_CHECK(!l.contains(u'\r') && !l.contains(u'\n'), l);
    }

    // The file reader, as the imports read a file: the same verdict and text.
    const QString path = fuzz::workPath(QStringLiteral("input.txt"));
    fuzz::writeFile(path, bytes);
    platform::TextFileReader reader(path);
    QString read;
    QString piece;
    platform::TextFileReader::State state;
    int turns = 0;
    while ((state = reader.next(&piece)) == platform::TextFileReader::State::Checking ||
           state == platform::TextFileReader::State::Reading) {
        read += piece;
        FUZZ_CHECK(++turns < 1000, QStringLiteral("the reader does not end"));
        FUZZ_CHECK(reader.progress() >= 0 && reader.progress() <= 1, QString::number(reader.progress()));
    }
    FUZZ_CHECK((state == platform::TextFileReader::State::Done) == whole.ok, reader.error());
    FUZZ_CHECK(reader.error().isEmpty() == whole.ok, reader.error());
    if (whole.ok) {
        FUZZ_CHECK(read == whole.text, QStringLiteral("the file reader read another text"));
        FUZZ_CHECK(reader.encoding() == whole.encoding, name(reader.encoding()));
    }
    // A file over the limit is refused before it is read.
    if (size > 0) {
        platform::TextFileReader small(path, qint64(size) - 1);
        FUZZ_CHECK(small.next(nullptr) == platform::TextFileReader::State::Refused, small.error());
    }
    return 0;
}
