// Tests of the pictures on a screen of twice the density.
// On a screen of twice the density (a scale factor of 2) the program loads the @2x variant of
// every picture and draws it at the picture's own size; the mandala copy on show is the @2x
// picture, coloured region by region along with the copy that is judged.
#include "platform/widgets.h"
#include "platform/window.h"
#include "training/exercisefixture.h"
#include "training/mandalaitem.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class TestDenseScreen : public QObject {
    Q_OBJECT
private slots:
    void screenIsDense();
    void variantLookup();
    void resourcePictures_data();
    void resourcePictures();
    void buttonDrawsPictureAtItsSize();
    void panelBackgroundAtItsDevicePixels();
    void mandalaShowsDenseCopy_data();
    void mandalaShowsDenseCopy();
};

namespace {

void writeImage(const QString &path, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QVERIFY(img.save(path, "PNG"));
}

// The smallest rectangle around the drawn (not fully transparent) pixels, in device pixels.
QRect drawnArea(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

QImage rendered(platform::PictureButton &b)
{
    QImage img(b.size() * 2, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::transparent);
    b.render(&img, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
    return img;
}

MandalaItem *mandala() { return static_cast<MandalaItem *>(Form3->Item(13)); }

QList<QPoint> checkPoints(int n)
{
    QList<QPoint> points;
    for (const QString &line : MandalaCheckPoints(n).split('\n')) {
        int x = 0, y = 0;
        if (ParsePoint(line, x, y))
            points << QPoint(x, y);
    }
    return points;
}

} // namespace

void TestDenseScreen::screenIsDense()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QCOMPARE(platform::pictureScale(), 2);
}

// The @2x variant sits beside its picture, the suffix before the extension; a picture
// without one is loaded as it is.
void TestDenseScreen::variantLookup()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    writeImage(d + "/single.png", QSize(10, 6));
    writeImage(d + "/pair.png", QSize(10, 6));
    writeImage(d + "/pair@2x.png", QSize(20, 12));
    QDir().mkpath(d + "/dir.x");
    writeImage(d + "/dir.x/plain", QSize(10, 6));

    QCOMPARE(platform::pictureFile(d + "/single.png"), d + "/single.png");
    QCOMPARE(platform::pictureFile(d + "/pair.png"), d + "/pair@2x.png");
    QCOMPARE(platform::pictureFile(d + "/dir.x/plain"), d + "/dir.x/plain");
    QCOMPARE(platform::pictureFile(d + "/missing.png"), d + "/missing.png");

    const QImage pair = platform::loadImage(d + "/pair.png");
    QCOMPARE(pair.devicePixelRatio(), 2.0);
    QCOMPARE(pair.deviceIndependentSize(), QSizeF(10, 6));
    const QImage single = platform::loadImage(d + "/single.png");
    QCOMPARE(single.devicePixelRatio(), 1.0);
    QCOMPARE(single.size(), QSize(10, 6));
    QVERIFY(platform::loadImage(d + "/missing.png").isNull());
}

void TestDenseScreen::resourcePictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("listIndex"); // -1: a single picture, else picture n of the list `name`
    QTest::newRow("panel (png)") << "main_panel.png" << -1;
    QTest::newRow("background (jpg)") << "main_bg.jpg" << -1;
    QTest::newRow("tool-bar list (keyed)") << "tb_main" << 3;
    QTest::newRow("digit list (keyed)") << "other_ico" << 7;
}

// Loaded at twice the pixels, drawn at the size of the 1x picture.
void TestDenseScreen::resourcePictures()
{
    QFETCH(QString, name);
    QFETCH(int, listIndex);
    const bool list = listIndex >= 0;
    const QString single = ":/images/" + (list ? QStringLiteral("%1_%2.png").arg(name).arg(listIndex) : name);
    const QSize size = QImage(single).size();
    QVERIFY(!size.isEmpty());

    QPixmap pic;
    if (list) {
        const platform::ImageList images(name);
        QCOMPARE(images.size(), size);
        pic = images.picture(listIndex);
        // the key colour of the @2x picture is transparent as well
        QCOMPARE(qAlpha(pic.toImage().pixel(0, 0)), 0);
        QCOMPARE(images.picture(99).deviceIndependentSize(), QSizeF(size));
    } else {
        pic = platform::picture(name);
    }
    QCOMPARE(pic.deviceIndependentSize().width(), qreal(size.width()));
    QVERIFY(qAbs(pic.deviceIndependentSize().height() - size.height()) < 1);
    // A picture larger than the screen is held at the screen's pixels, no more.
    const QSize screen = qApp->primaryScreen()->size() * 2;
    if (size.width() * 2 > screen.width() && size.height() * 2 > screen.height()) {
        QVERIFY(pic.width() >= screen.width() && pic.height() >= screen.height());
        QVERIFY(pic.width() == screen.width() || pic.height() == screen.height());
    } else {
        QCOMPARE(pic.devicePixelRatio(), 2.0);
        QCOMPARE(pic.size(), size * 2);
    }
}

