// A group of answer options, one radio button each.
#include "reading/radiogroup.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // Clicks go through choose(), so the stored index and the clicked signal follow the same path
    // as a call from code.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { choose(id); });
}

void RadioGroup::setItems(const QStringList &items)
{
    // The old buttons go before new ones are made, and the choice resets to -1, so a new item list
    // starts with nothing chosen.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    m_index = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral(
            "QRadioButton{color:#222222;background:transparent;spacing:10px;}"
            "QRadioButton::indicator{width:16px;height:16px;border-radius:10px;border:2px solid #1F5FA8;"
            "background:white;}"
            "QRadioButton::indicator:hover{border-color:#FF9A40;}"
            "QRadioButton::indicator:checked{background:qradialgradient(cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
            "stop:0 #1F5FA8,stop:0.55 #1F5FA8,stop:0.65 white,stop:1 white);}"));
        // The group id is the item index, so the id that idClicked passes is the index choose()
        // expects.
        m_group->addButton(b, i);
        m_buttons << b;
        // Buttons made after the group is already visible are not shown by Qt on their own.
        b->show();
    }
    place();
}

void RadioGroup::setItemIndex(int index)
{
    m_index = index >= 0 && index < m_buttons.size() ? index : -1;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
    // the buttons are set; that lets -1 clear every option.
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == m_index);
    m_group->setExclusive(true);
}

QRadioButton *RadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void RadioGroup::choose(int index)
{
    // An index outside the items changes nothing and emits nothing.
    if (index < 0 || index >= m_buttons.size())
        return;
    setItemIndex(index);
    emit clicked(index);
}

void RadioGroup::resizeEvent(QResizeEvent *) { place(); }

void RadioGroup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The half-pixel inset keeps the antialiased edge of the rounded white face inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void RadioGroup::place()
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    // Each option gets an equal band of the height, its button centred in it.
    const int band = height() / std::max(n, 1);
    for (int i = 0; i < n; ++i) {
        QRadioButton *b = m_buttons.at(i);
        const int h = std::min(band, b->sizeHint().height() + 8);
        b->setGeometry(16, i * band + (band - h) / 2, width() - 32, h);
    }
}
