// The after-image and text-flash window (TForm8).
#include "training/afterimagewindow.h"

#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "training/imagelistpicture.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>

// Global instance used by the free functions at the end of this file; they do nothing while it is
// null, and the destructor clears it when it points to the window being destroyed.
TForm8 *Form8 = nullptr;

namespace {
// Length of the text-flash countdown in seconds, loaded into Timer1->Tag.
constexpr int kFlashSeconds = 60;
// Height of the band Panel1 fills; placeControls centres it vertically, e.g. a window 1080 high
// puts its top at (1080 - 169) / 2 = 455.
constexpr int kLinePanelHeight = 169;
// The shortest time a flashed line stays: one screen frame or so, so that a
// delay of 0 still lets the window draw and answer between lines.
constexpr int kMinLineMs = 20;

// Plain-text format keeps word-list lines and captions from being read as rich text.
QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

TForm8::TForm8(QWidget *parent)
    : QWidget(parent), ImageList5(QStringLiteral("afterimg")), ImageList1(QStringLiteral("tricolor"))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("注意力训练"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = makeLabel(this, "Image1");
    Image1->setAlignment(Qt::AlignCenter);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setStyleSheet(QStringLiteral("QFrame#Bevel1 { border: 2px solid #9db7d3; border-radius: 6px;"
                                         " background: transparent; }"));
    Bevel1->hide();

    Label1 = makeLabel(this, "Label1");
    Label1->setText(QStringLiteral("请在下面方框里投射出刚才看过图形的残像或者原色"));
    Label1->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 24));
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);
    Label1->adjustSize();
    Label1->hide();

    Panel1 = makeLabel(this, "Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 64));
    QPalette ink = Panel1->palette();
    ink.setColor(QPalette::WindowText, QColor(0x1a, 0x1a, 0x1a));
    Panel1->setPalette(ink);
    Panel1->hide();

    Panel13 = new QWidget(this);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->resize(148, 72);
    Image7 = makeLabel(Panel13, "Image7");
    Image7->setGeometry(0, 0, 72, 72);
    Image6 = makeLabel(Panel13, "Image6");
    Image6->setGeometry(76, 0, 72, 72);

    Panel19 = new QWidget(this);
    Panel19->setObjectName(QStringLiteral("Panel19"));
    Panel19->resize(176, 32);
    Button1 = new platform::PictureButton(Panel19);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(0, 0, 80, 32);
    Button1->setPictures(platform::picture(QStringLiteral("after_next.png")));
    Button1->setToolTip(QStringLiteral("下一张"));
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->hide();
    Button2 = new platform::PictureButton(Panel19);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(96, 0, 80, 32);
    Button2->setPictures(platform::picture(QStringLiteral("after_close.png")));
    Button2->setToolTip(QStringLiteral("关闭"));
    Button2->setCursor(Qt::PointingHandCursor);
    connect(Button1, &QAbstractButton::clicked, this, &TForm8::Button1Click);
    connect(Button2, &QAbstractButton::clicked, this, &TForm8::Button2Click);

    Timer1 = new platform::Timer(this, 1000);
    connect(Timer1, &platform::Timer::timeout, this, &TForm8::Timer1Timer);
    ShowCounter(0);
}

// Clearing Form8 keeps ShowAfterImage, ShowPictureStep and FlashTextLines from reaching a
// destroyed window.
TForm8::~TForm8()
{
    // Whatever still waits wakes, finds the window gone and ends.
    ++m_run;
    Timer1->stop();
    StopFlag = true;
    m_timerStopped.notify();
    if (Form8 == this)
        Form8 = nullptr;
}

void TForm8::ShowCounter(int n) { DrawCounter(n, Image7, Image6); }

// Maps text 0 to 9 onto resources txt3 to txt12, e.g. text 2 reads ":/words/txt5.txt"; an
// out-of-range number or an unopenable file gives an empty list, which FlashTextLinesTask ends on
// at once.
QStringList TForm8::WordList(int text)
{
    if (text < 0 || text > 9)
        return {};
    QFile f(QStringLiteral(":/words/txt%1.txt").arg(text + 3));
    return f.open(QIODevice::ReadOnly) ? WordListFromBytes(f.readAll()) : QStringList();
}

// Decodes the bytes as GBK, splits on '\n' and trims each piece, so a '\r' left by CRLF endings
// goes away and blank lines are dropped.
QStringList TForm8::WordListFromBytes(const QByteArray &bytes)
{
    QStringList lines;
    for (const QString &line : platform::fromGbk(bytes).split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty())
            lines << entry;
    }
    return lines;
}

// std::max(0, ...) keeps the frame size non-negative on small windows; a 1920 by 1080 window gives
// a 1640 by 880 frame at (140, 100). Image1 covers the whole window, so it is lowered and the
// counter and button panels are raised above it.
void TForm8::placeControls()
{
    const int w = width(), h = height();
    Image1->setGeometry(rect());
    Panel19->move(w - 20 - Panel19->width(), h - 30 - Panel19->height());
    Panel13->move(w - 20 - Panel13->width(), 20);
    Panel1->setGeometry(0, (h - kLinePanelHeight) / 2, w, kLinePanelHeight);
    Label1->move((w - Label1->width()) / 2, 60);
    Bevel1->setGeometry(140, 100, std::max(0, w - 280), std::max(0, h - 200));
    Image1->lower();
    Panel19->raise();
    Panel13->raise();
}

void TForm8::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeControls();
}

