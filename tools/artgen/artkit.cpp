// Picture generator: the palette and drawing helpers and the output of pictures.
#include "artkit.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>
#include <algorithm>
#include <cstdio>

namespace art {

Output::Output(const QString &resourcesRoot) : m_root(resourcesRoot)
{
    QDir(m_root).mkpath(QStringLiteral("images"));
    QDir(m_root).mkpath(QStringLiteral("pic"));
    QDir(m_root).mkpath(QStringLiteral("manifest"));
}

namespace {
int g_scale = 1;
}  // namespace

int scale() { return g_scale; }

void setScale(int s) { g_scale = s; }

QString scaledName(const QString &name)
{
    if (g_scale == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@%1x").arg(g_scale) + name.mid(dot);
}

void Output::save(const QString &rel, const QImage &img, bool key, int quality)
{
    // A 2x variant is exactly twice its 1x picture, which is drawn first.
    if (g_scale == 1) {
        m_sizes.insert(rel, img.size());
    } else if (!m_sizes.contains(rel) || img.size() != m_sizes.value(rel) * g_scale) {
        std::fprintf(stderr, "artgen: %s at %dx is not %d times its 1x picture\n", qPrintable(rel), g_scale, g_scale);
        std::exit(1);
    }
    const QString file = scaledName(rel);
    const QString path = m_root + QLatin1Char('/') + file;
    bool ok;
    if (rel.endsWith(QLatin1String(".jpg")))
        ok = (img.format() == QImage::Format_Grayscale8 ? img : img.convertToFormat(QImage::Format_RGB32))
                 .save(path, "JPG", quality);
    else
        ok = img.save(path, "PNG");
    if (!ok) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    m_lines << QStringLiteral("%1 %2 %3%4").arg(file).arg(img.width()).arg(img.height())
                   .arg(key ? QStringLiteral(" key") : QString());
}

void Output::image(const QString &name, const QImage &img) { save(QStringLiteral("images/") + name, img, false); }

void Output::keyed(const QString &name, const QImage &argb, const QColor &matte)
{
    save(QStringLiteral("images/") + name, flattenOnKey(argb, matte), true);
}

void Output::pic(const QString &name, const QImage &img, int quality)
{
    save(QStringLiteral("pic/") + name, img, false, quality);
}

bool Output::writeManifest() const
{
    QStringList lines = m_lines;
    lines.sort();
    QFile f(m_root + QStringLiteral("/manifest/images.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream ts(&f);
    ts << "# Pictures made by tools/artgen: <path under resources> <width> <height> [key]\n";
    for (const QString &l : lines)
        ts << l << '\n';
    return true;
}

QImage canvas(int w, int h, const QColor &fill)
{
    QImage img(w * g_scale, h * g_scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(g_scale);
    img.fill(fill);
    return img;
}

void antialias(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage flattenOnKey(const QImage &argb, const QColor &matte, const QColor &key)
{
    QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(src.devicePixelRatio());
    const QRgb k = key.rgb();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *d = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(s[x]);
            if (a < 128) {
                d[x] = k;
                continue;
            }
            const qreal t = a / 255.0;
            int r = qRound(qRed(s[x]) * t + matte.red() * (1 - t));
            int g = qRound(qGreen(s[x]) * t + matte.green() * (1 - t));
            int b = qRound(qBlue(s[x]) * t + matte.blue() * (1 - t));
            QRgb v = qRgb(r, g, b);
            if (v == k)  // never let the drawing hit the key colour
                v = qRgb(r, g, b - 1);
            d[x] = v;
        }
    }
    out.setPixel(0, 0, k);
    return out;
}

QFont sans(qreal px, int weight)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(qRound(px));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont serif(qreal px, int weight)
{
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPixelSize(qRound(px));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor alpha(const QColor &c, int a)
{
    QColor r = c;
    r.setAlpha(a);
    return r;
}

static void boxPass(QImage &img, int r, bool horizontal)
{
    const int w = img.width(), h = img.height();
    const int outer = horizontal ? h : w, inner = horizontal ? w : h;
    std::vector<int> acc(4);
    std::vector<QRgb> line(inner);
    for (int o = 0; o < outer; ++o) {
        auto px = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(img.scanLine(o))[i]
                              : reinterpret_cast<QRgb *>(img.scanLine(i))[o];
        };
        for (int i = 0; i < inner; ++i)
            line[i] = px(i);
        int sa = 0, sr = 0, sg = 0, sb = 0;
        const int win = 2 * r + 1;
        for (int i = -r; i <= r; ++i) {
            QRgb v = line[std::clamp(i, 0, inner - 1)];
            sa += qAlpha(v); sr += qRed(v); sg += qGreen(v); sb += qBlue(v);
        }
        for (int i = 0; i < inner; ++i) {
            px(i) = qRgba(sr / win, sg / win, sb / win, sa / win);
            QRgb add = line[std::clamp(i + r + 1, 0, inner - 1)];
            QRgb sub = line[std::clamp(i - r, 0, inner - 1)];
            sa += qAlpha(add) - qAlpha(sub); sr += qRed(add) - qRed(sub);
            sg += qGreen(add) - qGreen(sub); sb += qBlue(add) - qBlue(sub);
        }
    }
}

QImage blurred(const QImage &src, int radius)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return img;
    const int r = std::max(1, radius / 2) * qRound(img.devicePixelRatio());
    for (int i = 0; i < 3; ++i) {
        boxPass(img, r, true);
        boxPass(img, r, false);
    }
    return img;
}

void dropShadow(QPainter &p, const QPainterPath &shape, qreal blur, QPointF offset, const QColor &color)
{
    const int pad = int(blur * 2 + 4);
    QRectF br = shape.boundingRect().adjusted(-pad, -pad, pad, pad).translated(offset);
    const qreal dpr = p.device()->devicePixelRatio();
    QImage layer((br.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        antialias(lp);
        lp.translate(-br.topLeft() + offset);
        lp.fillPath(shape, color);
    }
    p.drawImage(br.topLeft(), blurred(layer, int(blur)));
}

QPainterPath rounded(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath topBand(QPainter &p, const QRectF &r, qreal radius, qreal height, const QColor &left,
                     const QColor &right)
{
    QPainterPath band;
    band.addRect(QRectF(r.left(), r.top(), r.width(), height));
    band = band.intersected(rounded(r, radius));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    p.fillPath(band, g);
    return band;
}

void card(QPainter &p, const QRectF &r, qreal radius, const QColor &top, const QColor &bottom,
          const QColor &border, qreal shadowBlur, const QColor &shadowColor)
{
    QPainterPath path = rounded(r, radius);
    if (shadowBlur > 0)
        dropShadow(p, path, shadowBlur, QPointF(0, shadowBlur / 3), shadowColor);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    if (border.alpha() > 0) {
        p.setPen(QPen(border, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rounded(r.adjusted(0.6, 0.6, -0.6, -0.6), radius));
    }
}

void text(QPainter &p, const QRectF &r, const QString &s, const QFont &f, const QColor &c, int flags)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, s);
}

void textShadowed(QPainter &p, const QRectF &r, const QString &s, const QFont &f, const QColor &c,
                  const QColor &shadow, int blur, QPointF off, int flags)
{
    const int pad = blur * 2 + 4;
    QRectF br = r.adjusted(-pad, -pad, pad, pad);
    const qreal dpr = p.device()->devicePixelRatio();
    QImage layer((br.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        antialias(lp);
        lp.translate(-br.topLeft() + off);
        text(lp, r, s, f, shadow, flags);
    }
    p.drawImage(br.topLeft(), blurred(layer, blur));
    text(p, r, s, f, c, flags);
}

void textOutlined(QPainter &p, const QRectF &r, const QString &s, const QFont &f, const QColor &fill,
                  const QColor &outline, qreal width, int flags)
{
    QFontMetricsF fm(f);
    QRectF tb = fm.boundingRect(r, flags, s);
    QPainterPath path;
    path.addText(tb.left(), tb.top() + fm.ascent(), f, s);
    p.save();
    p.setPen(QPen(outline, width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.fillPath(path, fill);
    p.restore();
}

QImage emoji(const QString &s, int size)
{
    // Noto Color Emoji carries bitmaps of 136 px cells; draw large, then scale to fit.
    QFont f(QStringLiteral("Noto Color Emoji"));
    f.setPixelSize(109);
    QImage big(200, 200, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        antialias(p);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 200, 200), Qt::AlignCenter, s);
    }
    // Crop to the drawn pixels.
    int x0 = big.width(), y0 = big.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (qAlpha(big.pixel(x, y)) > 8) {
                x0 = std::min(x0, x); y0 = std::min(y0, y);
                x1 = std::max(x1, x); y1 = std::max(y1, y);
            }
    const int px = size * g_scale;
    QImage out(px, px, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (x1 < 0) {
        std::fprintf(stderr, "artgen: emoji %s did not render (fonts-noto-color-emoji installed?)\n",
                     qPrintable(s));
        std::exit(1);
    }
    QImage crop = big.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1)
                      .scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    {
        QPainter p(&out);
        p.drawImage((px - crop.width()) / 2, (px - crop.height()) / 2, crop);
    }
    out.setDevicePixelRatio(g_scale);
    return out;
}

QImage withRim(const QImage &img, int width, const QColor &color)
{
    QImage a = img.convertToFormat(QImage::Format_ARGB32);
    width *= qRound(img.devicePixelRatio());
    QImage rim(a.size(), QImage::Format_ARGB32);
    rim.setDevicePixelRatio(img.devicePixelRatio());
    rim.fill(Qt::transparent);
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int best = 0;
            for (int dy = -width; dy <= width && best < 255; ++dy)
                for (int dx = -width; dx <= width; ++dx) {
                    if (dx * dx + dy * dy > width * width)
                        continue;
                    int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                        continue;
                    best = std::max(best, qAlpha(a.pixel(xx, yy)));
                }
            if (best)
                rim.setPixel(x, y, qRgba(color.red(), color.green(), color.blue(), best));
        }
    QImage out = rim.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.drawImage(0, 0, img);
    return out;
}

void softBokeh(QPainter &p, const QRectF &area, int count, quint32 seed, const QColor &c, qreal minR, qreal maxR)
{
    Rng rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QPointF ctr(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        qreal r = rng.range(minR, maxR);
        QRadialGradient g(ctr, r);
        QColor inner = alpha(c, int(c.alpha() * rng.range(0.35, 1.0)));
        g.setColorAt(0, inner);
        g.setColorAt(0.7, alpha(inner, inner.alpha() / 2));
        g.setColorAt(1, alpha(c, 0));
        p.setBrush(g);
        p.drawEllipse(ctr, r, r);
    }
    p.restore();
}

void lightRays(QPainter &p, QPointF origin, int rays, qreal length, const QColor &c, quint32 seed)
{
    Rng rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < rays; ++i) {
        qreal a = rng.range(10, 80) * M_PI / 180.0;
        qreal w = rng.range(2, 6) * M_PI / 180.0;
        QPainterPath path;
        path.moveTo(origin);
        path.lineTo(origin + QPointF(std::cos(a - w) * length, std::sin(a - w) * length));
        path.lineTo(origin + QPointF(std::cos(a + w) * length, std::sin(a + w) * length));
        path.closeSubpath();
        QRadialGradient g(origin, length);
        g.setColorAt(0, c);
        g.setColorAt(1, alpha(c, 0));
        p.setBrush(g);
        p.drawPath(path);
    }
    p.restore();
}

}  // namespace art
