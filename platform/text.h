// GBK text, the reading of text files of unknown encoding, and the program's fonts.
#pragma once
// GBK text (packages, import files, word lists), the reading of text files
// whose encoding is not known beforehand, and the mapping of the program's
// font names to the faces this system has.
//
// Every text file the learner gives the program is read by one rule: a
// byte-order mark decides (UTF-8, UTF-16 LE or BE); without one, bytes that are
// valid UTF-8 and not plain ASCII are UTF-8; otherwise they are GBK when they
// are valid GBK; otherwise the file is refused, with the reason.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

namespace platform {

QString fromGbk(const QByteArray &bytes);
QByteArray toGbk(const QString &text);
// True when the text survives GBK unchanged.
bool fitsGbk(const QString &text);

// "微软雅黑", "Tahoma", "宋体", "楷体" ... at a pixel size.
QFont mapFont(const QString &name, int pixelSize);

// ------------------------------------------------------------ text files

enum class TextEncoding { Gbk, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// Finds the encoding of a file from all its bytes, given in pieces of any size.
class TextSniffer {
public:
    TextSniffer();
    ~TextSniffer();
    void feed(QByteArrayView bytes);
    // True once no encoding can hold the bytes seen so far: the rest need not be read.
    bool refused() const;
    // After the last piece: the encoding, or nothing and the reason in *error.
    std::optional<TextEncoding> finish(QString *error);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Decodes the pieces of a text in a known encoding; the byte-order mark of the
// encoding is dropped. Bytes that are not valid in it set hasError().
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding);
    ~TextDecoder();
    QString decode(QByteArrayView bytes);
    // After the last piece: a text that ends inside a character is an error too.
    void finish();
    bool hasError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct DecodedText {
    bool ok = false;
    TextEncoding encoding = TextEncoding::Gbk;
    QString text;
    QString error; // why the bytes were refused
};

// The rule for bytes already in memory.
DecodedText decodeText(QByteArrayView bytes);

// Cuts text at CR LF, LF or CR, given in pieces of any size. A line break at
// the very end makes no extra line; an empty text has no line.
class LineSplitter {
public:
    void feed(QStringView piece, QStringList *lines);
    void finish(QStringList *lines);

private:
    QString m_line;
    bool m_afterCr = false;
};

QStringList splitLines(QStringView text);

// A text file read in two passes of pieces, so that it is never held whole:
// first every byte is checked to find the encoding, then the decoded text comes
// piece by piece. A file larger than the limit is refused before any of it is read.
class TextFileReader {
public:
    static constexpr qint64 kMaxBytes = 100LL * 1024 * 1024;
    static constexpr qint64 kPieceBytes = 256 * 1024;

    enum class State { Checking, Reading, Done, Refused };

    explicit TextFileReader(const QString &path, qint64 maxBytes = kMaxBytes);
    ~TextFileReader();

    // Reads the next piece of the file. While Reading, *piece receives the next
    // part of the decoded text (it may be empty); Done and Refused are final.
    State next(QString *piece);
    State state() const { return m_state; }
    // Why the file was refused, in words for the learner.
    QString error() const { return m_error; }
    TextEncoding encoding() const { return m_encoding; }
    // How far the two passes have come, 0 to 1.
    double progress() const;

private:
    void refuse(const QString &reason);
    QByteArray readPiece();

    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_maxBytes = kMaxBytes;
    qint64 m_checked = 0;
    qint64 m_read = 0;
    State m_state = State::Checking;
    QString m_error;
    TextEncoding m_encoding = TextEncoding::Gbk;
    TextSniffer m_sniffer;
    std::unique_ptr<TextDecoder> m_decoder;
};

} // namespace platform
