// The picture sets and picture buttons of the exercise window's picture items.
#include "training/picturebutton.h"

#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <map>

// Each set is loaded once, on first request, and cached for the program's life. std::map nodes
// never move, so returned references stay valid as more sets are added.
const platform::ImageList &PictureSet(int list)
{
    static std::map<int, platform::ImageList> sets;
    // Any other list number falls back to set 4; for example PictureSet(7) returns the same set as
    // PictureSet(4).
    if (list != 4 && list != 5 && list != 6 && list != 8 && list != 9 && list != 10)
        list = 4;
    auto it = sets.find(list);
    if (it == sets.end())
        it = sets.emplace(list, platform::ImageList(QStringLiteral("set%1").arg(list))).first;
    return it->second;
}

QRect ClientArea(const TForm3 *form)
{
    // Example: a 600-pixel-high form with a 41-pixel top bar showing and a 41-pixel bottom bar
    // gives top 41 and height 518; with the top bar hidden the area starts at 0.
    const int top = form->Panel7->isHidden() ? 0 : form->Panel7->height();
    const int bottom = form->height() - form->Panel1->height();
    // Clamped so a form shorter than its bars yields an empty rectangle, not a negative height.
    return QRect(0, top, form->width(), std::max(0, bottom - top));
}

void AlignToClientArea(const TForm3 *form, QWidget *panel) { panel->setGeometry(ClientArea(form)); }

// Falls back to the overlay picture's own 128 x 128 when Form4 does not exist.
QSize MarkSize() { return Form4 ? Form4->size() : QSize(128, 128); }

// ------------------------------------------------------------ PictureSetButton

namespace {
const QColor kDeepBlue(0x1F, 0x5F, 0xA8);
const QColor kAccent(255, 154, 64);
} // namespace

PictureSetButton::PictureSetButton(QWidget *parent, Look look) : QAbstractButton(parent), m_look(look)
{
    // No focus, so a click does not pull keyboard focus away from the window.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureSetButton::setImages(const platform::ImageList *images)
{
    Images = images;
    update();
}

void PictureSetButton::setImageIndex(int index)
{
    m_index = index;
    update();
}

void PictureSetButton::setHighlighted(bool on)
{
    m_highlight = on;
    update();
}

void PictureSetButton::setBackFace(bool on)
{
    m_backFace = on;
    update();
}

void PictureSetButton::enterEvent(QEnterEvent *e)
{
    QAbstractButton::enterEvent(e);
    m_hover = true;
    update();
    // Items listen to this, for example to colour a whole row in item 16.
    emit mouseEntered(this);
}

void PictureSetButton::leaveEvent(QEvent *e)
{
    QAbstractButton::leaveEvent(e);
    m_hover = false;
    update();
    emit mouseLeft(this);
}

void PictureSetButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 pixels so the 2-pixel active pen stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Hover or press only counts while enabled, so a disabled button never shows the active frame.
    const bool active = isEnabled() && (m_hover || isDown());
    if (m_look == Look::Card) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, isDown() ? QColor(0xDD, 0xEC, 0xFA) : Qt::white);
        g.setColorAt(1, isDown() ? QColor(0xC9, 0xDF, 0xF5) : QColor(0xEE, 0xF5, 0xFC));
        p.setBrush(g);
        p.setPen(QPen(active ? kDeepBlue : QColor(0x9C, 0xC3, 0xEA), active ? 2 : 1));
        p.drawRoundedRect(r, 10, 10);
    } else if (active) {
        // Command-link look: a light face only under the mouse.
        p.setBrush(QColor(0xEA, 0xF5, 0xFF));
        p.setPen(QPen(QColor(0x9C, 0xC3, 0xEA), 1));
        p.drawRoundedRect(r, 8, 8);
    }
    // The back face is drawn only while no picture is set, so a revealed card shows its picture
    // instead.
    if (m_backFace && m_index < 0) {
        const QRectF inner = r.adjusted(6, 6, -6, -6);
        QLinearGradient g(inner.topLeft(), inner.bottomRight());
        g.setColorAt(0, QColor(90, 170, 247));
        g.setColorAt(1, kDeepBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(inner, 7, 7);
        QFont f = font();
        f.setPixelSize(int(inner.height() * 0.55));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 220));
        p.drawText(inner, Qt::AlignCenter, QStringLiteral("?"));
    }
    if (m_highlight) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccent, 3));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 9, 9);
    }
    if (Images && m_index >= 0) {
        const QPixmap pic = Images->picture(m_index);
        if (!pic.isNull()) {
            QSize s = pic.deviceIndependentSize().toSize();
            // Pictures are only ever scaled down. Example: on an 81 x 81 button room is 73, so a
            // 72 x 72 picture keeps its size and sits at (4, 4), or (4, 5) while pressed.
            const int room = std::min(width(), height()) - 8;
            if (s.width() > room || s.height() > room)
                s.scale(room, room, Qt::KeepAspectRatio);
            const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2 + (isDown() ? 1 : 0)), s);
            // Greys out the picture of a disabled button by drawing it at 60 % opacity.
            if (!isEnabled())
                p.setOpacity(0.6);
            p.drawPixmap(target, pic);
        }
    }
}

// ---------------------------------------------------------------- ColourPanel

ColourPanel::ColourPanel(QWidget *parent) : QWidget(parent) {}

void ColourPanel::setColour(const QColor &c)
{
    m_colour = c;
    update();
}

void ColourPanel::setFramed(bool on)
{
    m_framed = on;
    update();
}

void ColourPanel::setRounded(bool on)
{
    m_rounded = on;
    update();
}

void ColourPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_rounded) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xC8, 0xDD, 0xF2), 1));
        p.setBrush(m_colour);
        // Inset by half a pixel so the 1-pixel antialiased border is not cut by the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    } else {
        p.fillRect(rect(), m_colour);
    }
    if (m_framed) {
        // Raised outer bevel, lowered inner bevel, soft edge between them.
        const QRect r = rect();
        auto bevel = [&p](const QRect &b, const QColor &light, const QColor &dark) {
            p.setPen(light);
            p.drawLine(b.topLeft(), b.topRight());
            p.drawLine(b.topLeft(), b.bottomLeft());
            p.setPen(dark);
            p.drawLine(b.bottomLeft(), b.bottomRight());
            p.drawLine(b.topRight(), b.bottomRight());
        };
        const QColor light(255, 255, 255, 230), dark(30, 30, 30, 200);
        // Rings 0 and 1 are light at top and left and dark at bottom and right, which looks
        // raised. Rings 4 and 5 swap the colours and look lowered. The -1 keeps each line on the
        // rectangle's last pixel row and column.
        for (int i = 0; i < 2; ++i)
            bevel(r.adjusted(i, i, -1 - i, -1 - i), light, dark);
        for (int i = 4; i < 6; ++i)
            bevel(r.adjusted(i, i, -1 - i, -1 - i), dark, light);
    }
}

void ColourPanel::mouseReleaseEvent(QMouseEvent *e)
{
    QWidget::mouseReleaseEvent(e);
    // A click counts only when the left button is released over the panel, so dragging off before
    // releasing cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(this);
}

void ColourPanel::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    emit mouseEntered(this);
}

void ColourPanel::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    emit mouseLeft(this);
}
