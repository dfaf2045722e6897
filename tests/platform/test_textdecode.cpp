// Tests of the reading of text files of unknown encoding.
// Reading text files of unknown encoding: the byte-order mark decides; else
// valid UTF-8 that is not plain ASCII is UTF-8; else valid GBK is GBK; else the
// bytes are refused. The same answer whole or in pieces of any size, and a file
// over the limit is refused before it is read.
#include "platform/text.h"
#include "support/testenv.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

using platform::TextEncoding;
using platform::TextFileReader;

Q_DECLARE_METATYPE(TextEncoding)

namespace {

QByteArray utf16(const QString &s, QStringEncoder::Encoding e, const char *bom)
{
    QStringEncoder enc(e);
    return QByteArray(bom) + QByteArray(enc.encode(s));
}

// Sniffs and decodes the bytes fed in pieces of `size`.
platform::DecodedText inPieces(const QByteArray &bytes, int size)
{
    platform::DecodedText out;
    platform::TextSniffer sniffer;
    for (qsizetype i = 0; i < bytes.size(); i += size)
        sniffer.feed(QByteArrayView(bytes).sliced(i, std::min<qsizetype>(size, bytes.size() - i)));
    const auto encoding = sniffer.finish(&out.error);
    if (!encoding)
        return out;
    platform::TextDecoder decoder(*encoding);
    for (qsizetype i = 0; i < bytes.size(); i += size)
        out.text += decoder.decode(QByteArrayView(bytes).sliced(i, std::min<qsizetype>(size, bytes.size() - i)));
    decoder.finish();
    out.ok = !decoder.hasError();
    out.encoding = *encoding;
    return out;
}

} // namespace

class TestTextDecode : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void lines();
    void readerReadsInTwoPasses();
    void readerRefusesBeforeReading();
};

void TestTextDecode::rule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");
    const QString text = QStringLiteral("散文\r\n秋天的早晨：😀");
    const QString gbkText = QStringLiteral("散文\r\n秋天的早晨：€");
    QTest::newRow("gbk") << platform::toGbk(gbkText) << true << TextEncoding::Gbk << gbkText;
    QTest::newRow("plain ascii is read as gbk") << QByteArray("a:b\r\n") << true << TextEncoding::Gbk << "a:b\r\n";
    QTest::newRow("empty") << QByteArray() << true << TextEncoding::Gbk << QString();
    QTest::newRow("utf-8 without mark") << text.toUtf8() << true << TextEncoding::Utf8 << text;
    QTest::newRow("utf-8 with mark") << "\xEF\xBB\xBF" + text.toUtf8() << true << TextEncoding::Utf8Bom << text;
    QTest::newRow("a second mark is text") << "\xEF\xBB\xBF\xEF\xBB\xBF" + text.toUtf8() << true << TextEncoding::Utf8Bom
                                           << QChar(0xFEFF) + text;
    QTest::newRow("utf-16 le") << utf16(text, QStringEncoder::Utf16LE, "\xFF\xFE") << true << TextEncoding::Utf16LE << text;
    QTest::newRow("utf-16 be") << utf16(text, QStringEncoder::Utf16BE, "\xFE\xFF") << true << TextEncoding::Utf16BE << text;
    QTest::newRow("only a mark") << QByteArray("\xFE\xFF") << true << TextEncoding::Utf16BE << QString();
    // Not valid UTF-8 (a lone continuation byte) but valid GBK: GBK.
    QTest::newRow("gbk that is no utf-8") << QByteArray("\xC9\xA2\xCE\xC4") << true << TextEncoding::Gbk
                                          << QStringLiteral("散文");
    // Refusals: neither encoding, or not the one the mark names.
    QTest::newRow("neither utf-8 nor gbk") << QByteArray("ab\xFF") << false << TextEncoding::Gbk << QString();
    QTest::newRow("gbk cut inside a character") << platform::toGbk(QStringLiteral("散文")).chopped(1) << false
                                                << TextEncoding::Gbk << QString();
    QTest::newRow("gbk lead byte before a line break") << QByteArray("\xC9\r\n") << false << TextEncoding::Gbk << QString();
    QTest::newRow("utf-8 mark, gbk bytes") << "\xEF\xBB\xBF" + platform::toGbk(QStringLiteral("散文")) << false
                                           << TextEncoding::Gbk << QString();
    QTest::newRow("utf-8 mark, cut character") << "\xEF\xBB\xBF" + text.toUtf8().chopped(1) << false << TextEncoding::Gbk
                                               << QString();
    QTest::newRow("utf-16 odd length") << utf16(text, QStringEncoder::Utf16LE, "\xFF\xFE").chopped(1) << false
                                       << TextEncoding::Gbk << QString();
    QTest::newRow("utf-16 lone surrogate") << QByteArray("\xFF\xFE\x3D\xD8\x61\x00", 6) << false << TextEncoding::Gbk
                                           << QString();
    QTest::newRow("utf-16 cut pair") << QByteArray("\xFF\xFE\x61\x00\x3D\xD8", 6) << false << TextEncoding::Gbk
                                     << QString();
}

