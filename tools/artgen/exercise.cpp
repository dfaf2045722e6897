// Exercise window: picture sets, digits, item-bar marks, right/wrong marks, notices and result card.
#include "artkit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

// Key colour passed with every set picture and both item-bar marks in makeExercise. The digits and
// answer marks are keyed against white instead.
const QColor kWindowFace(240, 245, 252);  // light face of the exercise window: matte of its lists

// Nine clearly different objects per set, each readable at a glance.
const char *const kSets[3][9] = {
    {"🍎", "🍌", "🍇", "🍉", "🍓", "🍍", "🍒", "🍋", "🍑"},
    {"🐱", "🐶", "🐰", "🐼", "🦁", "🐸", "🐷", "🐘", "🐳"},
    {"🚗", "🚌", "🚲", "✈\xEF\xB8\x8F", "🚢", "🚂", "🚀", "🚁", "🚜"},
};

// Twelve objects per set for the 72 x 72 lists (twin targets, odd one out, restore positions,
// picture-group flash, picture pairs). Sets 4-6 must differ clearly from each other (odd one out).
const char *const kSmallSets[6][12] = {
    {"🍎", "🍌", "🍇", "🍉", "🍓", "🍍", "🍒", "🍋", "🍑", "🥕", "🌽", "🍄"},
    {"🐱", "🐶", "🐰", "🐼", "🦁", "🐸", "🐷", "🐘", "🐳", "🐵", "🐔", "🦋"},
    {"🚗", "🚌", "🚲", "✈\xEF\xB8\x8F", "🚢", "🚂", "🚀", "🚁", "🚜", "🚒", "🚑", "🛵"},
    {"⚽", "🏀", "🏈", "⚾", "🎾", "🏐", "🎱", "🪁", "🎈", "🧸", "🎲", "🪀"},
    {"🌞", "🌙", "⭐", "☁\xEF\xB8\x8F", "🌈", "❄\xEF\xB8\x8F", "🌵", "🌻", "🌷", "🍁", "🌲", "🌊"},
    {"🎸", "🎹", "🎺", "🥁", "🎻", "🔔", "⏰", "📚", "✏\xEF\xB8\x8F", "🎨", "🔑", "💡"},
};
// File-name numbers for the rows of kSmallSets, by row index. Row 0 writes set4_*, and row 3 (the
// balls and toys) writes set8_*. These numbers never meet the set1 to set3 names written from
// kSets, and number 7 is skipped.
const int kSmallSetNumbers[6] = {4, 5, 6, 8, 9, 10};

// Draws a 62 px emoji at offset 5 on a 72 x 72 canvas, so 5 + 62 + 5 = 72 leaves an even margin.
// The result is then passed through withRim with width 3 in white.
QImage smallSetPicture(const char *utf8)
{
    QImage e = emoji(QString::fromUtf8(utf8), 62);
    QImage img = canvas(72, 72);
    {
        QPainter p(&img);
        p.drawImage(5, 5, e);
    }
    return withRim(img, 3, Qt::white);
}

// Builds the full 1920 x 1080 backdrop in three layers. A vertical light-to-cool gradient comes
// first, then a white radial stage that fades to transparent 700 px from the centre, then a faint
// rounded frame.
QImage colourOrderBackground()
{
    QImage img = canvas(1920, 1080);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 0, 1080);
    g.setColorAt(0, QColor(246, 248, 252));
    g.setColorAt(1, QColor(222, 230, 242));
    p.fillRect(img.rect(), g);
    // soft neutral stage so that the colour cards keep their true colours
    QRadialGradient stage(QPointF(960, 540), 700);
    stage.setColorAt(0, QColor(255, 255, 255, 200));
    stage.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), stage);
    p.setPen(QPen(QColor(180, 190, 206, 90), 2));
    p.setBrush(Qt::NoBrush);
    // The frame is inset 80 px on every side: 80 + 1760 + 80 = 1920 and 80 + 920 + 80 = 1080.
    p.drawRoundedRect(QRectF(80, 80, 1760, 920), 40, 40);
    return img;
}

