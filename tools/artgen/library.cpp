// Picture generator: library page, lesson-text page, service dialog and chart legends.
// Library page (page picture, tree pictures, tool-bar icons, editor buttons), lesson-text page, service dialog
// and chart legends.
#include "artkit.h"

#include <QLinearGradient>
#include <QtMath>

namespace art {

namespace {

const QColor kListFace(240, 247, 255);

QImage folder(int size, bool open)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    antialias(p);
    const qreal s = size / 21.0;
    p.scale(s, s);
    QLinearGradient back(0, 3, 0, 18);
    back.setColorAt(0, QColor(255, 200, 90));
    back.setColorAt(1, QColor(236, 150, 40));
    QPainterPath tab;
    tab.moveTo(1.5, 4.5);
    tab.lineTo(7.5, 4.5);
    tab.lineTo(9.5, 6.5);
    tab.lineTo(19.5, 6.5);
    tab.lineTo(19.5, 17.5);
    tab.lineTo(1.5, 17.5);
    tab.closeSubpath();
    p.setPen(QPen(QColor(190, 110, 20), 1));
    p.setBrush(back);
    p.drawPath(tab);
    if (open) {
        p.setBrush(QColor(255, 255, 255));
        p.setPen(QPen(QColor(170, 180, 196), 0.8));
        p.drawRect(QRectF(4, 5, 12, 9));
        QPainterPath front;
        front.moveTo(3.5, 9.5);
        front.lineTo(20.5, 9.5);
        front.lineTo(18.5, 17.5);
        front.lineTo(1.5, 17.5);
        front.closeSubpath();
        QLinearGradient fg(0, 9, 0, 18);
        fg.setColorAt(0, QColor(255, 222, 130));
        fg.setColorAt(1, QColor(246, 176, 60));
        p.setPen(QPen(QColor(190, 110, 20), 1));
        p.setBrush(fg);
        p.drawPath(front);
    } else {
        QLinearGradient fg(0, 8, 0, 18);
        fg.setColorAt(0, QColor(255, 216, 120));
        fg.setColorAt(1, QColor(246, 170, 50));
        p.setBrush(fg);
        p.drawRoundedRect(QRectF(1.5, 8.5, 18, 9), 1.5, 1.5);
    }
    return img;
}

QImage page(int size, bool lines, bool plus)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    antialias(p);
    const qreal s = size / 21.0;
    p.scale(s, s);
    QPainterPath sheet;
    sheet.moveTo(4.5, 1.5);
    sheet.lineTo(13.5, 1.5);
    sheet.lineTo(17.5, 5.5);
    sheet.lineTo(17.5, 19.5);
    sheet.lineTo(4.5, 19.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 120, 160), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(214, 228, 244));
    QPainterPath fold;
    fold.moveTo(13.5, 1.5);
    fold.lineTo(13.5, 5.5);
    fold.lineTo(17.5, 5.5);
    fold.closeSubpath();
    p.drawPath(fold);
    if (lines) {
        p.setPen(QPen(pal::blue, 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(7, 8.5 + i * 2.8), QPointF(i == 3 ? 12 : 15, 8.5 + i * 2.8));
    }
    if (plus) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(pal::green);
        p.drawEllipse(QPointF(15.5, 15.5), 5, 5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 13), QPointF(15.5, 18));
        p.drawLine(QPointF(13, 15.5), QPointF(18, 15.5));
    }
    return img;
}

QImage listIcon(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    antialias(p);
    const qreal s = size / 21.0;
    p.scale(s, s);
    // a small stack of books
    const QColor cols[3] = {pal::teal, pal::blue, pal::orange};
    for (int i = 0; i < 3; ++i) {
        QRectF r(2.5 + (i == 1 ? 1.5 : 0), 13.5 - i * 5, 16 - (i == 1 ? 2 : 0), 4.5);
        p.setPen(QPen(cols[i].darker(130), 0.8));
        p.setBrush(cols[i]);
        p.drawRoundedRect(r, 1, 1);
        p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
        p.drawLine(QPointF(r.left() + 2, r.center().y()), QPointF(r.right() - 3, r.center().y()));
    }
    return img;
}

