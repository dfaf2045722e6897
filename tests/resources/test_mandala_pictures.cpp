// Tests that every mandala card in pic/ can be played.
// The mandala cards in pic/ can be played: for each picture, colouring every coloured check point
// once with the pen that the sample's colour calls for completes the copy within the fill limit,
// and the points that are white in the sample are white in the copy and lie outside every region.
// The @2x pictures shown on dense screens play the same way at the doubled points.
#include <QImage>
#include <QtTest>
#include <queue>

namespace {

struct Pic {
    QList<QPoint> points;
    int limit;
};

// Check points and fill limits of the mandala exercise, in picture order.
const Pic kPics[10] = {
    {{{84, 76}, {135, 66}, {190, 77}, {210, 133}, {193, 197}, {137, 209}, {84, 192}, {66, 133}, {137, 136},
      {27, 26}, {246, 29}, {247, 248}, {30, 250}}, 9},
    {{{136, 35}, {232, 137}, {136, 239}, {34, 136}, {92, 126}, {132, 133}, {52, 37}, {221, 45}, {214, 219}, {54, 217}}, 6},
    {{{64, 56}, {135, 25}, {207, 61}, {242, 134}, {211, 208}, {137, 239}, {61, 211}, {32, 134}, {87, 141}, {127, 138},
      {27, 25}}, 10},
    {{{71, 63}, {134, 38}, {210, 66}, {239, 125}, {209, 204}, {136, 235}, {63, 202}, {41, 127}, {90, 117}, {139, 137},
      {32, 23}, {239, 24}, {242, 247}, {29, 246}}, 10},
    {{{79, 33}, {136, 18}, {192, 34}, {235, 78}, {249, 136}, {234, 192}, {193, 235}, {135, 251}, {77, 233}, {38, 196},
      {19, 134}, {35, 78}, {23, 107}, {90, 135}, {134, 134}, {25, 27}}, 15},
    {{{56, 58}, {136, 26}, {210, 55}, {246, 138}, {219, 207}, {136, 244}, {67, 216}, {32, 136}, {79, 102}, {131, 136},
      {26, 29}}, 10},
    {{{55, 59}, {134, 42}, {209, 60}, {228, 135}, {207, 211}, {137, 229}, {61, 209}, {46, 137}, {134, 132}, {26, 22},
      {237, 25}, {244, 248}, {30, 246}}, 9},
    {{{45, 132}, {52, 84}, {78, 56}, {136, 46}, {188, 49}, {226, 77}, {226, 130}, {220, 192}, {186, 223}, {132, 228},
      {82, 225}, {56, 188}, {97, 172}, {129, 137}, {25, 29}}, 14},
    {{{82, 37}, {192, 38}, {238, 127}, {196, 228}, {84, 232}, {23, 138}, {55, 85}, {137, 49}, {209, 92}, {213, 170},
      {134, 223}, {56, 180}, {135, 132}, {24, 23}}, 13},
    {{{26, 95}, {46, 50}, {103, 30}, {171, 27}, {230, 46}, {238, 107}, {229, 160}, {219, 221}, {167, 233}, {92, 238},
      {41, 216}, {31, 168}, {84, 146}, {132, 130}}, 14},
};

// Colour values as the exercise sees them: 0x00BBGGRR.
quint32 bgr(QRgb c) { return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16; }
const quint32 kWhite = 0xFFFFFF;
const quint32 kPens[4] = {0xFFFF00, 0x3939FF, 0x00F4F4, 0xFF3939};  // aqua, red, yellow, blue

bool matches(quint32 s, quint32 p)
{
    if (s == kWhite) return p == kWhite;
    if (p == kWhite) return false;
    if (p == 0xFFFF00) return (s & 0xFF) >= 251;
    if (p == 0x3939FF) return ((s >> 8) & 0xFF) >= 251;
    if (p == 0x00F4F4) return ((s >> 16) & 0xFF) >= 251;
    if (p == 0xFF3939) return 255 - int(s & 0xFFFF) < 5;
    return false;
}

QRgb rgbOf(quint32 v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Fill by surface colour over pure white; eight-way, which is the stricter test of closed outlines.
void fill(QImage &img, QPoint at, QRgb colour)
{
    if (bgr(img.pixel(at)) != kWhite)
        return;
    std::queue<QPoint> q;
    img.setPixel(at, colour);
    q.push(at);
    while (!q.empty()) {
        const QPoint p = q.front();
        q.pop();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint n(p.x() + dx, p.y() + dy);
                if (img.rect().contains(n) && bgr(img.pixel(n)) == kWhite) {
                    img.setPixel(n, colour);
                    q.push(n);
                }
            }
    }
}

}  // namespace

