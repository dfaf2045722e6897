// Picture generator: the after-image window's pictures.
// After-image window: black-and-white cards, three-colour cards, its buttons, and the card buttons
// of the main window's black-and-white card page.
#include "artkit.h"

#include <QLinearGradient>
#include <QtMath>

namespace art {

namespace {

const QColor kInk(18, 18, 20);

QPainterPath star(QPointF c, qreal outer, qreal inner, int points = 5)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Card n of the after-image list (0 fixed point, 1-4 black-and-white figures).
QImage afterImageCard(int n)
{
    QImage img = canvas(256, 256);
    QPainter p(&img);
    antialias(p);
    const QRectF r(4, 4, 248, 248);
    const bool dark = (n == 1 || n == 4);
    p.setPen(QPen(QColor(150, 150, 156), 2));
    p.setBrush(dark ? kInk : QColor(Qt::white));
    p.drawRoundedRect(r, 18, 18);
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    switch (n) {
    case 0:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(190, 190, 196), 2, Qt::DashLine));
        p.drawEllipse(c, 70, 70);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(c, 16, 16);
        break;
    case 1:
        p.setBrush(Qt::white);
        p.drawPath(star(c + QPointF(0, 6), 96, 40));
        break;
    case 2: {
        // black-and-white taiji
        const qreal R = 96;
        p.setBrush(Qt::white);
        p.setPen(QPen(kInk, 4));
        p.drawEllipse(c, R, R);
        QPainterPath left;
        left.moveTo(c);
        left.arcTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 90, 180);
        left.closeSubpath();
        QPainterPath top, bottom;
        top.addEllipse(c + QPointF(0, -R / 2), R / 2, R / 2);
        bottom.addEllipse(c + QPointF(0, R / 2), R / 2, R / 2);
        const QPainterPath dark = left.united(top).subtracted(bottom);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(dark);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(0, -R / 2), R / 7, R / 7);
        p.setBrush(kInk);
        p.drawEllipse(c + QPointF(0, R / 2), R / 7, R / 7);
        break;
    }
    case 3:
        // concentric squares
        for (int i = 0; i < 5; ++i) {
            const qreal h = 100 - i * 20;
            p.setBrush(i % 2 ? QColor(Qt::white) : kInk);
            p.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
        }
        break;
    case 4: {
        // crescent moon with a star
        QPainterPath moon;
        moon.addEllipse(c + QPointF(-10, 0), 84, 84);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(34, -22), 76, 76);
        p.setBrush(Qt::white);
        p.drawPath(moon.subtracted(bite));
        p.drawPath(star(c + QPointF(48, -8), 24, 10));
        break;
    }
    }
    return img;
}