// Tool-bar icons of the library (24 x 24, same list as the lesson pictures).
QImage toolIcon(int kind)
{
    QImage img = canvas(24, 24);
    QPainter p(&img);
    antialias(p);
    switch (kind) {
    case 0: {  // delete: a bin
        p.setPen(QPen(QColor(180, 50, 56), 1.2));
        QLinearGradient g(0, 6, 0, 22);
        g.setColorAt(0, QColor(255, 120, 110));
        g.setColorAt(1, QColor(214, 60, 64));
        p.setBrush(g);
        QPainterPath bin;
        bin.moveTo(5.5, 7.5);
        bin.lineTo(18.5, 7.5);
        bin.lineTo(17, 21.5);
        bin.lineTo(7, 21.5);
        bin.closeSubpath();
        p.drawPath(bin);
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 3), 1.2, 1.2);
        p.drawRect(QRectF(9.5, 2.5, 5, 2));
        p.setPen(QPen(QColor(255, 255, 255, 210), 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(9 + i * 3, 10.5), QPointF(9 + i * 3, 19));
        break;
    }
    case 1: {  // rename: a pencil over a line
        p.setPen(QPen(pal::grey, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        p.translate(12, 11);
        p.rotate(45);
        p.setPen(QPen(QColor(170, 100, 20), 1));
        p.setBrush(QColor(255, 196, 70));
        p.drawRect(QRectF(-2.8, -9, 5.6, 13));
        p.setBrush(QColor(240, 120, 130));
        p.drawRect(QRectF(-2.8, -11.5, 5.6, 2.5));
        QPainterPath tip;
        tip.moveTo(-2.8, 4);
        tip.lineTo(2.8, 4);
        tip.lineTo(0, 9);
        tip.closeSubpath();
        p.setBrush(QColor(250, 230, 190));
        p.drawPath(tip);
        break;
    }
    case 2: {  // new item: folder with a plus
        p.drawImage(QRectF(0, 0, 24, 24), folder(24, false));
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(pal::green);
        p.drawEllipse(QPointF(18, 17.5), 5.5, 5.5);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 14.5), QPointF(18, 20.5));
        p.drawLine(QPointF(15, 17.5), QPointF(21, 17.5));
        break;
    }
    case 3:    // export: box with an arrow out
    case 6: {  // import: box with an arrow in
        p.setPen(QPen(pal::deepBlue, 1.2));
        QLinearGradient g(0, 10, 0, 22);
        g.setColorAt(0, QColor(140, 196, 250));
        g.setColorAt(1, QColor(70, 140, 226));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(3.5, 11.5, 17, 10), 2, 2);
        p.setPen(QPen(kind == 3 ? pal::orangeDeep : pal::green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (kind == 3) {
            p.drawLine(QPointF(12, 14), QPointF(12, 2.5));
            p.drawLine(QPointF(12, 2.5), QPointF(8, 6.5));
            p.drawLine(QPointF(12, 2.5), QPointF(16, 6.5));
        } else {
            p.drawLine(QPointF(12, 2), QPointF(12, 14));
            p.drawLine(QPointF(12, 14), QPointF(8, 10));
            p.drawLine(QPointF(12, 14), QPointF(16, 10));
        }
        break;
    }
    case 7:  // new article
        p.drawImage(QRectF(0, 0, 24, 24), page(24, true, true));
        break;
    }
    return img;
}

QImage wideButton(int w, int h, const QString &caption, Glyph g, const QColor &a, const QColor &b)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    antialias(p);
    QRectF r(2, 2, w - 4, h - 5);
    QPainterPath path = rounded(r, r.height() / 2);
    dropShadow(p, path, 2, {0, 1.5}, QColor(0, 30, 70, 80));
    QLinearGradient lg(r.topLeft(), r.bottomLeft());
    lg.setColorAt(0, a);
    lg.setColorAt(1, b);
    p.fillPath(path, lg);
    p.fillPath(rounded(QRectF(r.left() + 4, r.top() + 2, r.width() - 8, r.height() * 0.42), 6), QColor(255, 255, 255, 60));
    const qreal gs = r.height() * 0.5;
    glyph(p, g, QRectF(r.left() + 12, r.center().y() - gs / 2, gs, gs), Qt::white, 1.8);
    text(p, QRectF(r.left() + 14 + gs, r.top(), r.width() - 20 - gs, r.height()), caption, sans(14, QFont::Bold), Qt::white);
    return img;
}

QImage serviceBackground()
{
    QImage img = canvas(1920, 1080);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor(30, 80, 150));
    g.setColorAt(1, QColor(24, 120, 140));
    p.fillRect(img.rect(), g);
    softBokeh(p, QRectF(0, 0, 1920, 1080), 40, 131, QColor(255, 255, 255, 40), 30, 180);
    return img;
}