void TestTextDecode::rule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    // Pieces of one byte split every mark and character; 3 and 7 split them unevenly.
    for (int size : {0, 1, 2, 3, 7}) {
        const platform::DecodedText d = size == 0 ? platform::decodeText(bytes) : inPieces(bytes, size);
        QCOMPARE(d.ok, ok);
        if (ok) {
            QCOMPARE(d.encoding, encoding);
            QCOMPARE(d.text, text);
        } else {
            QVERIFY(!d.error.isEmpty());
        }
    }
}

void TestTextDecode::lines()
{
    QCOMPARE(platform::splitLines(QStringLiteral("a\r\nb\nc\rd\r\n")), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(platform::splitLines(QStringLiteral("\r\n\n")), (QStringList{"", ""}));
    QCOMPARE(platform::splitLines(QStringLiteral("a")), QStringList{"a"});
    // A CR LF split between two pieces is one line break.
    platform::LineSplitter s;
    QStringList lines;
    for (const char *piece : {"a\r", "\nb", "\r", "\r", "\nc"})
        s.feed(QString::fromLatin1(piece), &lines);
    s.finish(&lines);
    QCOMPARE(lines, (QStringList{"a", "b", "", "c"}));
}

void TestTextDecode::readerReadsInTwoPasses()
{
    testing::TestEnv env(false);
    const QString text = QStringLiteral("秋天的早晨\r\n").repeated(50000); // 600 000 bytes of UTF-8
    const QString path = env.folder() + "/t.txt";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    TextFileReader reader(path);
    QString all, piece;
    int checking = 0, reading = 0;
    double last = 0;
    for (;;) {
        const TextFileReader::State state = reader.next(&piece);
        QVERIFY(reader.progress() >= last);
        last = reader.progress();
        if (state == TextFileReader::State::Checking)
            ++checking;
        else if (state == TextFileReader::State::Reading)
            ++reading, all += piece;
        else
            break;
    }
    QCOMPARE(reader.state(), TextFileReader::State::Done);
    QCOMPARE(reader.encoding(), TextEncoding::Utf8);
    QCOMPARE(all, text);
    QVERIFY(checking >= 3 && reading >= 3); // in pieces, not whole
    QCOMPARE(reader.progress(), 1.0);
}

void TestTextDecode::readerRefusesBeforeReading()
{
    testing::TestEnv env(false);
    // A sparse file just over the limit: refused at once, none of it read.
    const QString big = env.folder() + "/big.epp";
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(TextFileReader::kMaxBytes + 1));
    }
    TextFileReader reader(big);
    QCOMPARE(reader.state(), TextFileReader::State::Refused);
    QVERIFY(reader.error().contains(QStringLiteral("100 MB")));
    QVERIFY(reader.error().contains(QStringLiteral("big.epp")));
    QString piece;
    QCOMPARE(reader.next(&piece), TextFileReader::State::Refused);

    // Bytes of no encoding: refused in the checking pass, before any text comes out.
    const QString bad = env.folder() + "/bad.txt";
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("ok\r\n\xFF\xFF"));
    }
    TextFileReader badReader(bad);
    TextFileReader::State state;
    while ((state = badReader.next(&piece)) == TextFileReader::State::Checking)
        QVERIFY(piece.isEmpty());
    QCOMPARE(state, TextFileReader::State::Refused);
    QVERIFY(badReader.error().contains(QStringLiteral("编码")));

    TextFileReader missing(env.folder() + "/missing.txt");
    QCOMPARE(missing.state(), TextFileReader::State::Refused);
}

QTEST_MAIN(TestTextDecode)
#include "test_textdecode.moc"
