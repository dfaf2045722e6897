#include "platform/text.h"

#include <QFontDatabase>
#include <QTextCodec>

namespace platform {

namespace {
QTextCodec *gbk()
{
    static QTextCodec *c = QTextCodec::codecForName("GBK");
    return c;
}

QString firstFamily(std::initializer_list<const char *> wanted)
{
    static const QStringList have = QFontDatabase::families();
    for (const char *w : wanted) {
        const QString name = QString::fromUtf8(w);
        if (have.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QString::fromUtf8(*wanted.begin());
}
} // namespace

QString fromGbk(const QByteArray &bytes) { return gbk() ? gbk()->toUnicode(bytes) : QString::fromLocal8Bit(bytes); }
QByteArray toGbk(const QString &text) { return gbk() ? gbk()->fromUnicode(text) : text.toLocal8Bit(); }

QFont mapFont(const QString &name, int pixelSize)
{
    QString family;
    if (name.contains(QStringLiteral("宋")) || name.contains(QStringLiteral("中宋")))
        family = firstFamily({"Noto Serif CJK SC", "Noto Sans CJK SC"});
    else if (name.contains(QStringLiteral("楷")) || name.contains(QStringLiteral("新魏")))
        family = firstFamily({"AR PL UKai CN", "AR PL KaitiM GB", "Noto Serif CJK SC"});
    else
        family = firstFamily({"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei"});
    QFont f(family);
    f.setPixelSize(std::max(1, pixelSize));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace platform