QImage servicePanel()
{
    QImage img = canvas(426, 408);
    QPainter p(&img);
    antialias(p);
    QRectF r(3, 3, 420, 400);
    QPainterPath body = rounded(r, 18);
    dropShadow(p, body, 3, {0, 2}, QColor(0, 20, 60, 120));
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, Qt::white);
    bg.setColorAt(1, QColor(232, 243, 254));
    p.fillPath(body, bg);
    // header line under the title (titles at top 39-43)
    p.setPen(QPen(QColor(206, 226, 246), 1));
    p.drawLine(QPointF(22, 80), QPointF(404, 80));
    // dark card for the prompt and the white edition buttons (56,141 335x80; prompt at 106,115)
    QRectF darkCard(30, 100, 366, 132);
    card(p, darkCard, 16, QColor(44, 120, 210), QColor(22, 90, 170), Qt::transparent, 4, QColor(0, 40, 100, 70));
    // a thin sheen along the card's top edge, above the prompt: the white prompt stands on the plain blue
    p.fillPath(rounded(QRectF(darkCard.left() + 6, darkCard.top() + 3, darkCard.width() - 12, 8), 4),
               QColor(255, 255, 255, 30));
    // slot of the progress bar (19,355 388x17)
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 230, 248));
    p.drawRoundedRect(QRectF(15, 351, 396, 25), 12.5, 12.5);
    return img;
}

QImage serviceHeader()
{
    QImage img = canvas(137, 42);
    QPainter p(&img);
    antialias(p);
    QRectF ic(2, 3, 36, 36);
    QLinearGradient g(ic.topLeft(), ic.bottomRight());
    g.setColorAt(0, pal::blue);
    g.setColorAt(1, pal::teal);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(ic, 10, 10);
    glyph(p, Glyph::Eye, ic.adjusted(7, 9, -7, -9), Qt::white, 2);
    text(p, QRectF(44, 0, 93, 26), QStringLiteral("Lumvex"), sans(20, QFont::Bold), pal::deepBlue,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(45, 24, 92, 16), QStringLiteral("快速阅读 · 服务"), sans(11), pal::teal, Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

QImage serviceButton()
{
    QImage img = canvas(166, 29);
    QPainter p(&img);
    antialias(p);
    QRectF r(1, 1, 164, 27);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 176, 84));
    g.setColorAt(1, pal::orangeDeep);
    p.setPen(QPen(QColor(214, 96, 30), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 13.5, 13.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(5, 3, 156, 10), 5, 5);
    // download arrow at the right end (the caption stands on the left)
    QRectF ab(134, 4, 21, 21);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(ab);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(144.5, 8), QPointF(144.5, 19));
    p.drawLine(QPointF(144.5, 19), QPointF(140.5, 15));
    p.drawLine(QPointF(144.5, 19), QPointF(148.5, 15));
    return img;
}

QImage serviceClose()
{
    QImage img = canvas(20, 24);
    QPainter p(&img);
    antialias(p);
    QRectF r(1, 3, 18, 18);
    p.setPen(QPen(QColor(170, 186, 206), 1));
    p.setBrush(QColor(244, 248, 252));
    p.drawEllipse(r);
    glyph(p, Glyph::Close, r.adjusted(4.5, 4.5, -4.5, -4.5), QColor(100, 114, 134), 2);
    return img;
}

QImage legend(const QColor &c)
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    antialias(p);
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return img;
}

// Light page gradient shared by the two material pages.
QImage materialBase(const QColor &top, const QColor &bottom, quint32 seed)
{
    QImage img = canvas(864, 405);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 0, 405);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    softBokeh(p, QRectF(0, 0, 864, 405), 14, seed, QColor(255, 255, 255, 90), 20, 90);
    return img;
}