// Same layout as smallSetPicture at a larger size: a 91 px emoji at offset 7 on a 105 square (7 +
// 91 + 7 = 105), with a rim of width 4.
QImage setPicture(const char *utf8)
{
    QImage e = emoji(QString::fromUtf8(utf8), 91);
    QImage img = canvas(105, 105);
    {
        QPainter p(&img);
        p.drawImage(7, 7, e);
    }
    return withRim(img, 4, Qt::white);
}

// Renders n as a gradient-filled outlined numeral centred in a 72 square. Any n above 9 returns
// the bare canvas, so other_ico_10 comes out blank.
QImage digit(int n)
{
    QImage img = canvas(72, 72);
    if (n > 9)
        return img;  // blank: the key colour only
    QPainter p(&img);
    antialias(p);
    const QFont f = sans(86, QFont::Black);
    QPainterPath path;
    const QString s = QString::number(n);
    path.addText(0, 0, f, s);
    QRectF br = path.boundingRect();
    // fit the digit into the square, a little taller than wide
    const qreal scale = std::min(60.0 / br.height(), 56.0 / br.width());
    // Points are mapped by the last translate first. The bounding-box centre moves to the origin,
    // is scaled, and then lands at (36, 36).
    QTransform t;
    t.translate(36, 36);
    t.scale(scale, scale);
    t.translate(-br.center().x(), -br.center().y());
    path = t.map(path);
    dropShadow(p, path, 3, {0, 2}, QColor(10, 50, 100, 160));
    // The 6 px white stroke is drawn before the fill. The fill then covers its inner half, leaving
    // a 3 px white outline outside the gradient.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The gradient runs over the mapped path's own top-to-bottom extent, so every digit gets the
    // full orange range whatever its shape.
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
    g.setColorAt(0, QColor(255, 186, 96));
    g.setColorAt(1, QColor(236, 100, 36));
    p.fillPath(path, g);
    // light streak on the upper part
    p.save();
    p.setClipPath(path);
    // Clipped to the digit, this fills only the top 35 % of the digit's height with translucent
    // white.
    p.fillRect(QRectF(0, path.boundingRect().top(), 72, path.boundingRect().height() * 0.35), QColor(255, 255, 255, 60));
    p.restore();
    return img;
}

// Draws an 18 px rounded badge. A pass is green with a white tick; otherwise it is red-orange with
// a white dot.
QImage itemMark(bool passed)
{
    QImage img = canvas(18, 18);
    QPainter p(&img);
    antialias(p);
    QRectF r(1, 1, 16, 16);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (passed) {
        g.setColorAt(0, QColor(86, 212, 130));
        g.setColorAt(1, QColor(28, 150, 80));
    } else {
        g.setColorAt(0, QColor(255, 132, 96));
        g.setColorAt(1, QColor(214, 60, 50));
    }
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    if (passed) {
        QPainterPath tick;
        tick.moveTo(4.8, 9.2);
        tick.lineTo(7.8, 12.2);
        tick.lineTo(13.2, 5.8);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(9, 9), 2.8, 2.8);
    }
    return img;
}