class TestMandalaPictures : public QObject {
    Q_OBJECT
private slots:
    void playable_data();
    void playable();
};

void TestMandalaPictures::playable_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2})
        for (int n = 1; n <= 10; ++n)
            QTest::newRow(qPrintable(QStringLiteral("picture %1%2").arg(n).arg(scale == 2 ? " @2x" : ""))) << n << scale;
}

void TestMandalaPictures::playable()
{
    QFETCH(int, n);
    QFETCH(int, scale);
    Pic pic = kPics[n - 1];
    for (QPoint &pt : pic.points)
        pt *= scale;
    const QString dir = qEnvironmentVariable("BRENLO_SOURCE_DIR") + QStringLiteral("/resources/pic/");
    const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    const QString suffix = scale == 2 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg");
    QImage sample(dir + nn + QStringLiteral("s") + suffix);
    QImage copy(dir + nn + QStringLiteral("n") + suffix);
    QVERIFY(!sample.isNull());
    QVERIFY(!copy.isNull());
    QCOMPARE(copy.size(), sample.size());
    QVERIFY(sample.width() <= 273 * scale && sample.height() <= 273 * scale);
    sample = sample.convertToFormat(QImage::Format_RGB32);
    copy = copy.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x)
            if (qRed(copy.pixel(x, y)) >= 240 && qRed(copy.pixel(x, y)) <= 254)
                copy.setPixel(x, y, qRgb(255, 255, 255));

    for (const QPoint &pt : pic.points)
        QVERIFY2(bgr(copy.pixel(pt)) == kWhite, qPrintable(QStringLiteral("copy not white at %1,%2").arg(pt.x()).arg(pt.y())));
    // points that must stay white: white in the sample, and their surroundings reach no coloured point
    for (int i = pic.limit; i < pic.points.size(); ++i) {
        QCOMPARE(bgr(sample.pixel(pic.points[i])), kWhite);
        QImage probe = copy;
        fill(probe, pic.points[i], qRgb(1, 2, 3));
        for (int j = 0; j < pic.limit; ++j)
            QVERIFY2(bgr(probe.pixel(pic.points[j])) == kWhite, qPrintable(QStringLiteral("surroundings reach point %1").arg(j + 1)));
    }
    // one click per coloured point, with the first pen the sample's colour accepts
    int clicks = 0;
    for (int i = 0; i < pic.limit; ++i) {
        const quint32 s = bgr(sample.pixel(pic.points[i]));
        QVERIFY2(s != kWhite, qPrintable(QStringLiteral("point %1 is white in the sample").arg(i + 1)));
        quint32 pen = kWhite;
        for (quint32 p : kPens)
            if (matches(s, p)) {
                pen = p;
                break;
            }
        QVERIFY2(pen != kWhite, qPrintable(QStringLiteral("no pen fits point %1").arg(i + 1)));
        fill(copy, pic.points[i], rgbOf(pen));
        ++clicks;
    }
    QVERIFY(clicks <= pic.limit);
    for (int i = 0; i < pic.points.size(); ++i)
        QVERIFY2(matches(bgr(sample.pixel(pic.points[i])), bgr(copy.pixel(pic.points[i]))),
                 qPrintable(QStringLiteral("check point %1 does not match").arg(i + 1)));
}

QTEST_GUILESS_MAIN(TestMandalaPictures)
#include "test_mandala_pictures.moc"