// A row of standing books on a shelf board, from left to right within the given width.
void bookRow(QPainter &p, QPointF base, qreal width, qreal maxHeight, quint32 seed, int alphaValue)
{
    const QColor spines[] = {QColor(76, 160, 250), QColor(58, 200, 170), QColor(255, 178, 92), QColor(110, 150, 250),
                             QColor(92, 206, 210), QColor(170, 140, 240), QColor(250, 128, 120), QColor(64, 190, 140)};
    Rng rng(seed);
    p.save();
    qreal x = base.x();
    const qreal end = base.x() + width;
    while (x < end - 10) {
        const qreal w = std::min(rng.range(9, 17), end - x);
        const qreal h = maxHeight * rng.range(0.62, 1.0);
        const QColor c = spines[rng.below(8)];
        const bool lean = rng.below(9) == 0 && x + w + 14 < end;
        QRectF r(x, base.y() - h, w, h);
        p.save();
        if (lean) {
            p.translate(r.bottomLeft());
            p.rotate(14);
            p.translate(-r.bottomLeft());
        }
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, alpha(c.lighter(115), alphaValue));
        g.setColorAt(1, alpha(c.darker(115), alphaValue));
        p.setPen(QPen(alpha(c.darker(140), alphaValue), 0.8));
        p.setBrush(g);
        p.drawRoundedRect(r, 1.5, 1.5);
        // two bands on the spine
        p.setPen(QPen(alpha(Qt::white, alphaValue * 2 / 3), 1.2));
        p.drawLine(QPointF(r.left() + 2, r.top() + h * 0.18), QPointF(r.right() - 2, r.top() + h * 0.18));
        p.drawLine(QPointF(r.left() + 2, r.bottom() - h * 0.16), QPointF(r.right() - 2, r.bottom() - h * 0.16));
        p.restore();
        x += w + (lean ? 12 : rng.range(0.5, 2.0));
    }
    // the shelf board
    QRectF board(base.x() - 6, base.y(), width + 12, 6);
    QLinearGradient bg(board.topLeft(), board.bottomLeft());
    bg.setColorAt(0, alpha(QColor(200, 160, 110), alphaValue));
    bg.setColorAt(1, alpha(QColor(160, 120, 80), alphaValue));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(board, 2, 2);
    p.restore();
}

// Library page: the category tree in a left well (10,8 276x389) with its tool strip, the article editor in a
// right well (296,8 558x389); a small shelf of books at the foot of the tree.
QImage pageLibrary()
{
    QImage img = materialBase(QColor(236, 246, 255), QColor(192, 220, 250), 81);
    QPainter p(&img);
    antialias(p);
    const QRectF left(10, 8, 276, 389);
    card(p, left, 8, Qt::white, QColor(248, 252, 255), QColor(169, 201, 230), 5,
         QColor(20, 80, 150, 50));
    // tool strip above the tree (ToolBar3 at 8,4 260x60 in the well)
    QRectF strip(left.left() + 4, left.top() + 4, left.width() - 8, 62);
    QLinearGradient sg(strip.topLeft(), strip.bottomLeft());
    sg.setColorAt(0, QColor(236, 246, 255));
    sg.setColorAt(1, QColor(222, 238, 252));
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawRoundedRect(strip, 6, 6);
    // a small shelf of books in the empty foot of the tree
    bookRow(p, QPointF(left.left() + 150, left.bottom() - 14), 112, 54, 97, 255);

    const QRectF right(296, 8, 558, 389);
    card(p, right, 8, Qt::white, QColor(248, 252, 255), QColor(169, 201, 230), 5,
         QColor(20, 80, 150, 50));
    // header band behind the title line and the category/count line
    QRectF head(right.left() + 4, right.top() + 4, right.width() - 8, 72);
    QLinearGradient hg(head.topLeft(), head.bottomLeft());
    hg.setColorAt(0, QColor(236, 246, 255));
    hg.setColorAt(1, QColor(244, 250, 255));
    p.setBrush(hg);
    p.drawRoundedRect(head, 6, 6);
    // orange tab at the left of the title
    p.setBrush(pal::orange);
    p.drawRoundedRect(QRectF(right.left() + 4, right.top() + 16, 4, 24), 2, 2);
    return img;
}

