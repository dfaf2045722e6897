// Tests of the committed pictures against their manifest.
// The committed pictures match their manifest: every listed file exists, decodes and has its size;
// image-list pictures carry a key colour at (0,0) and more than that colour; no picture is unlisted.
// Every picture comes in two densities: <name> and <stem>@2x.<ext>, exactly twice as wide and high.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextStream>
#include <QtTest>

namespace {

// One picture line from a manifest: its path relative to resources/, the pixel size it must decode
// to, and whether a fourth word "key" was given. The zero defaults make a line with fewer than
// three words fail the positive-size check.
struct Entry {
    QString path;
    int width = 0;
    int height = 0;
    bool key = false;
};

QString resourcesDir()
{
    return qEnvironmentVariable("BRENLO_SOURCE_DIR") + QStringLiteral("/resources");
}

// Only lines naming files under images/ or pic/ are read. Any other line is skipped rather than
// reported as malformed; this covers the sound lines of sounds.txt, which sits in the same
// manifest folder.
bool ours(const QString &path)
{
    return path.startsWith(QLatin1String("images/")) || path.startsWith(QLatin1String("pic/"));
}

const QLatin1String kDense("@2x");

// The 1x name of a picture: "images/a@2x.png" -> "images/a.png".
QString singleName(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = path.left(dot);
    return stem.endsWith(kDense) ? stem.chopped(kDense.size()) + path.mid(dot) : path;
}

// True only when the stem ends in "@2x", because only then does singleName change the string.
bool isDense(const QString &path) { return singleName(path) != path; }

QString denseName(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + kDense + path.mid(dot);
}

// Reads every .txt file in resources/manifest. A malformed line is added to errors and reading
// continues, so one run lists every bad line. Only manifestIsReadable fails on these errors; the
// other callers pass a list they never look at.
QList<Entry> readManifests(QStringList *errors)
{
    QList<Entry> entries;
    const QDir dir(resourcesDir() + QStringLiteral("/manifest"));
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *errors << QStringLiteral("cannot read %1").arg(name);
            continue;
        }
        QTextStream ts(&f);
        int lineNo = 0;
        while (!ts.atEnd()) {
            // Trimming first lets blank lines made of spaces, and indented '#' comments, be
            // skipped too.
            const QString line = ts.readLine().trimmed();
            ++lineNo;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // SkipEmptyParts lets the fields be separated by several spaces.
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.isEmpty() || !ours(parts[0]))
                continue;
            Entry e;
            bool okW = false, okH = false;
            // With fewer than three words, okW and okH stay false, so the line is reported as
            // malformed below.
            if (parts.size() >= 3) {
                e.path = parts[0];
                e.width = parts[1].toInt(&okW);
                e.height = parts[2].toInt(&okH);
            }
            // A fourth word is accepted only if it is exactly "key": "images/a.png 32 32 key"
            // passes, while "images/a.png 32 32 yes" and any five-word line are rejected.
            const bool okKey = parts.size() == 3 || (parts.size() == 4 && parts[3] == QLatin1String("key"));
            // Sizes that are not numbers, or are zero or negative (e.g. "0" or "-4"), make the
            // line malformed.
            if (!okW || !okH || !okKey || e.width <= 0 || e.height <= 0) {
                *errors << QStringLiteral("%1:%2: malformed line \"%3\"").arg(name).arg(lineNo).arg(line);
                continue;
            }
            // Here the line has three or four words, so four words means "key".
            e.key = parts.size() == 4;
            entries << e;
        }
    }
    return entries;
}

}  // namespace

class TestManifest : public QObject {
    Q_OBJECT
private slots:
    void manifestIsReadable();
    void pictureMatchesManifest_data();
    void pictureMatchesManifest();
    void everyPictureIsListed();
    void everyPictureHasItsDoubleSize();
    void imageListsAreComplete_data();
    void imageListsAreComplete();
};

