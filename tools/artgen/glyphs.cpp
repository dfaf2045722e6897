// Picture generator: the line-drawn glyphs of icons and tool buttons, and the icon tiles they sit on.
#include "artkit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

namespace art {

// Maps fractional coordinates in b to a point. For b at (10, 20) of size 100 x 50, at(b, 0.2, 0.4)
// is (30, 40).
static QPointF at(const QRectF &b, qreal x, qreal y) { return {b.left() + b.width() * x, b.top() + b.height() * y}; }
// Fractional sub-rectangle of b. box(b, 0, 0.3, 1, 0.7) is the lower 70 % at full width.
static QRectF box(const QRectF &b, qreal x, qreal y, qreal w, qreal h)
{
    return {b.left() + b.width() * x, b.top() + b.height() * y, b.width() * w, b.height() * h};
}

// Outlines an open book as one closed path of two curved pages. The pages meet at a spine at x
// 0.5, which runs from y 0.28 to 0.86. With lines set, three text lines are added per page. The
// function changes the pen and brush without restoring them, so callers set their own afterwards.
static void openBookPath(QPainter &p, const QRectF &b, const QColor &c, qreal s, bool lines)
{
    QPainterPath path;
    path.moveTo(at(b, 0.5, 0.28));
    path.cubicTo(at(b, 0.36, 0.18), at(b, 0.18, 0.2), at(b, 0.06, 0.26));
    path.lineTo(at(b, 0.06, 0.82));
    path.cubicTo(at(b, 0.18, 0.76), at(b, 0.36, 0.76), at(b, 0.5, 0.86));
    path.cubicTo(at(b, 0.64, 0.76), at(b, 0.82, 0.76), at(b, 0.94, 0.82));
    path.lineTo(at(b, 0.94, 0.26));
    path.cubicTo(at(b, 0.82, 0.2), at(b, 0.64, 0.18), at(b, 0.5, 0.28));
    path.closeSubpath();
    p.setPen(QPen(c, s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.drawLine(at(b, 0.5, 0.28), at(b, 0.5, 0.86));
    if (lines) {
        p.setPen(QPen(c, s * 0.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            qreal y = 0.4 + i * 0.12;
            p.drawLine(at(b, 0.15, y), at(b, 0.41, y - 0.02));
            // Rows are at y 0.40, 0.52 and 0.64. Each rises by 0.02 toward the spine, following
            // the page curve.
            p.drawLine(at(b, 0.59, y - 0.02), at(b, 0.85, y));
        }
    }
}

// Draws glyph g scaled into b with colour c and stroke width s. Coordinates are fractions of b,
// but s is absolute, so the stroke does not grow with b. A value with no case draws nothing.
void glyph(QPainter &p, Glyph g, const QRectF &b, const QColor &c, qreal s)
{
    // The save here and the restore at the end give the caller back its pen, brush and render
    // hints. resultBox depends on this.
    p.save();
    antialias(p);
    QPen pen(c, s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (g) {
    case Glyph::Cap: {
        QPainterPath top;
        top.moveTo(at(b, 0.5, 0.2));
        top.lineTo(at(b, 0.95, 0.4));
        top.lineTo(at(b, 0.5, 0.6));
        top.lineTo(at(b, 0.05, 0.4));
        top.closeSubpath();
        p.setBrush(c);
        // The mortarboard top is a filled diamond. The brush is cleared again before the open
        // curve of the body.
        p.drawPath(top);
        p.setBrush(Qt::NoBrush);
        QPainterPath body;
        body.moveTo(at(b, 0.24, 0.5));
        body.lineTo(at(b, 0.24, 0.72));
        body.cubicTo(at(b, 0.36, 0.84), at(b, 0.64, 0.84), at(b, 0.76, 0.72));
        body.lineTo(at(b, 0.76, 0.5));
        p.drawPath(body);
        p.drawLine(at(b, 0.88, 0.43), at(b, 0.88, 0.7));
        p.setBrush(c);
        p.drawEllipse(at(b, 0.88, 0.74), s * 0.9, s * 0.9);
        break;
    }
    case Glyph::Chart: {
        p.drawLine(at(b, 0.1, 0.1), at(b, 0.1, 0.9));
        p.drawLine(at(b, 0.1, 0.9), at(b, 0.92, 0.9));
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        const qreal hs[] = {0.25, 0.4, 0.55};
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(box(b, 0.2 + i * 0.22, 0.82 - hs[i], 0.13, hs[i]), s * 0.4, s * 0.4);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(at(b, 0.18, 0.46));
        path.lineTo(at(b, 0.42, 0.3));
        path.lineTo(at(b, 0.58, 0.38));
        path.lineTo(at(b, 0.86, 0.12));
        p.drawPath(path);
        // Two short strokes at the end point form the arrowhead of the rising trend line.
        p.drawLine(at(b, 0.86, 0.12), at(b, 0.74, 0.12));
        p.drawLine(at(b, 0.86, 0.12), at(b, 0.86, 0.24));
        break;
    }
    case Glyph::Eye: {
        QPainterPath path;
        path.moveTo(at(b, 0.04, 0.5));
        path.cubicTo(at(b, 0.3, 0.12), at(b, 0.7, 0.12), at(b, 0.96, 0.5));
        path.cubicTo(at(b, 0.7, 0.88), at(b, 0.3, 0.88), at(b, 0.04, 0.5));
        p.drawPath(path);
        // Iris and pupil radii come from the width alone. A non-square b keeps the circles round
        // but sizes them by width.
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.17, b.width() * 0.17);
        p.setBrush(c);
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.08, b.width() * 0.08);
        break;
    }
    case Glyph::Target: {
        for (qreal r : {0.44, 0.3, 0.16})
            p.drawEllipse(at(b, 0.5, 0.5), b.width() * r, b.width() * r);
        p.setBrush(c);
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.05, b.width() * 0.05);
        break;
    }
    case Glyph::SilentBook: {
        // reading with the eyes alone: a small eye over an open book
        openBookPath(p, box(b, 0, 0.3, 1, 0.7), c, s, true);
        QPainterPath eye;
        eye.moveTo(at(b, 0.26, 0.17));
        eye.cubicTo(at(b, 0.4, 0.0), at(b, 0.6, 0.0), at(b, 0.74, 0.17));
        eye.cubicTo(at(b, 0.6, 0.34), at(b, 0.4, 0.34), at(b, 0.26, 0.17));
        p.setPen(QPen(c, s * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(eye);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at(b, 0.5, 0.17), b.width() * 0.06, b.width() * 0.06);
        break;
    }
    case Glyph::Grid: {
        QRectF r = box(b, 0.08, 0.08, 0.84, 0.84);
        p.drawRoundedRect(r, s, s);
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(r.left() + r.width() * i / 3, r.top()), QPointF(r.left() + r.width() * i / 3, r.bottom()));
            p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 3), QPointF(r.right(), r.top() + r.height() * i / 3));
        }
        // The font size is 22 % of the height of b, so the digits scale with the glyph.
        QFont f = sans(b.height() * 0.22, QFont::Bold);
        const char *digits = "716385294";
        for (int i = 0; i < 9; ++i) {
            // Index i maps to row i / 3 and column i % 3. For example, i = 5 is row 1, column 2.
            QRectF cell(r.left() + r.width() * (i % 3) / 3, r.top() + r.height() * (i / 3) / 3, r.width() / 3, r.height() / 3);
            text(p, cell, QString(QLatin1Char(digits[i])), f, c);
        }
        break;
    }
    case Glyph::OpenBook:
        openBookPath(p, b, c, s, true);
        break;
    case Glyph::Mandala: {
        QPointF ctr = at(b, 0.5, 0.5);
        qreal R = b.width() * 0.44;
        p.drawEllipse(ctr, R, R);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(ctr);
            // Each petal is defined pointing up (negative y) from the centre and then rotated by a
            // multiple of 45°. Eight petals therefore fill the circle, each reaching 0.92 R.
            p.rotate(i * 45);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(R * 0.25, -R * 0.35, R * 0.18, -R * 0.8, 0, -R * 0.92);
            petal.cubicTo(-R * 0.18, -R * 0.8, -R * 0.25, -R * 0.35, 0, 0);
            // The thinner petal pen is set inside the save, so the restore brings back the full
            // pen for the centre dot.
            p.setPen(QPen(c, s * 0.7));
            p.drawPath(petal);
            p.restore();
        }
        p.setBrush(c);
        p.drawEllipse(ctr, R * 0.16, R * 0.16);
        break;
    }
    case Glyph::Person: {
        p.drawEllipse(at(b, 0.5, 0.3), b.width() * 0.17, b.width() * 0.17);
        QPainterPath body;
        body.moveTo(at(b, 0.14, 0.92));
        body.cubicTo(at(b, 0.16, 0.6), at(b, 0.84, 0.6), at(b, 0.86, 0.92));
        p.drawPath(body);
        break;
    }
    case Glyph::Power: {
        QRectF r = box(b, 0.14, 0.16, 0.72, 0.72);
        // Angles are in sixteenths of a degree. The arc starts at 120° and runs 300° to 60°,
        // leaving a gap at the top for the stem line.
        p.drawArc(r, 120 * 16, 300 * 16);
        p.drawLine(at(b, 0.5, 0.08), at(b, 0.5, 0.48));
        break;
    }
    case Glyph::BookBolt: {
        // The book is shifted into the lower left 84 x 74 % of b to leave the top right for the
        // bolt.
        openBookPath(p, box(b, 0, 0.26, 0.84, 0.74), c, s, true);
        QPainterPath bolt;
        bolt.moveTo(at(b, 0.86, 0.0));
        bolt.lineTo(at(b, 0.7, 0.3));
        bolt.lineTo(at(b, 0.8, 0.3));
        bolt.lineTo(at(b, 0.72, 0.54));
        bolt.lineTo(at(b, 0.96, 0.2));
        bolt.lineTo(at(b, 0.85, 0.2));
        bolt.closeSubpath();
        p.setBrush(c);
        // The thin outline in the fill colour rounds the bolt's sharp corners.
        p.setPen(QPen(c, s * 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bolt);
        break;
    }
    case Glyph::BookPen: {
        openBookPath(p, box(b, 0, 0.2, 0.86, 0.8), c, s, true);
        p.save();
        p.translate(at(b, 0.82, 0.34));
        // The pen body is drawn in a frame rotated 40° about (0.82, 0.34). Its rectangle runs from
        // 0.34 h above that point to 0.16 h below, and the tip triangle extends 0.12 h further.
        p.rotate(40);
        QRectF pr(-b.width() * 0.06, -b.height() * 0.34, b.width() * 0.12, b.height() * 0.5);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(pr, 2, 2);
        QPainterPath tip;
        tip.moveTo(pr.bottomLeft());
        tip.lineTo(pr.bottomRight());
        tip.lineTo(QPointF(0, pr.bottom() + b.height() * 0.12));
        tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
        break;
    }
    case Glyph::Medal: {
        QPainterPath ribbon;
        ribbon.moveTo(at(b, 0.3, 0.04));
        ribbon.lineTo(at(b, 0.44, 0.42));
        // The second moveTo starts a separate stroke, so the ribbon is two slanted lines rather
        // than a V joined at the top.
        ribbon.moveTo(at(b, 0.7, 0.04));
        ribbon.lineTo(at(b, 0.56, 0.42));
        p.drawPath(ribbon);
        p.drawEllipse(at(b, 0.5, 0.64), b.width() * 0.28, b.width() * 0.28);
        // star
        QPainterPath star;
        QPointF ctr = at(b, 0.5, 0.65);
        for (int i = 0; i < 10; ++i) {
            // Even points use the outer radius 0.16 w and odd points the inner 0.07 w. Starting at
            // the top (−π/2) and stepping 36° gives a five-pointed star.
            qreal r = (i % 2 ? 0.07 : 0.16) * b.width();
            qreal a = -M_PI / 2 + i * M_PI / 5;
            QPointF pt = ctr + QPointF(std::cos(a) * r, std::sin(a) * r);
            if (i == 0) star.moveTo(pt); else star.lineTo(pt);
        }
        star.closeSubpath();
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawPath(star);
        break;
    }
    case Glyph::Info: {
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.44, b.width() * 0.44);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at(b, 0.5, 0.28), s * 1.1, s * 1.1);
        p.setPen(QPen(c, s * 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(b, 0.5, 0.45), at(b, 0.5, 0.74));
        break;
    }
    case Glyph::Mail: {
        QRectF r = box(b, 0.06, 0.2, 0.88, 0.6);
        p.drawRoundedRect(r, s, s);
        QPainterPath flap;
        // The flap starts s in from each top corner, so its strokes clear the rounded outline, and
        // meets at the centre at y 0.54.
        flap.moveTo(r.topLeft() + QPointF(s, s));
        flap.lineTo(at(b, 0.5, 0.54));
        flap.lineTo(r.topRight() + QPointF(-s, s));
        p.drawPath(flap);
        break;
    }
    case Glyph::Lotus: {
        QPointF base = at(b, 0.5, 0.72);
        for (int i = -2; i <= 2; ++i) {
            p.save();
            p.translate(base);
            // Five petals fan out at 28° steps from −56° to 56° around a common base. The middle
            // one (i == 0) is longer, at 0.58 h against 0.5 h.
            p.rotate(i * 28);
            QPainterPath petal;
            qreal L = b.height() * (i == 0 ? 0.58 : 0.5);
            petal.moveTo(0, 0);
            petal.cubicTo(L * 0.35, -L * 0.35, L * 0.2, -L * 0.8, 0, -L);
            petal.cubicTo(-L * 0.2, -L * 0.8, -L * 0.35, -L * 0.35, 0, 0);
            p.drawPath(petal);
            p.restore();
        }
        QPainterPath water;
        water.moveTo(at(b, 0.08, 0.86));
        water.cubicTo(at(b, 0.3, 0.8), at(b, 0.7, 0.92), at(b, 0.92, 0.86));
        p.drawPath(water);
        break;
    }
    case Glyph::Dot: {
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.42, b.width() * 0.42);
        p.setPen(QPen(c, s * 0.6, Qt::DotLine, Qt::RoundCap));
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.28, b.width() * 0.28);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at(b, 0.5, 0.5), b.width() * 0.09, b.width() * 0.09);
        break;
    }
    case Glyph::BwCard: {
        // a black-and-white disc: one half filled, one half open with a dot
        const QPointF ctr = at(b, 0.5, 0.5);
        const qreal R = b.width() * 0.42;
        p.drawEllipse(ctr, R, R);
        QPainterPath half;
        half.moveTo(ctr + QPointF(0, -R));
        // Qt angles run anticlockwise from 3 o'clock. Sweeping 180° from 90° covers the left half,
        // and closeSubpath returns along the vertical diameter.
        half.arcTo(QRectF(ctr.x() - R, ctr.y() - R, 2 * R, 2 * R), 90, 180);
        half.closeSubpath();
        p.setBrush(c);
        p.drawPath(half);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The dot sits in the open right half, halfway out, at 0.2 R.
        p.drawEllipse(ctr + QPointF(R * 0.5, 0), R * 0.2, R * 0.2);
        break;
    }
    case Glyph::ThreeColour: {
        const QPointF centres[3] = {at(b, 0.5, 0.33), at(b, 0.33, 0.64), at(b, 0.67, 0.64)};
        const int alphas[3] = {230, 150, 90};
        for (int i = 0; i < 3; ++i) {
            // The three overlapping circles share one colour at falling opacity: 230, 150 and 90.
            p.setBrush(alpha(c, alphas[i]));
            p.setPen(QPen(c, s * 0.6));
            p.drawEllipse(centres[i], b.width() * 0.25, b.width() * 0.25);
        }
        break;
    }
    case Glyph::Lines: {
        for (int i = 0; i < 4; ++i) {
            qreal y = 0.2 + i * 0.2;
            // The fourth line stops at 0.6 to read as the end of a paragraph.
            p.drawLine(at(b, 0.1, y), at(b, i == 3 ? 0.6 : 0.9, y));
        }
        p.setPen(QPen(c, s * 1.6, Qt::SolidLine, Qt::RoundCap));
        // The second line (y 0.4) is overdrawn thicker over its left half as a highlight.
        p.drawLine(at(b, 0.1, 0.4), at(b, 0.5, 0.4));
        break;
    }
    case Glyph::Vertical: {
        for (int i = 0; i < 4; ++i) {
            qreal y = 0.2 + i * 0.2;
            // Faint text lines go behind a bold downward arrow drawn with the full colour.
            p.setPen(QPen(alpha(c, 150), s * 0.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at(b, 0.1, y), at(b, 0.9, y));
        }
        p.setPen(QPen(c, s * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(at(b, 0.5, 0.06), at(b, 0.5, 0.92));
        p.drawLine(at(b, 0.5, 0.92), at(b, 0.38, 0.78));
        p.drawLine(at(b, 0.5, 0.92), at(b, 0.62, 0.78));
        break;
    }
    case Glyph::Page: {
        QRectF r = box(b, 0.14, 0.06, 0.72, 0.88);
        p.drawRoundedRect(r, s, s);
        p.setBrush(alpha(c, 110));
        p.setPen(Qt::NoPen);
        // The inner block is filled at alpha 110 so it reads as content inside the outlined page.
        p.drawRoundedRect(box(b, 0.24, 0.2, 0.52, 0.6), s * 0.6, s * 0.6);
        break;
    }
    case Glyph::Close:
        p.drawLine(at(b, 0.2, 0.2), at(b, 0.8, 0.8));
        p.drawLine(at(b, 0.8, 0.2), at(b, 0.2, 0.8));
        break;
    case Glyph::Minus:
        p.drawLine(at(b, 0.2, 0.5), at(b, 0.8, 0.5));
        break;
    case Glyph::Flag: {
        p.drawLine(at(b, 0.2, 0.08), at(b, 0.2, 0.94));
        QPainterPath flag;
        flag.moveTo(at(b, 0.2, 0.12));
        flag.cubicTo(at(b, 0.45, 0.02), at(b, 0.6, 0.24), at(b, 0.86, 0.14));
        flag.lineTo(at(b, 0.86, 0.52));
        flag.cubicTo(at(b, 0.6, 0.62), at(b, 0.45, 0.4), at(b, 0.2, 0.5));
        flag.closeSubpath();
        p.setBrush(c);
        p.drawPath(flag);
        break;
    }
    case Glyph::Arrow: {
        p.drawLine(at(b, 0.15, 0.5), at(b, 0.82, 0.5));
        p.drawLine(at(b, 0.82, 0.5), at(b, 0.56, 0.24));
        p.drawLine(at(b, 0.82, 0.5), at(b, 0.56, 0.76));
        break;
    }
    }
    p.restore();
}

// Builds an icon tile: a rounded gradient tile with gloss, a hairline edge and a white glyph over
// a blurred glyph shadow. Hover swaps the drop shadow for a warm ring and lightens the colours by
// 12 %. For w = h = 64 and inset 4, r is 56 x 54, the glyph box is about 31 px and the stroke
// about 3.4 px.
QImage iconTile(int w, int h, Glyph g, const QColor &top, const QColor &bottom, bool hover, qreal inset)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    antialias(p);
    // The tile is 2 px shorter than the inset alone allows, leaving room at the bottom.
    QRectF r(inset, inset, w - 2 * inset, h - 2 * inset - 2);
    QPainterPath path = rounded(r, r.width() * 0.26);
    if (hover) {
        // an opaque warm ring survives the one-bit key transparency
        QPainterPath ring = rounded(r.adjusted(-2.5, -2.5, 2.5, 2.5), r.width() * 0.3);
        p.fillPath(ring, QColor(255, 190, 110));
    } else {
        dropShadow(p, path, 3, {0, 2}, QColor(20, 60, 110, 90));
    }
    QLinearGradient lg(r.topLeft(), r.bottomRight());
    lg.setColorAt(0, hover ? top.lighter(112) : top);
    lg.setColorAt(1, hover ? bottom.lighter(112) : bottom);
    p.fillPath(path, lg);
    // glossy upper half
    QPainterPath gloss;
    gloss.addEllipse(QRectF(r.left() - r.width() * 0.2, r.top() - r.height() * 0.55, r.width() * 1.4, r.height() * 0.95));
    QLinearGradient gg(r.topLeft(), QPointF(r.left(), r.center().y()));
    gg.setColorAt(0, QColor(255, 255, 255, hover ? 110 : 80));
    gg.setColorAt(1, QColor(255, 255, 255, 10));
    // Intersecting with the tile path keeps the oversized gloss ellipse inside the tile's rounded
    // outline.
    p.fillPath(gloss.intersected(path), gg);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    // The 0.5 px inset puts the 1 px hairline on pixel centres, just inside the tile edge.
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), r.width() * 0.26));
    qreal gs = r.width() * 0.56;
    QRectF gb(r.center().x() - gs / 2, r.center().y() - gs / 2, gs, gs);
    // glyph shadow then glyph
    QImage gl = canvas(w, h);
    {
        QPainter gp(&gl);
        // The shadow glyph is drawn on its own canvas 1.2 px lower. Only this canvas is blurred
        // before being composited, so the white glyph drawn next stays sharp.
        glyph(gp, g, gb.translated(0, 1.2), QColor(10, 40, 80, 110), r.width() * 0.06);
    }
    p.drawImage(0, 0, blurred(gl, 2));
    glyph(p, g, gb, Qt::white, r.width() * 0.06);
    return img;
}

}  // namespace art
