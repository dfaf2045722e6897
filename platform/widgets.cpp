// Picture panels, picture buttons and words on pictures: what the windows are built from.
#include "platform/widgets.h"

#include "platform/text.h"
#include "platform/window.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

namespace platform {

// A fixed pixmap: with no name the face is never reread.
PicturePanel::PicturePanel(QWidget *parent, const QPixmap &face) : QWidget(parent), m_face(face) {}

// A named picture: its face is read at the widget's pixel size when first painted.
PicturePanel::PicturePanel(QWidget *parent, const QString &name) : QWidget(parent), m_name(name) {}

void PicturePanel::setFace(const QPixmap &face)
{
    // The name is cleared so readFace() leaves the given face alone.
    m_name.clear();
    m_readFor = {};
    m_ahead = {};
    m_aheadFor = {};
    m_face = face;
    update();
}

void PicturePanel::setPicture(const QString &name)
{
    m_name = name;
    m_readFor = {};
    m_ahead = {};
    m_aheadFor = {};
    // The face is read again at the next paint or face() call.
    m_face = QPixmap();
    update();
}

const QPixmap &PicturePanel::face() const
{
    readFace();
    return m_face;
}

// Size times device pixel ratio, e.g. 200×100 at 1.5 gives 300×150.
QSize PicturePanel::pixels() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void PicturePanel::readAhead()
{
    // Nothing is started when the face is already read for the current pixel size.
    if (m_name.isEmpty() || m_readFor == pixels())
        return;
    // The pixel size is kept beside the result, so readFace() uses it only if the size has not
    // changed since.
    m_aheadFor = pixels();
    m_ahead = readPictureAhead(m_name, size(), devicePixelRatioF());
}

// Rereads only when the pixel size has changed; it uses the read-ahead result when it was made for
// this size and reads directly otherwise, and drops the read-ahead either way.
void PicturePanel::readFace() const
{
    if (m_name.isEmpty())
        return;
    const QSize pixels = this->pixels();
    if (m_readFor == pixels)
        return;
    m_readFor = pixels;
    const qreal dpr = devicePixelRatioF();
    m_face = m_aheadFor == pixels ? picture(m_name, size(), dpr, m_ahead) : picture(m_name, size(), dpr);
    m_ahead = {};
    m_aheadFor = {};
}

void PicturePanel::setFill(const QColor &c)
{
    m_fill = c;
    update();
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    readFace();
    QPainter p(this);
    if (m_fill.alpha() > 0)
        p.fillRect(rect(), m_fill);
    if (!m_face.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_face);
    }
}

void PicturePanel::hideEvent(QHideEvent *e)
{
    // A named picture is dropped while hidden and read again when next painted; a fixed face is
    // kept, since it could not be reread.
    QWidget::hideEvent(e);
    if (!m_name.isEmpty()) {
        m_face = QPixmap();
        m_readFor = {};
    }
}

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPictures(const QPixmap &normal, const QPixmap &hover, const QPixmap &disabled)
{
    m_normal = normal;
    // A null hover turns hover off but keeps the previous hover picture, which then goes unused.
    m_hover = !hover.isNull();
    m_hoverState = false;
    m_disabled = disabled;
    if (!hover.isNull())
        m_hoverPicture = hover;
    update();
}

void PictureButton::setCaptionColor(const QColor &c)
{
    m_captionColor = c;
    update();
}

void PictureButton::setTransparentFace(bool on)
{
    m_transparent = on;
    update();
}

void PictureButton::enterEvent(QEnterEvent *e)
{
    m_hoverState = true;
    update();
    emit mouseEntered(this);
    QAbstractButton::enterEvent(e);
}

void PictureButton::leaveEvent(QEvent *e)
{
    m_hoverState = false;
    update();
    emit mouseLeft(this);
    QAbstractButton::leaveEvent(e);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The disabled picture wins when disabled, then the hover picture while hovered, otherwise the
    // normal one.
    QPixmap pic = m_normal;
    if (!isEnabled() && !m_disabled.isNull())
        pic = m_disabled;
    else if (m_hoverState && m_hover && isEnabled())
        pic = m_hoverPicture;

    QRect area = rect();
    if (!text().isEmpty()) {
        // A caption takes the font height plus 4 pixels at the bottom; the picture area shrinks by
        // that much, never below zero.
        const int captionHeight = fontMetrics().height() + 4;
        area.setHeight(std::max(0, height() - captionHeight));
        p.setPen(isEnabled() ? m_captionColor : QColor(150, 150, 150));
        p.drawText(QRect(0, area.bottom() + 1, width(), captionHeight), Qt::AlignCenter, text().trimmed());
    }
    if (!pic.isNull()) {
        const QSize own = pic.deviceIndependentSize().toSize();
        QSize s = own;
        // Without caption and when not transparent the picture is stretched to fill the area;
        // otherwise it keeps its aspect, is never enlarged beyond its own size, and is centred.
        // Example: 64×64 in a 100×40 area becomes 40×40 at x 30.
        if (text().isEmpty() && !m_transparent)
            s = area.size(); // the picture is the button's face
        else
            s = s.scaled(area.size(), Qt::KeepAspectRatio).boundedTo(own);
        const QRect target(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2,
                           s.width(), s.height());
        // Without a disabled picture, a disabled button shows the normal or hover picture faded.
        if (!isEnabled() && m_disabled.isNull())
            p.setOpacity(0.4);
        p.drawPixmap(target, pic);
        p.setOpacity(1);
    }
    // A pressed button is darkened slightly; a transparent one is lightened while hovered.
    if (isDown() && isEnabled()) {
        p.fillRect(rect(), QColor(0, 0, 0, 25));
    } else if (m_transparent && m_hoverState && isEnabled()) {
        p.fillRect(rect(), QColor(255, 255, 255, 40));
    }
}

// A plain-text label on a picture, in the mapped default face; mouse events pass through it to the
// widgets below, and a drop shadow is added only when the shadow colour is not fully transparent.
QLabel *pictureText(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pixelSize,
                    const QColor &colour, bool bold, Qt::Alignment align, const QColor &shadow)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(geometry);
    l->setAlignment(align);
    QFont f = mapFont(QStringLiteral("微软雅黑"), pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (shadow.alpha() > 0) {
        // Parented to the label, so it is deleted with it.
        auto *effect = new QGraphicsDropShadowEffect(l);
        effect->setColor(shadow);
        effect->setOffset(0, 2);
        effect->setBlurRadius(5);
        l->setGraphicsEffect(effect);
    }
    return l;
}

} // namespace platform
