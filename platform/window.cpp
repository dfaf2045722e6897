// Borderless windows over the work area, their opacity and owners, and the program's pictures.
#include "platform/window.h"

#include <QBitmap>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace platform {

void fillWorkArea(QWidget *w)
{
    w->setWindowFlag(Qt::FramelessWindowHint, true);
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (s)
        w->setGeometry(s->availableGeometry());
}

void setAlphaBlend(QWidget *w, int value) { w->setWindowOpacity(std::clamp(value, 0, 255) / 255.0); }

void setOwner(QWidget *window, QWidget *owner)
{
    if (!window || !window->isWindow())
        return;
    QWidget *top = owner ? owner->window() : nullptr;
    if (top == window)
        return;
    window->winId(); // the native window, whose owner the window manager reads
    QWindow *ownerHandle = nullptr;
    if (top) {
        top->winId();
        ownerHandle = top->windowHandle();
    }
    if (QWindow *handle = window->windowHandle(); handle && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

void openUrl(const QString &url) { QDesktopServices::openUrl(QUrl(url)); }

int pictureScale()
{
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

QString pictureFile(const QString &path)
{
    if (pictureScale() == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path;
    const QString dense = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    return QFile::exists(dense) ? dense : path;
}

namespace {
// The device pixels of the largest screen.
QSize screenPixels()
{
    QSize most;
    for (const QScreen *s : QGuiApplication::screens())
        most = most.expandedTo((QSizeF(s->size()) * s->devicePixelRatio()).toSize());
    return most;
}

QString resourcePath(const QString &name)
{
    return name.startsWith(':') ? name : QStringLiteral(":/images/") + name;
}

// How a picture is read, decided on the GUI thread: its file, the size to read it at (none: as it
// is) and its device pixel ratio, and the key it is held under. Its logical size stays that of
// the 1x picture whatever it is read at.
struct PictureRead {
    QString path; // the 1x picture, under which reads are counted
    QString file;
    QString key;
    QSize scaled;
    qreal ratio = 1;
};

// The picture `path` for an area of `size` logical pixels at `dpr` (none: anywhere). One larger
// than the area's device pixels in both directions is read at those, with the ratio `dpr`; an @2x
// picture larger than the largest screen in both directions (a full-screen background) at the
// size that just covers that screen, its logical size that of the 1x picture: no screen shows
// more of it.
PictureRead planRead(const QString &path, const QSize &size = {}, qreal dpr = 1)
{
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    PictureRead r;
    r.path = path;
    r.file = pictureFile(path);
    r.key = r.file;
    const bool dense = r.file != path;
    r.ratio = dense ? 2 : 1;
    if (pixels.isEmpty() && !dense)
        return r;
    const QSize full = QImageReader(r.file).size();
    if (!full.isValid())
        return r;
    const auto larger = [&full](const QSize &area) {
        return !area.isEmpty() && full.width() > area.width() && full.height() > area.height();
    };
    if (larger(pixels)) {
        r.scaled = pixels;
        r.ratio = dpr;
        r.key = QStringLiteral("%1@%2x%3").arg(r.file).arg(pixels.width()).arg(pixels.height());
    } else if (dense && larger(screenPixels())) {
        r.scaled = full.scaled(screenPixels(), Qt::KeepAspectRatioByExpanding);
        r.ratio = 2.0 * r.scaled.width() / full.width();
    }
    return r;
}

// Reads a picture as planned, on any thread.
QImage perform(const PictureRead &r)
{
    QImageReader reader(r.file);
    if (r.scaled.isValid())
        reader.setScaledSize(r.scaled);
    QImage img = reader.read();
    img.setDevicePixelRatio(r.ratio);
    // in the form a picture on screen is held in
    return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// Pictures in memory by what was read (a file, at a size, with its key colour taken out). An
// entry stays while someone besides this table holds the picture: a picture shown in several
// places is read once, and one that nobody shows any more is let go before the next is read.
QHash<QString, QPixmap> &heldPictures()
{
    static QHash<QString, QPixmap> held;
    return held;
}

QHash<QString, int> &readCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

template <typename Read>
QPixmap held(const QString &key, const QString &path, Read read)
{
    QHash<QString, QPixmap> &pictures = heldPictures();
    if (auto it = pictures.constFind(key); it != pictures.cend())
        return *it;
    for (auto it = pictures.begin(); it != pictures.end();)
        it = it->isDetached() ? pictures.erase(it) : std::next(it);
    const QPixmap p = read();
    ++readCounts()[path];
    pictures.insert(key, p);
    return p;
}
} // namespace

QImage loadImage(const QString &path) { return perform(planRead(path)); }

QPixmap picture(const QString &name)
{
    const PictureRead r = planRead(resourcePath(name));
    return held(r.key, r.path, [&r] { return QPixmap::fromImage(perform(r)); });
}

QPixmap picture(const QString &name, const QSize &size, qreal dpr)
{
    const PictureRead r = planRead(resourcePath(name), size, dpr);
    return held(r.key, r.path, [&r] { return QPixmap::fromImage(perform(r)); });
}

PictureAhead readPictureAhead(const QString &name, const QSize &size, qreal dpr)
{
    const PictureRead r = planRead(resourcePath(name), size, dpr);
    if (heldPictures().contains(r.key))
        return {};
    return {r.key, std::async(std::launch::async, [r] { return perform(r); }).share()};
}

QPixmap picture(const QString &name, const QSize &size, qreal dpr, const PictureAhead &ahead)
{
    const PictureRead r = planRead(resourcePath(name), size, dpr);
    if (ahead.key != r.key || !ahead.image.valid())
        return picture(name, size, dpr);
    return held(r.key, r.path, [&ahead] { return QPixmap::fromImage(ahead.image.get()); });
}

bool hasPicture(const QString &name) { return QFile::exists(resourcePath(name)); }

int pictureReads(const QString &name) { return readCounts().value(resourcePath(name)); }

namespace {
QPixmap keyed(const QString &path)
{
    QImage img = loadImage(path);
    if (img.isNull())
        return {};
    img = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return QPixmap::fromImage(img);
}
} // namespace

ImageList::ImageList(const QString &prefix) : m_prefix(prefix) {}

void ImageList::read() const
{
    if (m_read)
        return;
    m_read = true;
    // Lists may leave gaps (a list whose first pictures are unused).
    constexpr int kMaxPictures = 64;
    for (int n = 0; n < kMaxPictures; ++n) {
        const QString path = QStringLiteral(":/images/%1_%2.png").arg(m_prefix).arg(n);
        if (!QFile::exists(path))
            continue;
        const QPixmap p = held(QStringLiteral("keyed:") + pictureFile(path), path, [&] { return keyed(path); });
        if (!p.isNull()) {
            m_pictures.resize(n + 1);
            m_pictures[n] = p;
            if (m_size.isEmpty())
                m_size = p.deviceIndependentSize().toSize();
        }
    }
}

int ImageList::count() const
{
    read();
    return int(m_pictures.size());
}

QSize ImageList::size() const
{
    read();
    return m_size;
}

QPixmap ImageList::picture(int n) const
{
    read();
    if (n >= 0 && n < m_pictures.size() && !m_pictures.at(n).isNull())
        return m_pictures.at(n);
    QPixmap empty(m_size.isEmpty() ? QSize(1, 1) : m_size);
    empty.fill(Qt::transparent);
    return empty;
}

} // namespace platform
