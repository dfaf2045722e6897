// Tests of the shipped sounds against their manifest.
// Checks the shipped sounds against resources/manifest/sounds.txt: every WAV is 16-bit PCM
// at 44.1 kHz of the listed length without clipping, offset or a click at its ends; every
// MP3 is a chain of valid MPEG audio frames of plausible length; the effects are built into
// the executable and the program folder carries the sound/ files.
#include <QtTest>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>

namespace {

// One sound from sounds.txt: its path relative to resources/, and the inclusive range its duration
// must fall in, in milliseconds.
struct Entry {
    QString path; // under resources/
    int minMs = 0;
    int maxMs = 0;
};

QString sourceDir() { return qEnvironmentVariable("BRENLO_SOURCE_DIR"); }

// Unlike the picture manifest reader, this one stops at the first bad line: it sets error and
// returns an empty list. Every non-comment line must have exactly three words.
QList<Entry> readManifest(QString *error)
{
    QList<Entry> entries;
    QFile f(sourceDir() + QStringLiteral("/resources/manifest/sounds.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot open ") + f.fileName();
        return {};
    }
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        // readLine keeps the line break; trimmed removes it along with surrounding spaces.
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        bool okMin = false, okMax = false;
        Entry e;
        if (parts.size() == 3) {
            e.path = parts[0];
            e.minMs = parts[1].toInt(&okMin);
            e.maxMs = parts[2].toInt(&okMax);
        }
        // A range such as "sounds/a.wav 200 100" is rejected; a minimum equal to the maximum is
        // allowed.
        if (!okMin || !okMax || e.minMs < 0 || e.minMs > e.maxMs) {
            *error = QStringLiteral("bad manifest line %1: %2").arg(lineNo).arg(line);
            return {};
        }
        entries.append(e);
    }
    return entries;
}

// Little-endian read of four bytes; the caller must make sure at + 3 is within b. Casting to
// quint8 first keeps a signed char from sign-extending into the higher bytes.
quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 le16(const QByteArray &b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

// Fields copied from the fmt chunk, plus the raw bytes of the data chunk. When error is set, the
// other fields are not to be relied on.
struct Wav {
    QString error;
    int format = 0, channels = 0, rate = 0, bits = 0;
    QByteArray data;
};

// Walks the RIFF chunks, so files with extra chunks before "data" are read correctly.
Wav parseWav(const QByteArray &b)
{
    Wav w;
    // The header is checked first, so the size field at offset 4 is only read when at least 12
    // bytes exist.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        w.error = QStringLiteral("not a RIFF/WAVE file");
        return w;
    }
    // The RIFF size counts every byte after the first eight. A canonical file with 1000 data bytes
    // is 1044 bytes long and stores 1036 here.
    if (le32(b, 4) + 8 != quint32(b.size())) {
        w.error = QStringLiteral("RIFF size does not match the file size");
        return w;
    }
    bool haveFmt = false;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = le32(b, at + 4);
        // Each chunk's length is checked before its body is read, so the le16 and le32 reads and
        // the mid below stay inside b.
        if (at + 8 + qsizetype(size) > b.size()) {
            w.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return w;
        }
        // Within the fmt body: format is at offset 0, channels at 2, rate at 4 and bits per sample
        // at 14, which is at + 22 from the chunk header.
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.rate = int(le32(b, at + 12));
            w.bits = le16(b, at + 22);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                w.error = QStringLiteral("data chunk before fmt chunk");
                return w;
            }
            w.data = b.mid(at + 8, size);
            return w;
        }
        // RIFF chunks are padded to an even length: a 3-byte chunk advances 8 + 3 + 1 = 12 bytes.
        at += 8 + size + (size & 1);
    }
    w.error = QStringLiteral("no data chunk");
    return w;
}

struct Mp3Frame {
    bool valid = false;
    int bitrate = 0;    // kbit/s
    int sampleRate = 0; // Hz
    int length = 0;     // bytes
    bool mono = false;
};