// placeControls runs again after show so the layout matches the size set by fillWorkArea even when
// no resize event arrives first.
void TForm8::showOnScreen()
{
    platform::fillWorkArea(this);
    platform::setAlphaBlend(this, 255);
    show();
    raise();
    activateWindow();
    placeControls();
}

// The notify wakes PicturePhase, whose loop then finds the timer no longer enabled.
void TForm8::stopTimer()
{
    Timer1->stop();
    m_timerStopped.notify();
}

// Tag holds the seconds left and each timeout takes one off; with 30 seconds the timer stops on
// the 30th timeout, when Tag reaches 0.
void TForm8::Timer1Timer()
{
    --Timer1->Tag;
    ShowCounter(Timer1->Tag);
    if (Timer1->Tag < 1)
        stopTimer();
}

// Each phase takes a new m_run value; after every wake a phase that finds the window gone or m_run
// changed returns without touching any widget, so only the newest phase drives the window.
QCoro::Task<> TForm8::PicturePhase(const platform::ImageList &list, int index, int seconds)
{
    QPointer<TForm8> self(this);
    const quint64 run = ++m_run;
    StopFlag = false;
    Button1->hide();
    Bevel1->hide();
    Label1->hide();
    Panel1->hide();
    Panel13->show();
    LoadImageListPicture(list, index, Image1);
    Image1->show();
    showOnScreen();

    Timer1->stop();
    Timer1->Tag = seconds;
    ShowCounter(seconds);
    Timer1->start();
    // The loop checks enabled() again after each wake and leaves only once the countdown has ended
    // or a close has stopped the timer.
    while (Timer1->enabled()) {
        co_await m_timerStopped.wait();
        if (!self || run != m_run)
            co_return;
    }
    // The frame into which the learner projects what was seen.
    placeControls();
    Label1->show();
    Bevel1->show();
    Image1->hide();
    Panel13->hide();
    // Compares object identity, so the after-image list never offers Next; StopFlag is already set
    // when the window was closed, so a closed window gets no Next either.
    if (&list == &ImageList1 && !StopFlag)
        Button1->show();
    emit phaseEnded();
}

// Button1Tag serves as the picture index within ImageList1.
QCoro::Task<> TForm8::ShowPictureStepTask(int seconds)
{
    return PicturePhase(ImageList1, Button1Tag, seconds);
}

QCoro::Task<> TForm8::FlashTextLinesTask(int text, int delay, bool sound)
{
    QPointer<TForm8> self(this);
    const quint64 run = ++m_run;
    StopFlag = false;
    const QStringList lines = WordList(text);
    if (lines.isEmpty()) {
        emit phaseEnded();
        co_return;
    }
    Button1->hide();
    Bevel1->hide();
    Label1->hide();
    Image1->hide();
    Panel13->show();
    Panel1->clear();
    Panel1->show();
    showOnScreen();

    Timer1->stop();
    Timer1->Tag = kFlashSeconds;
    ShowCounter(kFlashSeconds);
    Timer1->start();
    platform::randomize();
    // The clock is looked at between lines: the last line is the first one
    // whose time ends after the last second.
    while (Timer1->enabled()) {
        // A line is drawn with platform::random over the list size each round, so lines can
        // repeat.
        Panel1->setText(lines[platform::random(int(lines.size()))]);
        const qint64 shown = platform::clock().now();
        // The deadline counts from when the line appeared; delay 0 becomes 20 ms, while delay 500
        // stays 500.
        co_await platform::sleepUntil(shown + std::max(delay, kMinLineMs), &StopFlag);
        if (!self || run != m_run)
            co_return;
        // A close sets StopFlag, which ends the loop and skips the closing second.
        if (StopFlag)
            break;
        // The beep sounds once each line's time is up, before the next line is drawn.
        if (sound)
            PlayBeepSound();
    }
    // close() here runs FormClose, which sets StopFlag and stops the timer.
    if (!StopFlag) {
        // The last line stays a second, then the window closes by itself.
        co_await platform::sleep(1000, &StopFlag);
        if (!self || run != m_run)
            co_return;
        if (isVisible())
            close();
    }
    // phaseEnded is emitted both on a natural end and after a close, but not when the task was
    // superseded or the window destroyed.
    emit phaseEnded();
}

// Button1Tag stops rising at 9; each click below that shows the next picture with a 30-second
// countdown.
void TForm8::Button1Click()
{
    if (Button1Tag < 9) {
        ++Button1Tag;
        ShowPictureStepTask(30);
    }
}

void TForm8::Button2Click() { close(); }

// StopFlag is set before the timer stops so that the woken PicturePhase already sees it and leaves
// Button1 hidden.
void TForm8::FormClose()
{
    StopFlag = true;
    stopTimer();
}

void TForm8::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

// Escape closes the window just as Button2 does.
void TForm8::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Returns false while a phase is on screen, so an after-image never replaces a running one; the
// two functions below do not check visibility and supersede any running phase through m_run.
bool ShowAfterImage(int picture, int seconds)
{
    if (!Form8 || Form8->isVisible())
        return false;
    Form8->PicturePhase(Form8->ImageList5, picture, seconds);
    return true;
}

void ShowPictureStep(int seconds)
{
    if (Form8)
        Form8->ShowPictureStepTask(seconds);
}

void FlashTextLines(int text, int delay, bool sound)
{
    if (Form8)
        Form8->FlashTextLinesTask(text, delay, sound);
}