// A sheet of ruled paper with a folded corner.
void paperSheet(QPainter &p, const QRectF &r, qreal angle, int alphaValue)
{
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    QRectF s(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    const qreal fold = std::min(r.width(), r.height()) * 0.22;
    QPainterPath sheet;
    sheet.moveTo(s.topLeft());
    sheet.lineTo(s.right() - fold, s.top());
    sheet.lineTo(s.right(), s.top() + fold);
    sheet.lineTo(s.bottomRight());
    sheet.lineTo(s.bottomLeft());
    sheet.closeSubpath();
    dropShadow(p, sheet, 3, {0, 2}, QColor(20, 60, 110, alphaValue / 4));
    p.fillPath(sheet, QColor(255, 255, 255, alphaValue));
    p.setPen(QPen(QColor(150, 186, 226, alphaValue), 1));
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(s.right() - fold, s.top());
    corner.lineTo(s.right() - fold, s.top() + fold);
    corner.lineTo(s.right(), s.top() + fold);
    corner.closeSubpath();
    p.fillPath(corner, QColor(214, 232, 250, alphaValue));
    p.drawPath(corner);
    p.setPen(QPen(QColor(120, 170, 225, alphaValue * 3 / 4), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (qreal y = s.top() + fold + 8; y < s.bottom() - 6; y += 8)
        p.drawLine(QPointF(s.left() + 6, y), QPointF(s.right() - 6 - (y < s.top() + fold + 10 ? fold / 2 : 0), y));
    p.restore();
}

// Lesson-text page: a well for the text list (DBGrid1 at 8,8 418x173), a column for its two buttons, the import
// card on the right (label, lesson box and button on a band, the log below), and a wide well for the question
// list (DBGrid2 at 8,196 848x205), on ruled paper.
QImage pageImport()
{
    QImage img = materialBase(QColor(246, 250, 255), QColor(210, 230, 250), 82);
    QPainter p(&img);
    antialias(p);
    // ruled-paper lines
    p.setPen(QPen(QColor(140, 186, 236, 70), 1));
    for (int y = 14; y < 405; y += 22)
        p.drawLine(QPointF(0, y + 0.5), QPointF(864, y + 0.5));

    auto well = [&](const QRectF &r) {
        card(p, r, 7, Qt::white, QColor(248, 252, 255), QColor(169, 201, 230), 4,
             QColor(20, 80, 150, 45));
    };
    well(QRectF(5, 5, 424, 179));
    well(QRectF(5, 193, 854, 210));
    // import card: a band for lbl4, cbb1 and Button18, the log below
    const QRectF imp(502, 2, 356, 182);
    well(imp);
    QRectF band(imp.left() + 3, imp.top() + 3, imp.width() - 6, 26);
    QLinearGradient bg(band.topLeft(), band.bottomLeft());
    bg.setColorAt(0, QColor(230, 244, 255));
    bg.setColorAt(1, QColor(214, 234, 252));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(band, 5, 5);
    // button column between the list and the import card (Button19 at y 43, Button20 at y 123)
    QRectF col(432, 36, 68, 120);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(col, 10, 10);
    paperSheet(p, QRectF(451, 76, 30, 38), -6, 230);
    // a few sheets flying toward the question list, in the gap at the right of the column
    paperSheet(p, QRectF(470, 160, 14, 18), 12, 150);
    return img;
}

}  // namespace

void makeLibraryAndService(Output &out)
{
    out.keyed(QStringLiteral("tree_0.png"), folder(21, false), kListFace);
    out.keyed(QStringLiteral("tree_1.png"), folder(21, true), kListFace);
    out.keyed(QStringLiteral("tree_2.png"), page(21, true, false), kListFace);
    out.keyed(QStringLiteral("tree_3.png"), listIcon(21), kListFace);
    for (int k : {0, 1, 2, 3, 6, 7})
        out.keyed(QStringLiteral("lessons_%1.png").arg(k), toolIcon(k), kListFace);
    out.image(QStringLiteral("edit_save.png"),
              wideButton(96, 32, QStringLiteral("保存"), Glyph::Flag, QColor(64, 200, 176), QColor(18, 136, 130)));
    out.image(QStringLiteral("edit_read.png"),
              wideButton(120, 32, QStringLiteral("在线阅读"), Glyph::OpenBook, QColor(76, 168, 246), QColor(30, 104, 200)));
    out.image(QStringLiteral("edit_follow.png"),
              wideButton(120, 32, QStringLiteral("跟式阅读"), Glyph::Lines, QColor(255, 176, 84), pal::orangeDeep));
    out.image(QStringLiteral("service_bg.jpg"), serviceBackground());
    out.image(QStringLiteral("service_panel.png"), servicePanel());
    out.image(QStringLiteral("service_header.png"), serviceHeader());
    out.keyed(QStringLiteral("service_btn_0.png"), serviceButton(), Qt::white);
    out.image(QStringLiteral("service_close.png"), serviceClose());
    out.image(QStringLiteral("legend_0.png"), legend(QColor(255, 0, 255)));
    out.image(QStringLiteral("legend_1.png"), legend(QColor(0, 0, 255)));
    out.image(QStringLiteral("legend_2.png"), legend(QColor(0, 128, 0)));
    out.image(QStringLiteral("page_library.png"), pageLibrary());
    out.image(QStringLiteral("page_import.png"), pageImport());
}

}  // namespace art
