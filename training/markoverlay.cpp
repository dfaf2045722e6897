// The right/wrong mark overlay (TForm4).
#include "training/markoverlay.h"

#include <QBitmap>
#include <QLabel>

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      ImageList1(QStringLiteral("mark"))
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(128, 128);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 128, 128);
    Image1->setAlignment(Qt::AlignCenter);
}

void TForm4::showEvent(QShowEvent *e)
{
    // Only the mark itself shows: the window takes the shape of its picture,
    // which needs no compositor.
    const QPixmap p = Image1->pixmap();
    if (!p.isNull() && p.hasAlphaChannel()) {
        QBitmap mask = p.mask();
        QRegion shape(mask);
        shape.translate((width() - p.width()) / 2, (height() - p.height()) / 2);
        setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    } else {
        clearMask();
    }
    QWidget::showEvent(e);
}