// Three-colour card n: three strong colours in one of several figures.
QImage threeColourCard(int n)
{
    const QColor red(230, 30, 40), yellow(255, 214, 0), blue(20, 80, 220), green(20, 170, 70), orange(255, 130, 0),
        purple(130, 40, 180);
    const QColor trios[11][3] = {
        {red, yellow, blue},   {green, red, blue},     {blue, orange, green}, {yellow, purple, red},
        {red, green, yellow},  {blue, yellow, red},    {purple, green, orange}, {orange, blue, yellow},
        {green, purple, yellow}, {red, blue, green},   {yellow, red, purple},
    };
    const QColor *c = trios[n];
    QImage img = canvas(255, 170);
    QPainter p(&img);
    antialias(p);
    const QRectF r(3, 3, 249, 164);
    QPainterPath cardPath = rounded(r, 12);
    p.fillPath(cardPath, Qt::white);
    p.save();
    p.setClipPath(cardPath);
    p.setPen(Qt::NoPen);
    switch (n % 6) {
    case 0:  // three vertical bands
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(r.left() + i * r.width() / 3, r.top(), r.width() / 3 + 1, r.height()), c[i]);
        break;
    case 1:  // circle, triangle, square
    {
        p.setBrush(c[0]);
        p.drawEllipse(QPointF(52, 85), 36, 36);
        QPainterPath tri;
        tri.moveTo(127, 44);
        tri.lineTo(168, 124);
        tri.lineTo(86, 124);
        tri.closeSubpath();
        p.setBrush(c[1]);
        p.drawPath(tri);
        p.setBrush(c[2]);
        p.drawRect(QRectF(172, 50, 68, 68));
        break;
    }
    case 2:  // three horizontal bands
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(r.left(), r.top() + i * r.height() / 3, r.width(), r.height() / 3 + 1), c[i]);
        break;
    case 3:  // target rings
        p.fillRect(r, c[0]);
        p.setBrush(c[1]);
        p.drawEllipse(r.center(), 64, 64);
        p.setBrush(c[2]);
        p.drawEllipse(r.center(), 32, 32);
        break;
    case 4:  // star on a field with a sun
        p.fillRect(r, c[0]);
        p.setBrush(c[1]);
        p.drawPath(star(QPointF(96, 88), 56, 23));
        p.setBrush(c[2]);
        p.drawEllipse(QPointF(196, 60), 28, 28);
        break;
    case 5:  // diagonal split with a circle
    {
        QPainterPath tri;
        tri.moveTo(r.topLeft());
        tri.lineTo(r.topRight());
        tri.lineTo(r.bottomLeft());
        tri.closeSubpath();
        p.fillRect(r, c[0]);
        p.setBrush(c[1]);
        p.drawPath(tri);
        p.setBrush(c[2]);
        p.drawEllipse(r.center(), 38, 38);
        break;
    }
    }
    p.restore();
    p.setPen(QPen(QColor(170, 176, 186), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cardPath);
    return img;
}

QImage smallButton(const QString &caption, const QColor &a, const QColor &b, Glyph g)
{
    QImage img = canvas(80, 32);
    QPainter p(&img);
    antialias(p);
    QRectF r(2, 2, 76, 27);
    QPainterPath path = rounded(r, 13.5);
    dropShadow(p, path, 2, {0, 1}, QColor(0, 30, 70, 80));
    QLinearGradient lg(r.topLeft(), r.bottomLeft());
    lg.setColorAt(0, a);
    lg.setColorAt(1, b);
    p.fillPath(path, lg);
    p.fillPath(rounded(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, 10), 5), QColor(255, 255, 255, 60));
    glyph(p, g, QRectF(10, 9, 13, 13), Qt::white, 2);
    text(p, QRectF(24, 2, 52, 27), caption, sans(14, QFont::Bold), Qt::white);
    return img;
}

QImage cardTile(int card)
{
    QImage img = canvas(72, 72);
    QPainter p(&img);
    antialias(p);
    QRectF r(4, 4, 64, 62);
    QPainterPath path = rounded(r, 14);
    dropShadow(p, path, 3, {0, 2}, QColor(20, 40, 80, 90));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(226, 232, 242));
    g.setColorAt(1, QColor(176, 186, 204));
    p.fillPath(path, g);
    p.drawImage(QRectF(11, 10, 50, 50), afterImageCard(card));
    return img;
}

}  // namespace

void makeAfterImage(Output &out)
{
    for (int n = 0; n < 5; ++n)
        out.keyed(QStringLiteral("afterimg_%1.png").arg(n), afterImageCard(n), QColor(236, 238, 242));
    for (int n = 0; n < 11; ++n)
        out.keyed(QStringLiteral("tricolor_%1.png").arg(n), threeColourCard(n), QColor(236, 238, 242));
    out.image(QStringLiteral("after_next.png"), smallButton(QStringLiteral("下一张"), QColor(72, 170, 240), pal::deepBlue, Glyph::Arrow));
    out.image(QStringLiteral("after_close.png"), smallButton(QStringLiteral("关闭"), QColor(250, 128, 120), QColor(210, 70, 78), Glyph::Close));
    // the card page's buttons, left to right, show cards 2, 3, 1 and 4
    const int cards[4] = {2, 3, 1, 4};
    for (int i = 0; i < 4; ++i)
        out.keyed(QStringLiteral("tb_cards_%1.png").arg(i), cardTile(cards[i]), QColor(243, 249, 255));
}

}  // namespace art