// This is the only test that fails on manifest errors. The seen set spans every manifest file, so
// a path listed in two different files is caught too.
void TestManifest::manifestIsReadable()
{
    QStringList errors;
    const QList<Entry> entries = readManifests(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY(!entries.isEmpty());
    QSet<QString> seen;
    for (const Entry &e : entries) {
        QVERIFY2(!seen.contains(e.path), qPrintable(QStringLiteral("listed twice: ") + e.path));
        seen.insert(e.path);
    }
}

// Each valid entry becomes one row named by its path. Malformed lines just produce no row, because
// manifestIsReadable reports them.
void TestManifest::pictureMatchesManifest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("key");
    QStringList errors;
    for (const Entry &e : readManifests(&errors))
        QTest::newRow(qPrintable(e.path)) << e.path << e.width << e.height << e.key;
}

void TestManifest::pictureMatchesManifest()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, key);
    const QString file = resourcesDir() + QLatin1Char('/') + path;
    QVERIFY2(QFile::exists(file), qPrintable(QStringLiteral("missing: ") + file));
    QImage img(file);
    QVERIFY2(!img.isNull(), qPrintable(QStringLiteral("does not decode: ") + file));
    QCOMPARE(img.width(), width);
    QCOMPARE(img.height(), height);
    // Unkeyed pictures are only checked to exist, decode and have the listed size.
    if (!key)
        return;
    // The top-left pixel is the key; it must be opaque (it is compared as a colour) and the
    // picture must hold something besides it, or the loaded picture would be empty.
    const QRgb k = img.pixel(0, 0);
    QCOMPARE(qAlpha(k), 255);
    bool other = false;
    // Both loop conditions test other, so the scan stops at the first pixel that differs from the
    // key.
    for (int y = 0; y < img.height() && !other; ++y)
        for (int x = 0; x < img.width() && !other; ++x)
            other = img.pixel(x, y) != k;
    // singleName maps the @2x name back to the 1x name, so this exemption covers both densities of
    // that picture.
    const bool blankByDesign = singleName(path).endsWith(QLatin1String("other_ico_10.png"));
    QVERIFY2(other || blankByDesign, qPrintable(QStringLiteral("only the key colour: ") + path));
}

// Looks only at .png and .jpg files directly inside images/ and pic/. A listed file that does not
// exist is caught by pictureMatchesManifest instead.
void TestManifest::everyPictureIsListed()
{
    QStringList errors;
    QSet<QString> listed;
    for (const Entry &e : readManifests(&errors))
        listed.insert(e.path);
    QStringList unlisted;
    for (const QString &sub : {QStringLiteral("images"), QStringLiteral("pic")}) {
        const QDir dir(resourcesDir() + QLatin1Char('/') + sub);
        for (const QString &name : dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files)) {
            const QString rel = sub + QLatin1Char('/') + name;
            if (!listed.contains(rel))
                unlisted << rel;
        }
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("not in the manifest: ") + unlisted.join(QLatin1Char(' '))));
}

