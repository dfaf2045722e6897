// Borderless windows over the work area, their opacity and owners, and the program's pictures.
#pragma once
// Small helpers for the program's borderless windows and pictures.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <future>

class QWidget;

namespace platform {

// Borderless window laid over the screen's work area.
void fillWorkArea(QWidget *w);
// "Alpha blend" 0..255 as window opacity (no compositor needed for 0 or 255 to be safe:
// the program never leaves a window at 0 on screen).
void setAlphaBlend(QWidget *w, int value);
// Makes `window` belong to the window of `owner`: a window manager keeps it
// above that window (its transient parent). Called before the window shows.
// Only dialog and tool windows carry their owner to the window manager on X11,
// so `window` is one of them.
void setOwner(QWidget *window, QWidget *owner);
// Opens a web address in the learner's browser.
void openUrl(const QString &url);

// Pictures come in two densities: <name> and, for screens with more than one device pixel to
// a logical pixel, <stem>@2x.<ext> at twice the size. pictureScale() is 2 on such screens (the
// @2x variant is loaded, with its device pixel ratio set, and drawn at the 1x size) and 1 on
// others, which never load an @2x file.
int pictureScale();
// The file to load for the picture file `path` on this screen: its @2x variant when the scale
// is 2 and that file exists, else `path` itself.
QString pictureFile(const QString &path);
// The picture file `path` in its variant for this screen, its device pixel ratio set; a null
// image when it cannot be read. An @2x picture larger than the screen in both directions is
// read at the screen's size (its logical size stays that of the 1x picture).
QImage loadImage(const QString &path);

// A picture of the resources (":/images/<name>" or a resource path). A picture is read once
// while anyone holds it; one that nobody holds any more is let go at the next reading.
QPixmap picture(const QString &name);
// The picture `name` for an area of `size` logical pixels that it is stretched over, on a screen
// of device pixel ratio `dpr`: a picture larger than the area's device pixels in both directions
// (a full-screen background) is read at the area's device pixels, no more, with that ratio; any
// other is picture(name). Held and let go as picture(name) is.
QPixmap picture(const QString &name, const QSize &size, qreal dpr);
// A picture read ahead on a worker thread (see readPictureAhead); empty when there was nothing to read.
struct PictureAhead {
    QString key;
    std::shared_future<QImage> image;
};
// Starts reading the picture `name` as picture(name, size, dpr) reads it, on a worker thread: for
// a window about to be shown, so that its pictures are ready when it is drawn.
PictureAhead readPictureAhead(const QString &name, const QSize &size, qreal dpr);
// picture(name, size, dpr), from what was read ahead when that is the same reading (waiting for
// it to end if it has not).
QPixmap picture(const QString &name, const QSize &size, qreal dpr, const PictureAhead &ahead);
// Whether the resources hold the picture `name`.
bool hasPicture(const QString &name);
// How often the picture `name` has been read from its file so far (for tests: a window's
// pictures are read when it is shown, and no picture twice while it is held).
int pictureReads(const QString &name);

// A list of equally sized pictures ":/images/<prefix>_<n>.png". Pixel (0,0) of
// each picture is its transparent key colour. The pictures are read when the list
// is first asked for one of them (or for its count or size), not when it is made.
class ImageList {
public:
    explicit ImageList(const QString &prefix);
    // One more than the highest picture number in the list.
    int count() const;
    // Picture n with its key colour made transparent; an empty, fully
    // transparent picture of the list's size when n is not in the list.
    QPixmap picture(int n) const;
    // The pictures' size in logical pixels.
    QSize size() const;

private:
    void read() const;

    QString m_prefix;
    mutable bool m_read = false;
    mutable QVector<QPixmap> m_pictures;
    mutable QSize m_size;
};

} // namespace platform