// A button shows its picture at the picture's own size, whatever its density.
void TestDenseScreen::buttonDrawsPictureAtItsSize()
{
    platform::PictureButton b;
    b.resize(60, 60);
    b.setTransparentFace(true);
    b.setPictures(QPixmap(":/images/main_close.png"));
    const QRect single = drawnArea(rendered(b));
    b.setPictures(platform::picture("main_close.png"));
    QCOMPARE(platform::picture("main_close.png").devicePixelRatio(), 2.0);
    const QRect dense = drawnArea(rendered(b));
    QVERIFY(!single.isEmpty());
    QVERIFY2(qAbs(dense.width() - single.width()) <= 2 && qAbs(dense.height() - single.height()) <= 2 &&
                 qAbs(dense.center().x() - single.center().x()) <= 1,
             qPrintable(QStringLiteral("1x picture at %1,%2 %3x%4, @2x at %5,%6 %7x%8")
                            .arg(single.x()).arg(single.y()).arg(single.width()).arg(single.height())
                            .arg(dense.x()).arg(dense.y()).arg(dense.width()).arg(dense.height())));
}

// A background panel reads the @2x picture at the panel's device pixels, read ahead or not.
void TestDenseScreen::panelBackgroundAtItsDevicePixels()
{
    for (const bool ahead : {false, true}) {
        platform::PicturePanel panel(nullptr, QStringLiteral("read_bg.jpg"));
        panel.resize(QImage(":/images/read_bg.jpg").size() / 3);
        if (ahead)
            panel.readAhead();
        panel.grab();
        QCOMPARE(panel.face().size(), panel.size() * 2);
        QCOMPARE(panel.face().devicePixelRatio(), 2.0);
    }
}

void TestDenseScreen::mandalaShowsDenseCopy_data()
{
    QTest::addColumn<bool>("denseFiles");
    QTest::newRow("with @2x pictures") << true;
    QTest::newRow("without them") << false;
}

// The copy on show is the @2x picture; a fill colours the clicked region in the judged copy
// and the same region in the one on show, and leaves the other regions white in both.
void TestDenseScreen::mandalaShowsDenseCopy()
{
    QFETCH(bool, denseFiles);
    ExerciseFixture f;
    f.copyMandalaPictures();
    if (!denseFiles)
        for (const QString &n : QDir(f.env.folder() + "/pic").entryList({"*@2x.jpg"}))
            QVERIFY(QFile::remove(f.env.folder() + "/pic/" + n));
    f.start(13, 1);
    QVERIFY(f.env.clock.advanceUntil([] { return mandala()->Image5->isVisible(); }, 2000, 50));
    const QPixmap sample = mandala()->Image5->pixmap();
    QCOMPARE(sample.devicePixelRatio(), denseFiles ? 2.0 : 1.0);
    QCOMPARE(sample.deviceIndependentSize(), QSizeF(mandala()->Sample.size()));
    QVERIFY(f.env.clock.advanceUntil([] { return mandala()->Image6->isVisible(); }, 31000, 100));

    const QImage &judged = mandala()->Image6->image();
    const QImage &view = mandala()->Image6->view();
    if (!denseFiles) {
        QVERIFY(view.isNull());
        return;
    }
    QCOMPARE(view.devicePixelRatio(), 2.0);
    QCOMPARE(view.size(), judged.size() * 2);

    const QList<QPoint> points = checkPoints(Form3->MandalaPic);
    const QPoint first = points.at(0), second = points.at(1);
    QCOMPARE(ColourValue(view.pixel(first * 2)), 0xFFFFFFu);
    QTest::mouseClick(Form3->findChild<QLabel *>("Label4"), Qt::LeftButton); // the red pen
    QTest::mousePress(mandala()->Image6, Qt::LeftButton, {}, first);
    QCOMPARE(ColourValue(judged.pixel(first)), 0x3939FFu);
    QCOMPARE(ColourValue(mandala()->Image6->view().pixel(first * 2)), 0x3939FFu);
    QCOMPARE(ColourValue(mandala()->Image6->view().pixel(first * 2 + QPoint(1, 1))), 0x3939FFu);
    QCOMPARE(ColourValue(judged.pixel(second)), 0xFFFFFFu);
    QCOMPARE(ColourValue(mandala()->Image6->view().pixel(second * 2)), 0xFFFFFFu);
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDenseScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_densescreen.moc"