// Draws a 128 px disc: green with a tick when right, red with a cross otherwise. In makeExercise
// mark_0 is the right mark and mark_1 the wrong one, the opposite order from itembar_0 and
// itembar_1.
QImage answerMark(bool right)
{
    QImage img = canvas(128, 128);
    QPainter p(&img);
    antialias(p);
    const QColor main = right ? pal::green : pal::red;
    QRectF r(10, 10, 108, 108);
    QPainterPath disc;
    disc.addEllipse(r);
    dropShadow(p, disc, 5, {0, 3}, QColor(0, 0, 0, 90));
    // The light centre sits up and left of the disc centre, at (50, 46). This makes the disc look
    // lit from the top left.
    QRadialGradient g(r.center() - QPointF(14, 18), 80);
    g.setColorAt(0, main.lighter(135));
    g.setColorAt(1, main.darker(112));
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    // A translucent white ellipse over the upper part of the disc acts as a gloss highlight.
    p.drawEllipse(QRectF(26, 16, 76, 40));
    p.setPen(QPen(Qt::white, 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (right) {
        QPainterPath tick;
        tick.moveTo(38, 66);
        tick.lineTo(57, 85);
        tick.lineTo(92, 45);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(44, 44), QPointF(84, 84));
        p.drawLine(QPointF(84, 44), QPointF(44, 84));
    }
    return img;
}

// Backdrop for the countdown screen: a sky gradient with scattered soft circles, two translucent
// cards and a faint clock with an eye glyph in the lower right.
QImage countdownBackground()
{
    QImage img = canvas(1920, 1080);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 0, 1080);
    g.setColorAt(0, QColor(222, 238, 255));
    g.setColorAt(1, QColor(176, 214, 250));
    p.fillRect(img.rect(), g);
    softBokeh(p, QRectF(0, 0, 1920, 1080), 40, 81, QColor(255, 255, 255, 110), 30, 160);
    // title band behind lbl1 (top 50)
    QRectF band(120, 30, 1680, 110);
    card(p, band, 40, QColor(255, 255, 255, 210), QColor(240, 248, 255, 210), QColor(180, 212, 244), 10,
         QColor(20, 80, 150, 50));
    // instruction sheet behind Label2 (70,160)
    QRectF sheet(50, 160, 1820, 880);
    card(p, sheet, 30, QColor(255, 255, 255, 170), QColor(250, 253, 255, 150), QColor(190, 218, 244), 10,
         QColor(20, 80, 150, 40));
    // gentle clock motif at the bottom right
    QPointF c(1700, 880);
    p.setPen(QPen(QColor(90, 170, 247, 70), 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Clock face of radius 120. The two hands of length about 80 and 63 point up and to the lower
    // right.
    p.drawEllipse(c, 120, 120);
    p.drawLine(c, c + QPointF(0, -80));
    p.drawLine(c, c + QPointF(60, 20));
    glyph(p, Glyph::Eye, QRectF(1440, 820, 160, 110), QColor(18, 144, 142, 50), 9);
    return img;
}

// Card for the target notice, 275 x 193. It has a 2 px margin for the card's shadow, a top band
// and a dashed well holding the picture.
QImage targetNotice()
{
    QImage img = canvas(275, 193);
    QPainter p(&img);
    antialias(p);
    QRectF r(2, 2, 271, 188);
    card(p, r, 16, Qt::white, QColor(238, 247, 255), QColor(150, 196, 240), 2, QColor(20, 80, 150, 80));
    const QPainterPath band = topBand(p, r, 16, 40, QColor(214, 236, 255), QColor(210, 244, 240));
    // well for the 105 x 105 picture
    QRectF well(79, 50, 117, 117);
    p.setPen(QPen(alpha(pal::blue, 140), 1.5, Qt::DashLine));
    p.setBrush(QColor(246, 251, 255));
    p.drawRoundedRect(well, 14, 14);
    // small star corners
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(pal::orange, 200));
    // Each dot pair mirrors about the vertical centre, because 30 + 245 = 44 + 231 = 275.
    p.drawEllipse(QPointF(30, 110), 4, 4);
    p.drawEllipse(QPointF(245, 110), 4, 4);
    p.setBrush(alpha(pal::teal, 160));
    p.drawEllipse(QPointF(44, 140), 3, 3);
    p.drawEllipse(QPointF(231, 140), 3, 3);
    return img;
}

// Card behind a question, 313 x 193, with a pill-shaped strip for the answers and a faint eye
// glyph in the corner.
QImage questionPanel()
{
    QImage img = canvas(313, 193);
    QPainter p(&img);
    antialias(p);
    QRectF r(2, 2, 309, 188);
    card(p, r, 16, Qt::white, QColor(238, 247, 255), QColor(150, 196, 240), 2, QColor(20, 80, 150, 80));
    const QPainterPath band = topBand(p, r, 16, 44, QColor(214, 236, 255), QColor(210, 244, 240));
    // answer strip for the four radio buttons
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 242, 254));
    // A radius of 24 on a 48 px height gives fully round ends. Spanning x 14 to 299 keeps the
    // strip centred in 313.
    p.drawRoundedRect(QRectF(14, 96, 285, 48), 24, 24);
    glyph(p, Glyph::Eye, QRectF(262, 156, 34, 24), alpha(pal::teal, 110), 2);
    return img;
}