// MPEG-1 Layer III frame header.
Mp3Frame parseFrame(const QByteArray &b, qsizetype at)
{
    // Bitrate indices 0 and 15 map to 0, as does sample-rate index 3; the zero check below turns
    // these into an invalid frame.
    static const int bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    Mp3Frame f;
    if (at + 4 > b.size())
        return f;
    const quint8 h1 = quint8(b[at + 1]), h2 = quint8(b[at + 2]), h3 = quint8(b[at + 3]);
    // Masking 0xFE ignores the protection bit. 0xFA requires the last three sync bits, version
    // bits 11 (MPEG-1) and layer bits 01 (Layer III).
    if (quint8(b[at]) != 0xFF || (h1 & 0xFE) != 0xFA) // sync, MPEG-1, Layer III
        return f;
    f.bitrate = bitrates[h2 >> 4];
    f.sampleRate = rates[(h2 >> 2) & 3];
    if (!f.bitrate || !f.sampleRate)
        return f;
    // Integer division: at 128 kbit/s and 44100 Hz, 144000 * 128 / 44100 gives 417, plus 1 when
    // the padding bit is set.
    f.length = 144000 * f.bitrate / f.sampleRate + ((h2 >> 1) & 1);
    // Channel mode 11 in the top two bits of the fourth byte means single channel.
    f.mono = (h3 >> 6) == 3;
    f.valid = true;
    return f;
}

} // namespace

// entries_ is filled in initTestCase, which QtTest runs before any data function, so the data
// functions can build rows from it.
class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void manifestCoversShippedFiles();
    void wavFile_data();
    void wavFile();
    void mp3File_data();
    void mp3File();
    void effectsAreBuiltIn();
    void programFolderHasSoundFiles();

private:
    QList<Entry> entries_;
};

// Failing here aborts the whole test case, since every later test depends on entries_.
void TestSounds::initTestCase()
{
    QVERIFY2(!sourceDir().isEmpty(), "BRENLO_SOURCE_DIR is not set");
    QString error;
    entries_ = readManifest(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!entries_.isEmpty());
}

// The sorted lists must be equal. This catches unlisted files, listed files that are missing, and
// listed paths outside sounds/ and sound/.
void TestSounds::manifestCoversShippedFiles()
{
    QStringList listed, shipped;
    for (const Entry &e : entries_)
        listed << e.path;
    const QDir res(sourceDir() + QStringLiteral("/resources"));
    for (const QString &folder : {QStringLiteral("sounds"), QStringLiteral("sound")})
        for (const QString &name : QDir(res.filePath(folder)).entryList(QDir::Files))
            shipped << folder + u'/' + name;
    listed.sort();
    shipped.sort();
    QCOMPARE(shipped, listed);
    // The sounds the program plays by name.
    for (const char *name : {"sounds/right.wav", "sounds/err.wav", "sounds/btn.wav", "sounds/mybeep.wav",
                             "sounds/click.wav", "sound/beep.wav", "sound/bgm.mp3", "sound/mx.mp3"})
        QVERIFY2(listed.contains(QLatin1String(name)), name);
}

void TestSounds::wavFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    for (const Entry &e : entries_)
        if (e.path.endsWith(QLatin1String(".wav")))
            QTest::newRow(qPrintable(e.path)) << e.path << e.minMs << e.maxMs;
}

void TestSounds::wavFile()
{
    QFETCH(QString, path);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFile f(sourceDir() + QStringLiteral("/resources/") + path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const Wav w = parseWav(f.readAll());
    QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
    QCOMPARE(w.format, 1); // PCM
    QCOMPARE(w.bits, 16);
    QCOMPARE(w.rate, 44100);
    // Mono is required. It is also why frames below equals the number of 16-bit samples walked by
    // s.
    QCOMPARE(w.channels, 1);
    QVERIFY(!w.data.isEmpty());
    QCOMPARE(w.data.size() % (2 * w.channels), 0);

    // Worked example: 22050 data bytes give 11025 frames, and 1000 * 11025 / 44100 = 250 ms.
    const qsizetype frames = w.data.size() / (2 * w.channels);
    const double ms = 1000.0 * double(frames) / w.rate;
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));

    // Level checks on the samples: no clipping, no offset, silent at both ends (no click).
    const auto *s = reinterpret_cast<const qint16 *>(w.data.constData());
    double sum = 0.0, sq = 0.0;
    int peak = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        sum += s[i];
        sq += double(s[i]) * s[i];
        peak = std::max(peak, std::abs(int(s[i])));
    }
    // The peak must lie between 3000 and 32000, out of a full scale of 32767.
    QVERIFY2(peak < 32000, qPrintable(QStringLiteral("peak %1 clips").arg(peak)));
    QVERIFY2(peak > 3000, qPrintable(QStringLiteral("peak %1 is almost silent").arg(peak)));
    const double mean = sum / double(frames);
    const double rms = std::sqrt(sq / double(frames));
    // The mean must be under 2% of the RMS level: with an RMS of 5000, |mean| must be below 100.
    QVERIFY2(std::fabs(mean) < 0.02 * rms, qPrintable(QStringLiteral("DC offset %1").arg(mean)));
    // Only the first and last samples are checked, each against a limit of 300.
    QVERIFY2(std::abs(int(s[0])) < 300 && std::abs(int(s[frames - 1])) < 300, "starts or ends with a step");
}

