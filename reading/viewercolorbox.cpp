// The viewer's colour lists: a swatch beside each colour's name.
#include "reading/viewercolorbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
// Only the last item carries true under this role. addColor looks it up to insert new colours
// before it, and onActivated uses it to tell it from a colour.
constexpr int kCustomRole = Qt::UserRole + 1; // the item that opens the colour dialog

QIcon swatch(const QColor &c)
{
    QPixmap pm(18, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(c);
    // With a 1 px pen, a rectangle of 0..17 by 0..11 outlines the whole 18×12 pixmap.
    p.drawRect(0, 0, 17, 11);
    return QIcon(pm);
}
} // namespace

ViewerColorBox::ViewerColorBox(QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(18, 12));
    addColor(QStringLiteral("黑色"), QColor(0, 0, 0));
    addColor(QStringLiteral("栗色"), QColor(128, 0, 0));
    addColor(QStringLiteral("绿色"), QColor(0, 128, 0));
    addColor(QStringLiteral("橄榄色"), QColor(128, 128, 0));
    addColor(QStringLiteral("藏青色"), QColor(0, 0, 128));
    addColor(QStringLiteral("紫色"), QColor(128, 0, 128));
    addColor(QStringLiteral("蓝绿色"), QColor(0, 128, 128));
    addColor(QStringLiteral("灰色"), QColor(128, 128, 128));
    addColor(QStringLiteral("银色"), QColor(192, 192, 192));
    addColor(QStringLiteral("中灰色"), medGray());
    addColor(QStringLiteral("浅灰色"), light3D());
    addColor(QStringLiteral("按钮灰"), btnFace());
    addColor(QStringLiteral("红色"), QColor(255, 0, 0));
    addColor(QStringLiteral("酸橙色"), QColor(0, 255, 0));
    addColor(QStringLiteral("黄色"), QColor(255, 255, 0));
    addColor(QStringLiteral("蓝色"), QColor(0, 0, 255));
    addColor(QStringLiteral("紫红色"), QColor(255, 0, 255));
    addColor(QStringLiteral("浅绿色"), QColor(0, 255, 255));
    addColor(QStringLiteral("白色"), QColor(255, 255, 255));
    addColor(QStringLiteral("美元绿"), QColor(192, 220, 192));
    addColor(QStringLiteral("天蓝色"), QColor(166, 202, 240));
    addColor(QStringLiteral("乳白色"), QColor(255, 251, 240));
    addItem(QStringLiteral("其他颜色…"));
    setItemData(count() - 1, true, kCustomRole);
    // All 22 colours plus the dialog item show without scrolling.
    setMaxVisibleItems(count());
    connect(this, &QComboBox::activated, this, &ViewerColorBox::onActivated);
}

void ViewerColorBox::addColor(const QString &name, const QColor &c)
{
    // New colours go in front of the dialog item so it stays last. While the constructor fills the
    // list the item is not there yet, findData gives -1, and colours are appended. The colour
    // itself is the item's data, which findData and selected read.
    const int custom = findData(true, kCustomRole);
    const int at = custom < 0 ? count() : custom;
    insertItem(at, swatch(c), name, c);
}

QColor ViewerColorBox::selected() const
{
    const QVariant v = currentData();
    // The dialog item has no QColor as data, so while it is current the last chosen colour is
    // returned.
    return v.canConvert<QColor>() ? v.value<QColor>() : m_last;
}

void ViewerColorBox::setSelected(const QColor &c)
{
    // A colour not in the list is added under its #RRGGBB name in capitals and then looked up
    // again.
    int i = findData(c);
    if (i < 0) {
        addColor(c.name().toUpper(), c);
        i = findData(c);
    }
    // The blocker keeps currentIndexChanged from firing; colorChanged is sent only from
    // onActivated.
    const QSignalBlocker block(this);
    setCurrentIndex(i);
    m_last = c;
}

void ViewerColorBox::onActivated(int index)
{
    if (itemData(index, kCustomRole).toBool()) {
        // The dialog opens on the last colour. On cancel the colour is invalid, the list goes back
        // to the last colour, and no signal is sent.
        const QColor c = QColorDialog::getColor(m_last, this, QStringLiteral("选择颜色"));
        setSelected(c.isValid() ? c : m_last);
        if (!c.isValid())
            return;
    } else {
        // For a listed colour, m_last follows the choice, so a later cancelled dialog returns to
        // it.
        m_last = selected();
    }
    emit colorChanged();
}
