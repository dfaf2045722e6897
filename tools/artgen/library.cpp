// Library page (tree pictures, tool-bar icons, editor buttons), service dialog and chart legends.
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
    p.fillPath(rounded(QRectF(darkCard.left() + 4, darkCard.top() + 3, darkCard.width() - 8, 30), 12),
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
}

}  // namespace art