void TestSounds::mp3File_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    for (const Entry &e : entries_)
        if (e.path.endsWith(QLatin1String(".mp3")))
            QTest::newRow(qPrintable(e.path)) << e.path << e.minMs << e.maxMs;
}

void TestSounds::mp3File()
{
    QFETCH(QString, path);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFile f(sourceDir() + QStringLiteral("/resources/") + path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray b = f.readAll();

    qsizetype at = 0;
    if (b.startsWith("ID3")) { // skip an ID3v2 tag (size is syncsafe)
        QVERIFY(b.size() > 10);
        // The ID3v2 size uses 7 bits per byte and excludes the 10-byte header. Bytes 00 00 02 01
        // give 2 << 7 | 1 = 257, so the first frame is looked for at offset 267.
        at = 10 + (qsizetype(quint8(b[6]) & 0x7f) << 21 | qsizetype(quint8(b[7]) & 0x7f) << 14 |
                   qsizetype(quint8(b[8]) & 0x7f) << 7 | qsizetype(quint8(b[9]) & 0x7f));
    }
    // Sample rate, channel mode and bitrate are checked on this first frame only. Later frames are
    // only required to have valid headers.
    const Mp3Frame first = parseFrame(b, at);
    QVERIFY2(first.valid, "no MPEG-1 Layer III frame at the start");
    QCOMPARE(first.sampleRate, 44100);
    QVERIFY2(!first.mono, "music is stereo");
    QVERIFY(first.bitrate >= 96 && first.bitrate <= 192);

    // The frames chain: each header sits where the one before says it ends.
    qsizetype pos = at;
    int frames = 0;
    // Walks from header to header until a header is invalid or fewer than four bytes remain.
    while (pos + 4 <= b.size()) {
        const Mp3Frame fr = parseFrame(b, pos);
        if (!fr.valid)
            break;
        pos += fr.length;
        ++frames;
    }
    // An ID3v1 tag is 128 bytes, so any longer tail means the chain broke early.
    const qsizetype rest = b.size() - pos; // room for an ID3v1 tag at most
    QVERIFY2(rest <= 128, qPrintable(QStringLiteral("broken frame chain %1 bytes before the end").arg(rest)));

    // 1152 samples a frame.
    const double ms = 1000.0 * frames * 1152.0 / first.sampleRate;
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    // The average byte rate over the whole file, tags included, must lie between 12000 and 25000
    // bytes a second.
    const double bytesPerSecond = double(b.size()) / (ms / 1000.0);
    QVERIFY(bytesPerSecond > 96000 / 8 && bytesPerSecond < 192000 / 8 + 1000);
}

// Each sounds/ entry must open at ":/sounds/..." in the Qt resources built into this test
// executable, with bytes identical to the source file.
void TestSounds::effectsAreBuiltIn()
{
    for (const Entry &e : entries_) {
        if (!e.path.startsWith(QLatin1String("sounds/")))
            continue;
        QFile built(QStringLiteral(":/") + e.path);
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
        QFile source(sourceDir() + QStringLiteral("/resources/") + e.path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY2(built.readAll() == source.readAll(), qPrintable(e.path));
    }
}

// Each sound/ entry must sit beside the program in BRENLO_BIN_DIR with identical bytes. The test
// is skipped rather than failed when the variable is unset.
void TestSounds::programFolderHasSoundFiles()
{
    const QString bin = qEnvironmentVariable("BRENLO_BIN_DIR");
    if (bin.isEmpty())
        QSKIP("BRENLO_BIN_DIR is not set");
    for (const Entry &e : entries_) {
        if (!e.path.startsWith(QLatin1String("sound/")))
            continue;
        QFile copy(bin + u'/' + e.path);
        QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
        QFile source(sourceDir() + QStringLiteral("/resources/") + e.path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY2(copy.readAll() == source.readAll(), qPrintable(e.path));
    }
}

QTEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