QImage resultBackground()
{
    QImage img = canvas(1920, 1080);
    QPainter p(&img);
    antialias(p);
    // The gradient runs corner to corner, blue to teal, rather than top to bottom.
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor(84, 160, 244));
    g.setColorAt(0.6, QColor(60, 140, 226));
    g.setColorAt(1, QColor(40, 170, 176));
    p.fillRect(img.rect(), g);
    lightRays(p, QPointF(960, -200), 18, 1600, QColor(255, 255, 255, 30), 91);
    softBokeh(p, QRectF(0, 0, 1920, 1080), 50, 92, QColor(255, 255, 255, 60), 20, 120);
    // confetti
    Rng rng(93);
    const QColor cols[5] = {pal::orange, QColor(255, 220, 90), pal::tealLight, QColor(255, 140, 170), Qt::white};
    p.setPen(Qt::NoPen);
    // Each of the 220 pieces is drawn in its own save/restore. This way its translate and rotate
    // do not pile up on the next piece.
    for (int i = 0; i < 220; ++i) {
        QPointF c(rng.range(0, 1920), rng.range(0, 1080));
        p.save();
        p.translate(c);
        p.rotate(rng.range(0, 360));
        // cols has five entries to match below(5).
        p.setBrush(alpha(cols[rng.below(5)], int(rng.range(120, 220))));
        // below(2) picks between a small rotated bar and a round dot.
        if (rng.below(2))
            p.drawRoundedRect(QRectF(-7, -3, 14, 6), 2, 2);
        else
            p.drawEllipse(QPointF(0, 0), 4, 4);
        p.restore();
    }
    return img;
}

// Result card, 469 x 349, with a 3 px margin. It has a blue-to-teal top band 62 px tall, a white
// pill for the title, two trophy badges, three score rows and a button area.
QImage resultBox()
{
    QImage img = canvas(469, 349);
    QPainter p(&img);
    antialias(p);
    QRectF r(3, 3, 463, 341);
    card(p, r, 20, Qt::white, QColor(240, 248, 255), QColor(170, 206, 242), 3, QColor(0, 30, 80, 90));
    const QPainterPath band = topBand(p, r, 20, 62, pal::blue, pal::teal);
    p.save();
    // Clipping to the band path keeps the bokeh inside the band's rounded top. The restore removes
    // the clip before the later shapes are drawn.
    p.setClipPath(band);
    softBokeh(p, QRectF(r.left(), r.top(), r.width(), 62), 10, 94, QColor(255, 255, 255, 50), 8, 40);
    p.restore();
    // light area for the title text on the band
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(84, 14, 301, 36), 18, 18);
    // trophy badges on the band
    auto trophy = [&](QPointF c) {
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(c, 20, 20);
        glyph(p, Glyph::Medal, QRectF(c.x() - 13, c.y() - 13, 26, 26), Qt::white, 2);
    };
    // Badges at x 44 and 425 mirror about the card centre, since 44 + 425 = 469.
    trophy(QPointF(44, 34));
    trophy(QPointF(425, 34));
    // soft rows for the score lines
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i % 2 ? QColor(236, 246, 255) : QColor(242, 250, 250));
        // Rows sit at y 82, 126 and 170, each 36 tall with an 8 px gap. Their tint alternates with
        // i % 2.
        p.drawRoundedRect(QRectF(30, 82 + i * 44, 409, 36), 18, 18);
    }
    // bottom area for the two buttons
    p.setBrush(QColor(226, 240, 253));
    p.drawRoundedRect(QRectF(30, 270, 409, 56), 20, 20);
    return img;
}