// A screen of twice the density loads <stem>@2x in place of each picture and draws it at the
// picture's size: both are listed, the @2x one exactly twice as wide and high, both keyed or not.
void TestManifest::everyPictureHasItsDoubleSize()
{
    QStringList errors;
    QHash<QString, Entry> byPath;
    for (const Entry &e : readManifests(&errors))
        byPath.insert(e.path, e);
    QVERIFY(!byPath.isEmpty());
    QStringList faults;
    for (const Entry &e : std::as_const(byPath)) {
        if (isDense(e.path)) {
            if (!byPath.contains(singleName(e.path)))
                faults << QStringLiteral("%1 has no 1x picture").arg(e.path);
            continue;
        }
        const auto dense = byPath.constFind(denseName(e.path));
        if (dense == byPath.cend())
            faults << QStringLiteral("%1 has no @2x picture").arg(e.path);
        else if (dense->width != 2 * e.width || dense->height != 2 * e.height || dense->key != e.key)
            faults << QStringLiteral("%1 is %2x%3%4 for %5x%6%7")
                          .arg(dense->path).arg(dense->width).arg(dense->height).arg(dense->key ? " key" : "")
                          .arg(e.width).arg(e.height).arg(e.key ? " key" : "");
    }
    // All faults are gathered before the one assertion, so a single run names every broken pair.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The windows load pictures by index; a gap in a list would show an empty button or card.
void TestManifest::imageListsAreComplete_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // Each row gives a file stem, the first index and a count. For example, "tb_step_", 1, 4
    // expects tb_step_1.png to tb_step_4.png.
    QTest::newRow("tb_main") << "tb_main_" << 0 << 10;
    QTest::newRow("tb_main_hover") << "tb_main_hover_" << 0 << 10;
    QTest::newRow("tb_step") << "tb_step_" << 1 << 4;
    QTest::newRow("tb_step_hover") << "tb_step_hover_" << 1 << 4;
    QTest::newRow("tb_side") << "tb_side_" << 0 << 2;
    QTest::newRow("tb_attn") << "tb_attn_" << 0 << 3;
    QTest::newRow("tb_schulte") << "tb_schulte_" << 0 << 7;
    QTest::newRow("tb_mandala") << "tb_mandala_" << 0 << 2;
    QTest::newRow("set1") << "set1_" << 0 << 9;
    QTest::newRow("set2") << "set2_" << 0 << 9;
    QTest::newRow("set3") << "set3_" << 0 << 9;
    QTest::newRow("other_ico") << "other_ico_" << 0 << 11;
    QTest::newRow("itembar") << "itembar_" << 0 << 2;
    QTest::newRow("mark") << "mark_" << 0 << 2;
    QTest::newRow("kind") << "kind_" << 1 << 3;
    QTest::newRow("set4") << "set4_" << 0 << 12;
    QTest::newRow("set5") << "set5_" << 0 << 12;
    QTest::newRow("set6") << "set6_" << 0 << 12;
    QTest::newRow("set8") << "set8_" << 0 << 12;
    QTest::newRow("set9") << "set9_" << 0 << 12;
    QTest::newRow("set10") << "set10_" << 0 << 12;
    QTest::newRow("afterimg") << "afterimg_" << 0 << 5;
    QTest::newRow("tricolor") << "tricolor_" << 0 << 11;
    QTest::newRow("tb_cards") << "tb_cards_" << 0 << 4;
    QTest::newRow("tree") << "tree_" << 0 << 4;
    QTest::newRow("lessons tools") << "lessons_" << 0 << 8;
}

void TestManifest::imageListsAreComplete()
{
    QFETCH(QString, stem);
    QFETCH(int, first);
    QFETCH(int, count);
    const QString dir = resourcesDir() + QStringLiteral("/images/");
    // The first file sets the reference size. Every picture in the list must match it, and each
    // @2x picture must be exactly twice it.
    QImage firstImg(dir + stem + QString::number(first) + QStringLiteral(".png"));
    QVERIFY2(!firstImg.isNull(), qPrintable(stem + QString::number(first)));
    // Covers the indices first to first + count - 1.
    for (int i = first; i < first + count; ++i) {
        QImage img(dir + stem + QString::number(i) + QStringLiteral(".png"));
        QVERIFY2(!img.isNull(), qPrintable(QStringLiteral("missing picture %1%2").arg(stem).arg(i)));
        QCOMPARE(img.size(), firstImg.size());
        QImage dense(dir + stem + QString::number(i) + QStringLiteral("@2x.png"));
        QVERIFY2(!dense.isNull(), qPrintable(QStringLiteral("missing picture %1%2@2x").arg(stem).arg(i)));
        QCOMPARE(dense.size(), firstImg.size() * 2);
    }
}

QTEST_GUILESS_MAIN(TestManifest)
#include "test_manifest.moc"
