// Reading window: backgrounds of the reading area, the intro card, the quiz card and kind icons.
#include "artkit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

QImage readingBackground()
{
    QImage img = canvas(1920, 1080);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 0, 1080);
    g.setColorAt(0, QColor(236, 245, 255));
    g.setColorAt(0.7, QColor(214, 232, 250));
    g.setColorAt(1, QColor(196, 222, 248));
    p.fillRect(img.rect(), g);
    softBokeh(p, QRectF(0, 0, 1920, 1080), 30, 101, QColor(255, 255, 255, 120), 40, 200);
    // faint paper lines at the sides only, away from the reading box
    p.setPen(QPen(QColor(150, 190, 236, 60), 2));
    for (int y = 120; y < 1000; y += 48) {
        p.drawLine(QPointF(40, y), QPointF(300, y));
        p.drawLine(QPointF(1620, y), QPointF(1880, y));
    }
    return img;
}

QImage introBackground()
{
    QImage img = canvas(1920, 1080);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 0, 1080);
    g.setColorAt(0, QColor(218, 236, 255));
    g.setColorAt(1, QColor(160, 204, 248));
    p.fillRect(img.rect(), g);
    lightRays(p, QPointF(960, -300), 16, 1500, QColor(255, 255, 255, 45), 111);
    softBokeh(p, QRectF(0, 0, 1920, 1080), 40, 112, QColor(255, 255, 255, 100), 20, 150);
    // middle band for the title (50 px above the middle) and the word count (the middle)
    QRectF band(260, 330, 1400, 300);
    card(p, band, 40, QColor(255, 255, 255, 225), QColor(246, 251, 255, 215), QColor(180, 212, 244), 16,
         QColor(20, 80, 150, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::orange);
    p.drawRoundedRect(QRectF(900, 362, 120, 6), 3, 3);
    // book illustration below the band
    glyph(p, Glyph::OpenBook, QRectF(810, 690, 300, 220), alpha(pal::deepBlue, 110), 9);
    glyph(p, Glyph::Eye, QRectF(880, 190, 160, 110), alpha(pal::teal, 130), 8);
    return img;
}

QImage quizCard()
{
    QImage img = canvas(599, 427);
    QPainter p(&img);
    antialias(p);
    QRectF r(3, 3, 593, 419);
    card(p, r, 20, Qt::white, QColor(242, 249, 255), QColor(160, 200, 240), 3, QColor(10, 50, 110, 90));
    const QPainterPath band = topBand(p, r, 20, 52, pal::blue, pal::teal);
    p.save();
    p.setClipPath(band);
    softBokeh(p, QRectF(r.left(), r.top(), r.width(), 52), 10, 121, QColor(255, 255, 255, 50), 8, 40);
    p.restore();
    QRectF ic(20, 12, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(ic);
    glyph(p, Glyph::OpenBook, ic.adjusted(6, 7, -6, -7), Qt::white, 1.8);
    // question strip and option area
    p.setBrush(QColor(236, 246, 255));
    p.drawRoundedRect(QRectF(20, 66, 559, 70), 14, 14);
    p.setBrush(QColor(248, 252, 255));
    p.setPen(QPen(QColor(206, 226, 246), 1));
    p.drawRoundedRect(QRectF(20, 146, 559, 266), 14, 14);
    return img;
}

QImage kindIcon(Glyph g, const QColor &top, const QColor &bottom)
{
    QImage img = canvas(48, 48);
    QPainter p(&img);
    antialias(p);
    QRectF r(3, 3, 42, 42);
    QLinearGradient lg(r.topLeft(), r.bottomRight());
    lg.setColorAt(0, top);
    lg.setColorAt(1, bottom);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(lg);
    p.drawRoundedRect(r, 11, 11);
    glyph(p, g, r.adjusted(10, 10, -10, -10), Qt::white, 2.6);
    return img;
}

}  // namespace

void makeReading(Output &out)
{
    out.image(QStringLiteral("read_bg.jpg"), readingBackground());
    out.image(QStringLiteral("read_intro.jpg"), introBackground());
    out.image(QStringLiteral("read_quiz.png"), quizCard());
    out.keyed(QStringLiteral("kind_1.png"), kindIcon(Glyph::Lines, QColor(90, 178, 250), QColor(40, 116, 220)),
              QColor(240, 245, 252));
    out.keyed(QStringLiteral("kind_2.png"), kindIcon(Glyph::Vertical, QColor(64, 200, 176), QColor(18, 136, 130)),
              QColor(240, 245, 252));
    out.keyed(QStringLiteral("kind_3.png"), kindIcon(Glyph::Page, QColor(255, 178, 92), QColor(236, 112, 44)),
              QColor(240, 245, 252));
}

}  // namespace art
