// What the viewer's files share: its colours and sizes, the makers of its controls, the sheet under a column.
#pragma once
#include "platform/text.h"
#include "reading/viewercolorbox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace viewer_detail {

// Used as the end colour of the follow side bar's gradient, beside a fixed start colour.
inline const QColor kHotLight(0, 102, 204); // the side bars
inline const QColor kSilver(192, 192, 192);
// arrangeFollowBar gives the side bar this width and the bottom button bar this height. The
// reading area gets the rest of the window, clamped at zero.
constexpr int kSideWidth = 201;
constexpr int kBarHeight = 41;

// All the viewer's captions go through platform::mapFont with this family: 14 px by default, 15 px
// for buttons and section headers, 14 px for labels and lists.
inline QFont uiFont(int px = 14) { return platform::mapFont(QStringLiteral("微软雅黑"), px); }

// Sets the object name from a Latin-1 literal and hands back the same pointer, so a new expression
// can be wrapped and kept in one step; the names match the form's member names.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QWidget *makePanel(QWidget *parent, const char *name, const QString &style = {})
{
    auto *w = named(new QWidget(parent), name);
    // Only a panel given a style gets WA_StyledBackground; a plain QWidget does not paint a style
    // sheet background without it.
    if (!style.isEmpty()) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(style);
    }
    return w;
}

inline QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, bool light = false)
{
    auto *b = named(new QPushButton(caption, parent), name);
    // Buttons never take keyboard focus, and the lists and section headers are set up the same
    // way.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(uiFont(15));
    b->setMinimumSize(96, 30);
    // The light look (white with a blue outline) is used for the font button; every other button
    // gets the blue gradient.
    if (light)
        b->setStyleSheet(QStringLiteral(
            "QPushButton{color:#1F4E86;background:white;border:1px solid #8FB3DA;border-radius:6px;padding:3px 12px;}"
            "QPushButton:hover{background:#EAF3FC;}QPushButton:pressed{background:#D3E5F7;}"));
    else
        b->setStyleSheet(QStringLiteral(
            "QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2F8FD8,stop:1 #1F5FA8);"
            "border:1px solid #174B86;border-radius:6px;padding:3px 14px;}"
            "QPushButton:hover{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #46A6EC,stop:1 #2A72BF);}"
            "QPushButton:pressed{background:#1A4F8C;}"));
    return b;
}

inline QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = named(new QLabel(caption, parent), name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(uiFont(14));
    l->setStyleSheet(QStringLiteral("color:white;"));
    return l;
}

inline const QString kComboStyle = QStringLiteral(
    "QComboBox{background:white;color:#1B2B3C;border:1px solid #0A4C8F;border-radius:4px;padding:2px 6px;"
    "min-height:24px;}"
    "QComboBox QAbstractItemView{background:white;color:#1B2B3C;selection-background-color:#CFE3F8;"
    "selection-color:#0B2F57;}");

// Serves both QComboBox and ViewerColorBox. Items are added only when some are given, so a colour
// box keeps the colour list its constructor builds.
template <typename Box> Box *makeCombo(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *c = named(new Box(parent), name);
    c->setFont(uiFont(14));
    c->setFocusPolicy(Qt::NoFocus);
    c->setStyleSheet(kComboStyle);
    if (!items.isEmpty())
        c->addItems(items);
    return c;
}

// A section of a side bar: a header that folds its controls away, as the
// category panels of the form do.
inline QWidget *makeSection(QWidget *parent, const char *name, const QString &caption, QVBoxLayout *&body)
{
    auto *section = named(new QWidget(parent), name);
    auto *v = new QVBoxLayout(section);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QToolButton(section);
    head->setText(caption);
    head->setCheckable(true);
    // Sections start open. Toggling the header shows or hides the content widget and turns the
    // arrow right when closed.
    head->setChecked(true);
    head->setArrowType(Qt::DownArrow);
    head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    head->setFixedHeight(32);
    head->setFocusPolicy(Qt::NoFocus);
    head->setFont(uiFont(15));
    head->setStyleSheet(QStringLiteral(
        "QToolButton{color:white;font-weight:bold;text-align:left;padding-left:8px;border:none;"
        "border-top:1px solid #3D8FE0;border-bottom:1px solid #00408A;"
        "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #1F78D6,stop:1 #0057B3);}"));
    auto *content = new QWidget(section);
    body = new QVBoxLayout(content);
    body->setContentsMargins(14, 10, 14, 14);
    body->setSpacing(4);
    v->addWidget(head);
    v->addWidget(content);
    // The content widget is the connection's context, so the connection goes away with it.
    QObject::connect(head, &QToolButton::toggled, content, [head, content](bool open) {
        content->setVisible(open);
        head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return section;
}

inline void addRow(QVBoxLayout *body, QWidget *label, QWidget *control)
{
    // Every row but the first in a body gets 8 px of space above its label.
    if (body->count() > 0)
        body->addSpacing(8);
    body->addWidget(label);
    body->addWidget(control);
}

inline QStringList speedItems()
{
    QStringList items;
    // From 600 to 8000 in steps of 200 gives 38 items; the three larger speeds make 41. Index 0 is
    // 600, and SpeedOfItem reads the number back from the item text.
    for (int s = 600; s <= 8000; s += 200)
        items << QStringLiteral("%1字/分钟").arg(s);
    for (int s : {8500, 9000, 10000})
        items << QStringLiteral("%1字/分钟").arg(s);
    return items;
}

// ComboBox12Change relies on this order: index 0, 1 and 2 each pick a fixed ink and background
// pair.
inline const QStringList kSchemes = {QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")};

// The sheet a column of text lies on: the background colour of the page, with
// a thin edge and a soft shadow.
class Sheet : public QWidget {
public:
    using QWidget::QWidget;
    // The fill colour of the sheet. It defaults to the platform button face until the page colours
    // are applied.
    QColor color = ViewerColorBox::btnFace();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Insets of 2.5 and 3.5 leave room for the shadow drawn 2 px down and right, and put the 1
        // px edge on pixel centres.
        const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -3.5, -3.5);
        p.setPen(Qt::NoPen);
        // The translucent shadow is drawn first, so the sheet and its edge lie over it.
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(r.translated(2, 2), 4, 4);
        p.setPen(QColor(150, 160, 172));
        p.setBrush(color);
        p.drawRoundedRect(r, 4, 4);
    }
};

} // namespace viewer_detail
