// What the exercise window's files share: the bars' height, its ink, and its fonts, labels and images.
#pragma once
#include "platform/text.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

namespace exercise_detail {

// The bar height in pixels, shared by the window's files.
constexpr int kBarHeight = 41;
inline const QColor kDeepBlue{0x1F, 0x5F, 0xA8};

inline QFont makeFont(const char *face, int px, bool bold = false)
{
    // The face is mapped through platform::mapFont at a pixel size of px, and bold is applied
    // afterwards.
    QFont f = platform::mapFont(QString::fromUtf8(face), px);
    f.setBold(bold);
    return f;
}

inline void setTextColour(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    // Both roles are set, so labels and buttons alike take the colour.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

inline QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QFont &f, const QColor &colour,
                         Qt::Alignment align)
{
    // The label is owned by its parent. Its object name allows it to be found by name.
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(f);
    l->setAlignment(align);
    setTextColour(l, colour);
    return l;
}

inline QLabel *makeImage(QWidget *parent, const char *name, const QRect &geometry, const QPixmap &picture = {})
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    // Scaled contents stretch the picture to the label's geometry. A null picture leaves the label
    // empty.
    l->setScaledContents(true);
    if (!picture.isNull())
        l->setPixmap(picture);
    return l;
}

} // namespace exercise_detail