// Draws a 32 px round close button. Hover gives a red gradient with a white cross; otherwise it is
// light grey with a grey cross. The cross is drawn in r inset by 7, a 14 px square.
QImage closeButton(bool hover)
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    antialias(p);
    QRectF r(2, 2, 28, 28);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hover ? QColor(255, 120, 110) : QColor(250, 250, 252));
    g.setColorAt(1, hover ? QColor(210, 56, 60) : QColor(222, 230, 240));
    p.setPen(QPen(hover ? QColor(190, 40, 50) : QColor(160, 176, 196), 1));
    p.setBrush(g);
    p.drawEllipse(r);
    glyph(p, Glyph::Close, r.adjusted(7, 7, -7, -7), hover ? Qt::white : QColor(90, 104, 124), 2.6);
    return img;
}

// Draws a 64 x 41 strip with no antialiasing, so its edge lines fall on whole pixels. The top
// variant has its highlight on row 0 and a dark line on row 40. The bottom variant has the dark
// line on row 0 and the highlight just under it, on row 1.
QImage bar(bool top)
{
    QImage img = canvas(64, 41);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 41);
    if (top) {
        g.setColorAt(0, QColor(232, 244, 255));
        g.setColorAt(1, QColor(198, 226, 252));
    } else {
        g.setColorAt(0, QColor(214, 234, 252));
        g.setColorAt(1, QColor(184, 214, 246));
    }
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawLine(0, top ? 0 : 1, 64, top ? 0 : 1);
    p.setPen(QColor(150, 190, 232));
    p.drawLine(0, top ? 40 : 0, 64, top ? 40 : 0);
    return img;
}

}  // namespace

// Writes every exercise picture under its file name. Pictures with a key colour go through keyed;
// the full backgrounds, cards and buttons go through image.
void makeExercise(Output &out)
{
    // 3 sets of 9 make 27 files, with the picture index counted from 0. For s = 0 and i = 0 the
    // name is set1_0.png.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 9; ++i)
            out.keyed(QStringLiteral("set%1_%2.png").arg(s + 1).arg(i), setPicture(kSets[s][i]), kWindowFace);
    // 6 sets of 12 make 72 files, named by kSmallSetNumbers rather than by s + 1.
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 12; ++i)
            out.keyed(QStringLiteral("set%1_%2.png").arg(kSmallSetNumbers[s]).arg(i), smallSetPicture(kSmallSets[s][i]),
                      kWindowFace);
    out.image(QStringLiteral("colour_order_bg.jpg"), colourOrderBackground());
    // n runs to 10 inclusive, so eleven files are written and the last one is blank.
    for (int n = 0; n <= 10; ++n)
        out.keyed(QStringLiteral("other_ico_%1.png").arg(n), digit(n), Qt::white);
    out.keyed(QStringLiteral("itembar_0.png"), itemMark(false), kWindowFace);
    out.keyed(QStringLiteral("itembar_1.png"), itemMark(true), kWindowFace);
    out.keyed(QStringLiteral("mark_0.png"), answerMark(true), Qt::white);
    out.keyed(QStringLiteral("mark_1.png"), answerMark(false), Qt::white);
    out.image(QStringLiteral("countdown_bg.jpg"), countdownBackground());
    out.image(QStringLiteral("target_bg.png"), targetNotice());
    out.image(QStringLiteral("question_bg.png"), questionPanel());
    out.image(QStringLiteral("result_bg.jpg"), resultBackground());
    out.image(QStringLiteral("result_box.png"), resultBox());
    out.image(QStringLiteral("exercise_close.png"), closeButton(false));
    out.image(QStringLiteral("exercise_close_hover.png"), closeButton(true));
    out.image(QStringLiteral("bar_top.png"), bar(true));
    out.image(QStringLiteral("bar_bottom.png"), bar(false));
}

}  // namespace art
