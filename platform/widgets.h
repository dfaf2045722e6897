// Picture panels, picture buttons and words on pictures: what the windows are built from.
#pragma once
// Widgets the windows are built from: a panel with a stretched picture face,
// a picture button (normal and hover pictures, optional caption under the picture),
// and the words that lie on a picture.
#include "platform/window.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace platform {

class PicturePanel : public QWidget {
    Q_OBJECT
public:
    explicit PicturePanel(QWidget *parent = nullptr, const QPixmap &face = {});
    // A panel whose face is the picture `name` (see picture()): read when the panel is
    // painted, for the panel's size, and let go when the panel is hidden.
    PicturePanel(QWidget *parent, const QString &name);
    void setFace(const QPixmap &face);
    void setPicture(const QString &name);
    // The face as it is painted now: a picture named for the panel is read for it if
    // it is not in memory.
    const QPixmap &face() const;
    // Whether the face is in memory now (a named picture is read only while shown).
    bool faceInMemory() const { return !m_face.isNull(); }
    // Starts reading the named picture for the panel's present size on a worker thread: for a
    // panel about to be shown, so that its face is ready when it is first painted.
    void readAhead();
    // Colour painted under the picture (and where there is none).
    void setFill(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void readFace() const;
    QSize pixels() const;

    QString m_name;
    mutable QPixmap m_face;
    mutable QSize m_readFor; // device pixels the named picture was read for (invalid: not read)
    mutable PictureAhead m_ahead;
    mutable QSize m_aheadFor;
    QColor m_fill = Qt::transparent;
};

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);
    void setPictures(const QPixmap &normal, const QPixmap &hover = {}, const QPixmap &disabled = {});
    // Caption drawn under the picture (empty: the picture fills the button).
    void setCaption(const QString &caption) { setText(caption); update(); }
    void setCaptionColor(const QColor &c);
    // A flat button with no picture of its own (it lies over a picture).
    void setTransparentFace(bool on);
    bool isHovered() const { return m_hover; }

signals:
    void mouseEntered(QWidget *self);
    void mouseLeft(QWidget *self);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QPixmap m_normal, m_hoverPicture, m_disabled;
    QColor m_captionColor{0, 128, 128};
    bool m_hoverState = false;
    bool m_hover = false;
    bool m_transparent = false;
};

// Words that lie on a window's picture (a title, a slogan), drawn as a label in the
// picture's face so that they stay sharp at every screen density: plain text, unhinted
// glyphs like the drawn pictures, and clicks pass through to what lies below. A shadow
// colour with some alpha adds a soft shadow two pixels below the words.
QLabel *pictureText(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pixelSize,
                    const QColor &colour, bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                    const QColor &shadow = Qt::transparent);

} // namespace platform
