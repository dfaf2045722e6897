// The lesson list of the main window: one button with a picture per lesson.
#include "app/categorybuttons.h"

#include "platform/text.h"

#include <QScrollBar>

// Items are styled as rounded buttons on a transparent list. Horizontal scrolling is off and
// vertical scrolling moves by pixels. The list never takes keyboard focus, so the current row
// changes only through the mouse or the methods below.
CategoryButtons::CategoryButtons(QWidget *parent) : QListWidget(parent)
{
    setIconSize(QSize(24, 24));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(platform::mapFont(QStringLiteral("微软雅黑"), 15));
    setSpacing(2);
    setStyleSheet(QStringLiteral(
        "QListWidget { background: transparent; outline: none; }"
        "QListWidget::item { color: #1d4f73; height: 32px; border-radius: 6px;"
        "  background: rgba(255,255,255,150); margin: 1px 4px; }"
        "QListWidget::item:hover { background: rgba(90,170,247,90); }"
        "QListWidget::item:selected { color: white; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
        "  stop:0 #5aaaf7, stop:1 #2f7fd0); }"
        "QScrollBar:vertical { width: 8px; background: transparent; }"
        "QScrollBar::handle:vertical { background: rgba(47,127,208,120); border-radius: 4px; min-height: 30px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
    // itemClicked comes only from the mouse and is passed on as the row index. currentRowChanged
    // passes -1 on when the selection is cleared.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { emit buttonClicked(row(item)); });
    connect(this, &QListWidget::currentRowChanged, this, [this](int r) { emit selectedItemChange(r); });
}

void CategoryButtons::addButton(const QString &caption)
{
    // The list owns the item, which becomes the last row. Its UserRole holds the image index, and
    // -1 means it has no picture yet.
    auto *item = new QListWidgetItem(caption, this);
    item->setData(Qt::UserRole, -1);
}

void CategoryButtons::setImageIndex(int button, int image, const QPixmap &picture)
{
    // An index outside the rows gives no item, so the call then does nothing.
    if (QListWidgetItem *it = item(button)) {
        it->setData(Qt::UserRole, image);
        it->setIcon(QIcon(picture));
    }
}

int CategoryButtons::imageIndex(int button) const
{
    const QListWidgetItem *it = item(button);
    // Returns -1 both for a missing button and for a button that has no picture yet.
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

QString CategoryButtons::caption(int button) const
{
    const QListWidgetItem *it = item(button);
    return it ? it->text() : QString();
}

void CategoryButtons::selectButton(int button) { setCurrentRow(button); }

void CategoryButtons::clearSelectedButton()
{
    // Both steps are needed. Row -1 makes selectedIndex() report -1, and clearSelection removes
    // the highlight from any item still marked selected.
    setCurrentRow(-1);
    clearSelection();
}

void CategoryButtons::clickButton(int button)
{
    if (QListWidgetItem *it = item(button)) {
        // setCurrentItem emits selectedItemChange only when the row really changes. buttonClicked
        // is emitted here by hand, because itemClicked comes only from a real mouse click.
        setCurrentItem(it);
        emit buttonClicked(button);
    }
}

void CategoryButtons::enterEvent(QEnterEvent *e)
{
    // Listeners hear of the entry before the base class handles it.
    emit mouseEntered();
    QListWidget::enterEvent(e);
}
