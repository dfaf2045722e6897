// What the flash cards and the phrase pick share: the card, four choices and their answer.
#include "training/carditem.h"

#include "platform/text.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Background a choice takes while the mouse is over it.
const QColor kYellow(255, 255, 0);

// Resting background of the card and the choices: the Base colour of a default QPalette, read
// afresh at each call, so it follows the application palette of that moment.
QColor windowColour() { return QPalette().color(QPalette::Base); }
} // namespace

// ------------------------------------------------------------------ CardText

CardText::CardText(QWidget *parent) : QWidget(parent), m_background(windowColour())
{
    // Every card and choice carries this one font; paintEvent reads it back through font().
    setFont(platform::mapFont(QStringLiteral("微软雅黑"), 56));
    setCursor(Qt::PointingHandCursor);
}

// Stores the text and asks for a repaint; the widget's size stays as it is.
void CardText::setCaption(const QString &text)
{
    m_caption = text;
    update();
}

void CardText::setBackground(const QColor &c)
{
    m_background = c;
    update();
}

// The whole rect is filled with the background, then the caption is drawn centred on one line in
// dark grey; text wider than the widget is clipped at its edges.
void CardText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    p.setPen(QColor(0x1A, 0x1A, 0x1A));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

// Only remembers whether the left button went down; the release decides whether that makes a
// click.
void CardText::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
}

void CardText::mouseReleaseEvent(QMouseEvent *e)
{
    // A click needs a left press and a left release inside the widget, so pressing and dragging
    // off cancels it. m_pressed is cleared on every release, so a later release without a new
    // press never counts.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked(this);
}

void CardText::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    // CardItem binds this signal and mouseLeft to the hover colours.
    emit mouseEntered(this);
}

void CardText::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    emit mouseLeft(this);
}

// ------------------------------------------------------------------ CardItem

CardItem::CardItem(TForm3 *form) : ExerciseItem(form) { StaticText(form, 1); }

// Looks for the named child directly under Panel5. The first call on a window makes all five, and
// every later call finds them. Example: n = 3 gives "StaticText3", which choice(1) returns.
CardText *CardItem::StaticText(TForm3 *form, int n)
{
    const QString name = QStringLiteral("StaticText%1").arg(n);
    if (auto *t = form->Panel5->findChild<CardText *>(name, Qt::FindDirectChildrenOnly))
        return t;
    // First use in this window: make all five, the choices bound to the one
    // answer handler of whichever of these items is running.
    for (int i = 1; i <= 5; ++i) {
        auto *t = new CardText(form->Panel5);
        t->setObjectName(QStringLiteral("StaticText%1").arg(i));
        // Geometry at creation is only a start; PlaceCard and PlaceChoice set it again for each
        // question.
        t->resize(form->Panel5->width() + 15, kCardHeight);
        t->hide();
        // The card gets the arrow cursor and no connections, so clicking it does nothing.
        if (i == 1) {
            t->setCursor(Qt::ArrowCursor);
            continue;
        }
        // ItemNo is read at click time, so these widgets serve whichever of items 7-10 and 15 is
        // running. With form as the context object, the connection ends together with the window.
        QObject::connect(t, &CardText::clicked, form, [form](CardText *self) {
            if (ExerciseItem *item = form->Item(form->ItemNo))
                item->AnswerClick(self);
        });
        QObject::connect(t, &CardText::mouseEntered, form, &CardItem::StaticText2MouseEnter);
        QObject::connect(t, &CardText::mouseLeft, form, &CardItem::StaticText2MouseLeave);
    }
    // The second lookup finds the widget just made; an n outside 1-5 gives nullptr.
    return form->Panel5->findChild<CardText *>(name, Qt::FindDirectChildrenOnly);
}

void CardItem::StaticText2MouseEnter(CardText *choice) { choice->setBackground(kYellow); }

void CardItem::StaticText2MouseLeave(CardText *choice) { choice->setBackground(windowColour()); }

void CardItem::AlignPanel5()
{
    const int top = Form->Panel7->isHidden() ? 0 : Form->Panel7->height();
    // Example: a window 800 high with a shown top bar and a bottom bar, each 40 high, puts Panel5
    // at y 40 and makes it 720 high.
    Form->Panel5->setGeometry(0, top, Form->width(), Form->height() - top - Form->Panel1->height());
}

void CardItem::PlaceCard()
{
    QWidget *panel = Form->Panel5;
    panel->setEnabled(true);
    panel->show();
    AlignPanel5();
    CardText *c = card();
    // Vertically centred: with Panel5 720 high, the card's top is Panel5's y plus (720 - 79) / 2 =
    // 320.
    c->setGeometry(panel->x(), panel->y() + (panel->height() - kCardHeight) / 2, panel->width() + 15, kCardHeight);
    c->setCaption(QString());
    c->show();
    // The choices stay hidden until AskChoice shows them.
    for (int i = 0; i < 4; ++i)
        choice(i)->hide();
}

void CardItem::PlaceChoice(int i, const QString &caption)
{
    CardText *t = choice(i);
    // The fixed tops 15, 100, 186 and 271, each row 79 high, leave gaps of 6 or 7 pixels between
    // the choices.
    t->setGeometry(Form->Panel5->x(), kChoiceTops[i], Form->Panel5->width() + 15, kCardHeight);
    t->setCaption(caption);
}

void CardItem::AskChoice()
{
    // Each question starts unlit; one that comes up under the resting mouse
    // is lit by the enter event Qt sends it.
    for (int i = 0; i < 4; ++i) {
        StaticText2MouseLeave(choice(i));
        choice(i)->show();
    }
    // Panel5 is aligned again after the answer time opens, so that it fits whatever state of the
    // top bar that leaves.
    Form->OpenAnswerTime(Form->AnswerSeconds);
    AlignPanel5();
}

void CardItem::StaticText2Click(QObject *sender)
{
    auto *clicked = qobject_cast<CardText *>(sender);
    // A click is ignored when it comes from something other than a CardText, when Panel7's seconds
    // have reached 0, or when Panel5 is disabled, as it is after a time-out.
    if (!clicked || Form->Panel7->Tag == 0 || !Form->Panel5->isEnabled())
        return;
    if (!Form->BeginAnswer())
        return;
    // These items run seven questions (QuestionNo 0-6), so a click after the last one is ignored.
    if (Form->QuestionNo > 6)
        return;
    const bool right = IsRight(clicked);
    // The overlay stands centred over the clicked line, at its top edge.
    const int w = Form4 ? Form4->width() : 128;
    // Example: a choice at x 0 and 1039 wide with a 128-wide overlay puts the mark at x (1039 -
    // 128) / 2 = 455.
    const QPoint mark(clicked->x() + (clicked->width() - w) / 2, Form->Panel7->height() + clicked->y() - 20);
    Form->FinishAnswer(mark, right);
}
