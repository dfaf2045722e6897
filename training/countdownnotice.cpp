// The countdown notice before an exercise item (TForm7).
#include "training/countdownnotice.h"

#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "training/imagelistpicture.h"

#include <QLabel>
#include <QPointer>

// ShowCountdown returns 0 without waiting while this is null.
TForm7 *Form7 = nullptr;

namespace {
const QColor kNavy(0, 0, 128);

// The text colour goes through the label's palette (WindowText), not a style sheet.
void setTextColour(QLabel *l, const QColor &c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}
} // namespace

// A dialog-type window: a window manager keeps it above the exercise window
// it belongs to (a plain window would carry no owner).
TForm7::TForm7(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("训练说明"));

    Image1 = new platform::PicturePanel(this, QStringLiteral("countdown_bg.jpg"));
    Image1->setObjectName(QStringLiteral("Image1"));

    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl1->setWordWrap(true);
    QFont title = platform::mapFont(QStringLiteral("微软雅黑"), 35);
    title.setBold(true);
    lbl1->setFont(title);
    setTextColour(lbl1, kNavy);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setWordWrap(true);
    Label2->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 24));
    setTextColour(Label2, kNavy);

    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->resize(78, 41);
    Image4 = new QLabel(Panel8);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(2, 2, 37, 37);
    Image4->setScaledContents(true);
    Image3 = new QLabel(Panel8);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(39, 2, 37, 37);
    Image3->setScaledContents(true);

    // One tick a second; Timer1's Tag holds the seconds still to run.
    Timer1 = new platform::Timer(this, 1000);
    connect(Timer1, &platform::Timer::timeout, this, &TForm7::Timer1Timer);

    // The window is sized to the work area first, then its controls are placed to fit.
    platform::fillWorkArea(this);
    FormResize();
}

TForm7::~TForm7()
{
    Timer1->stop();
    // Wakes a ShowCountdown that is still waiting on this notice.
    Hidden.notify();
}

void TForm7::ShowCounter(int n) { DrawCounter(n, Image4, Image3); }

// Each tick lowers Tag by one and draws the new value; at 0 the timer stops and the notice hides.
// Example: Tag 5 shows 4, 3, 2, 1, 0 on five ticks and hides on the fifth. A Tag of 0 or less
// hides on the first tick without drawing.
void TForm7::Timer1Timer()
{
    const int t = Timer1->Tag;
    Timer1->Tag = t - 1;
    if (t > 0)
        ShowCounter(t - 1);
    if (Timer1->Tag <= 0) {
        Timer1->stop();
        hide();
    }
}

void TForm7::FormResize()
{
    Image1->setGeometry(rect());
    // Counter 10 pixels from the right edge and 20 from the top.
    Panel8->move(width() - 10 - Panel8->width(), 20);
    // Instructions inset 70 pixels on each side, from y 160 down to 50 pixels above the bottom.
    Label2->setGeometry(70, 160, width() - 140, height() - 50 - 160);
    lbl1->setGeometry(0, 50, width(), 60);
}

void TForm7::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TForm7::showEvent(QShowEvent *e)
{
    // The size is set again on each show, so the notice follows the current work area.
    platform::fillWorkArea(this);
    QWidget::showEvent(e);
}

void TForm7::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Notified after the base handling, whatever hid the notice: its timer, FormClose or any other
    // caller.
    Hidden.notify();
}

QCoro::Task<int> ShowCountdown(QString title, QString text, int seconds)
{
    // The guarded pointer lets the wait notice that the window was destroyed while it slept.
    QPointer<TForm7> notice = Form7;
    if (!notice)
        co_return 0;
    if (notice->isVisible())
        co_return 1;
    // Tag and counter are set before the timer starts, so the first tick counts down from
    // `seconds`.
    notice->Timer1->Tag = seconds;
    notice->ShowCounter(seconds);
    notice->Timer1->start();
    notice->show();
    notice->raise();
    notice->Label2->setText(text);
    notice->lbl1->setText(title);
    // The notice closes itself at the last tick of its countdown (or whoever
    // hides it earlier); the caller waits on the clock until then.
    while (notice && notice->isVisible())
        co_await notice->Hidden.wait();
    co_return 0;
}
