// The reading window (TForm5): its panels, intro, quiz, result card and closing.
#include "reading/readingwindow.h"

#include "course/model.h"
#include "course/navigation.h"
#include "course/store.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "reading/radiogroup.h"
#include "reading/readingbox.h"
#include "reading/readingwindow_run.h"
#include "training/imagelistpicture.h"
#include "training/markoverlay.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

TForm5 *Form5 = nullptr;
bool FirstIntroShown = false;

// Forwards the effect name to the platform sound player. Timer1Timer uses it with "err" when a
// question times out.
void PlayWaveResource(const QString &name) { platform::sound().playEffect(name); }

namespace {

// Builds a plain-text label whose colour is set through the palette's WindowText role. Alignment
// defaults to left and vertically centred.
QLabel *makeLabel(QWidget *parent, const char *name, const QFont &font, const QColor &color,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText); // texts from the database are never markup
    l->setFont(font);
    l->setAlignment(align);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

// Every button shares one font, a blue gradient style sheet and a pointing-hand cursor. NoFocus
// keeps a click from taking keyboard focus.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 15));
    b->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2F8FD8,stop:1 #1F5FA8);"
        "border:1px solid #174B86;border-radius:6px;padding:2px 10px;}"
        "QPushButton:hover{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #46A6EC,stop:1 #2A72BF);}"
        "QPushButton:pressed{background:#1A4F8C;}"));
    return b;
}

// The reading box sits on a white sheet with a soft edge.
class SheetPanel : public platform::PicturePanel {
public:
    using platform::PicturePanel::PicturePanel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(190, 214, 236));
        p.setBrush(Qt::white);
        // The rectangle is inset by half a pixel so the one-pixel antialiased border lands on
        // whole pixels and is not cut off at the widget's edge. Its corners use a 10-pixel radius.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// Tool tips for the three kind buttons, indexed by button 0-2. kKindNames is indexed by kind minus
// one and has a fourth entry for free reading, which has no button.
const char *const kKindHints[3] = {"线式阅读", "直视阅读", "面式阅读"};
const char *const kKindNames[4] = {"线式阅读", "直式阅读", "面式阅读", "自主阅读"};

} // namespace

TForm5::TForm5(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), other_ico(QStringLiteral("other_ico")),
      ImageList7(QStringLiteral("itembar"))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("阅读训练"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240)); // clBtnFace
    setPalette(pal);

    // Top bar: the status line and the three-digit counter.
    Panel1 = new platform::PicturePanel(this, QStringLiteral("bar_top.png"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFill(QColor(31, 95, 168));
    Label2 = makeLabel(Panel1, "Label2", platform::mapFont(QStringLiteral("楷体"), 24), QColor(31, 95, 168),
                       Qt::AlignCenter);
    Panel8 = new QFrame(Panel1);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setStyleSheet(QStringLiteral(
        "#Panel8{background:rgba(255,255,255,170);border:1px solid #8DB8E2;border-radius:6px;}"));
    img1 = new QLabel(Panel8);
    Image4 = new QLabel(Panel8);
    Image3 = new QLabel(Panel8);
    QLabel *digits[3] = {img1, Image4, Image3};
    const char *digitNames[3] = {"img1", "Image4", "Image3"};
    for (int i = 0; i < 3; ++i) {
        digits[i]->setObjectName(QString::fromLatin1(digitNames[i]));
        digits[i]->setScaledContents(true);
        // The three 24-pixel badges sit at x 3, 27 and 51 and end at 75, inside the 76-pixel-wide
        // Panel8 that placeCards sets.
        digits[i]->setGeometry(3 + 24 * i, 5, 24, 24); // the digit badges are square
    }
    Panel8->hide();

    // Bottom bar: kind buttons, free-reading buttons, pause and exit.
    Panel2 = new platform::PicturePanel(this, QStringLiteral("bar_bottom.png"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFill(QColor(31, 95, 168));
    ButtonGroup1 = new QWidget(Panel2);
    ButtonGroup1->setObjectName(QStringLiteral("ButtonGroup1"));
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(ButtonGroup1);
        b->setObjectName(QStringLiteral("ButtonGroup1Item%1").arg(i));
        b->setToolTip(QString::fromUtf8(kKindHints[i]));
        b->setGeometry(i * 31, 0, 29, 26);
        b->setIconSize(QSize(24, 22));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        // The index is captured by value so each button reports its own position 0-2 to
        // ButtonGroup1Click.
        connect(b, &QToolButton::clicked, this, [this, i] { ButtonGroup1Click(i); });
        KindButton[i] = b;
    }
    Button3 = makeButton(Panel2, "Button3", QStringLiteral("上一页"));
    Button4 = makeButton(Panel2, "Button4", QStringLiteral("下一页"));
    Button5 = makeButton(Panel2, "Button5", QStringLiteral("阅读完毕"));
    Button3->hide();
    Button4->hide();
    Button5->hide();
    Button1 = makeButton(Panel2, "Button1", QStringLiteral("暂停"));
    Button2 = makeButton(Panel2, "Button2", QStringLiteral("退出"));
    // A speed override that nothing shows.
    lbl1 = makeLabel(Panel2, "lbl1", platform::mapFont(QStringLiteral("微软雅黑"), 14), Qt::black);
    lbl1->setText(QStringLiteral("速度："));
    edt1 = new QLineEdit(Panel2);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->setMaxLength(4);
    // The validator and the four-character limit keep the field to 0-9999; btn1Click still checks
    // the parse.
    edt1->setValidator(new QIntValidator(0, 9999, edt1));
    btn1 = makeButton(Panel2, "btn1", QStringLiteral("修改"));
    lbl1->hide();
    edt1->hide();
    btn1->hide();
    connect(btn1, &QPushButton::clicked, this, &TForm5::btn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm5::Button5Click);

    // Working area with its background picture.
    Panel3 = new platform::PicturePanel(this, QStringLiteral("read_bg.jpg"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFill(QColor(234, 245, 255));

    // Intro card.
    Panel10 = new platform::PicturePanel(Panel3, QStringLiteral("read_intro.jpg"));
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setFill(QColor(234, 245, 255));
    KindIcon = new QLabel(Panel10);
    KindIcon->setObjectName(QStringLiteral("KindIcon"));
    KindIcon->setAlignment(Qt::AlignCenter);
    Label6 = makeLabel(Panel10, "Label6", platform::mapFont(QStringLiteral("华文新魏"), 32), QColor(31, 95, 168),
                       Qt::AlignCenter);
    Label4 = makeLabel(Panel10, "Label4", platform::mapFont(QStringLiteral("微软雅黑"), 16), QColor(19, 140, 140),
                       Qt::AlignCenter);
    Panel10->hide();

    // Reading box and its hidden twin that holds the whole text.
    Panel9 = new SheetPanel(Panel3);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    // Panel9 keeps 837 pixels. placeCards puts the 812-pixel RichEdit1 at x 25 inside it, flush
    // with its right edge.
    Panel9->setFixedWidth(837);
    const QFont readingFont = platform::mapFont(QStringLiteral("华文中宋"), 64);
    RichEdit1 = new ReadingBox(Panel9);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(readingFont);
    Panel9->hide();
    RichEdit2 = new ReadingBox(Panel3);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setFont(readingFont);
    // This box has the same font and 812-pixel width as RichEdit1, so text wrapped by setText in
    // either box breaks into the same rows. It stays hidden.
    RichEdit2->setGeometry(0, 0, 812, 528);
    RichEdit2->hide();

    // Quiz card.
    Panel4 = new platform::PicturePanel(Panel3, QStringLiteral("read_quiz.png"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedSize(599, 427);
    Panel6 = makeLabel(Panel4, "Panel6", platform::mapFont(QStringLiteral("微软雅黑"), 20), Qt::white);
    Panel6->setText(QStringLiteral("阅读理解"));
    Panel6->setGeometry(62, 8, 300, 40);
    Label3 = makeLabel(Panel4, "Label3", platform::mapFont(QStringLiteral("微软雅黑"), 19), Qt::blue,
                       Qt::AlignLeft | Qt::AlignVCenter);
    Label3->setWordWrap(true);
    Label3->setGeometry(30, 68, 540, 66);
    RadioGroup1 = new RadioGroup(Panel4);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 19));
    RadioGroup1->setGeometry(31, 146, 537, 265);
    // The clicked index is dropped; RadioGroup1Click reads the current itemIndex itself.
    connect(RadioGroup1, &RadioGroup::clicked, this, [this](int) { RadioGroup1Click(); });
    Panel4->hide();

    // Result card.
    Panel27 = new platform::PicturePanel(Panel3, QStringLiteral("result_bg.jpg"));
    Panel27->setObjectName(QStringLiteral("Panel27"));
    Panel27->setFill(QColor(90, 170, 247));
    Panel28 = new platform::PicturePanel(Panel27, QStringLiteral("result_box.png"));
    Panel28->setObjectName(QStringLiteral("Panel28"));
    Panel28->setFixedSize(469, 349);
    const QFont song20 = platform::mapFont(QStringLiteral("宋体"), 20);
    QFont song21b = platform::mapFont(QStringLiteral("宋体"), 21);
    song21b.setBold(true);
    const QFont tahoma21 = platform::mapFont(QStringLiteral("Tahoma"), 21);
    Label20 = makeLabel(Panel28, "Label20", song21b, QColor(0, 0, 128), Qt::AlignCenter);
    Label20->setGeometry(85, 14, 300, 36);
    Label19 = makeLabel(Panel28, "Label19", song20, QColor(40, 40, 40));
    Label19->setText(QStringLiteral("你的成绩:"));
    Label21 = makeLabel(Panel28, "Label21", tahoma21, Qt::red);
    Label23 = makeLabel(Panel28, "Label23", song20, QColor(40, 40, 40));
    Label23->setText(QStringLiteral("正确数:"));
    Label24 = makeLabel(Panel28, "Label24", tahoma21, Qt::red);
    Label25 = makeLabel(Panel28, "Label25", song20, QColor(40, 40, 40));
    Label25->setText(QStringLiteral("错误数:"));
    Label26 = makeLabel(Panel28, "Label26", tahoma21, Qt::red);
    QLabel *left[3] = {Label19, Label23, Label25};
    QLabel *right[3] = {Label21, Label24, Label26};
    for (int i = 0; i < 3; ++i) {
        left[i]->setGeometry(52, 82 + 44 * i, 120, 35);
        right[i]->setGeometry(168, 82 + 44 * i, 262, 35);
    }
    Label22 = makeLabel(Panel28, "Label22", platform::mapFont(QStringLiteral("微软雅黑"), 16), QColor(128, 0, 128),
                        Qt::AlignCenter);
    Label22->setWordWrap(true);
    Label22->setGeometry(30, 216, 409, 48);
    Button84 = makeButton(Panel28, "Button84", QStringLiteral("下个训练"));
    Button84->setGeometry(174, 279, 121, 38);
    Button83 = makeButton(Panel28, "Button83", QStringLiteral("重新测试"));
    Button83->setGeometry(40, 279, 121, 38);
    Button83->hide();
    connect(Button84, &QPushButton::clicked, this, &TForm5::Button84Click);
    connect(Button83, &QPushButton::clicked, this, &TForm5::Button83Click);
    Panel27->hide();

    // Ticks every 1000 ms; each tick moves the counter by one in Timer1Timer.
    Timer1 = new platform::Timer(this, 1000);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &platform::Timer::timeout, this, &TForm5::Timer1Timer);

    // The kind-bar icons are drawn first. placeCards runs after fillWorkArea so the cards are
    // placed against the window's size at that point; resizeEvent places them again on any later
    // resize.
    drawKindBar();
    platform::fillWorkArea(this);
    placeCards();
}

TForm5::~TForm5()
{
    // A run still waiting must never touch the window again.
    if (m_run) {
        RunPtr run = std::move(m_run);
        StopFlag.removeWaiter(run->closeWaiter);
        run->form = nullptr;
        run->stop = true;
    }
}

// ------------------------------------------------------------------ layout

void TForm5::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeCards();
}

void TForm5::placeCards()
{
    const int w = width(), h = height();
    Panel1->setGeometry(0, 0, w, 41);
    Label2->setGeometry(80, 0, std::max(0, w - 160), 41);
    Panel8->setGeometry(w - 80, 3, 76, 35);
    Panel2->setGeometry(0, h - 48, w, 48);
    ButtonGroup1->setGeometry(12, 11, 3 * 31, 26);
    // The free-reading buttons side by side in the middle, 15 pixels apart.
    const int freeLeft = (w - (3 * 90 + 45)) / 2;
    // For a 1024-pixel window, freeLeft is (1024 - 315) / 2 = 354. The buttons then sit at 354,
    // 459 and 564, and Button5, 100 wide, ends at 664.
    Button3->setGeometry(freeLeft, 9, 90, 30);
    Button4->setGeometry(freeLeft + 105, 9, 90, 30);
    Button5->setGeometry(freeLeft + 210, 9, 100, 30);
    lbl1->setGeometry(450, 9, 50, 30);
    edt1->setGeometry(500, 12, 50, 24);
    btn1->setGeometry(556, 9, 60, 30);
    Button1->setGeometry(w - 210, 9, 90, 30);
    Button2->setGeometry(w - 110, 9, 90, 30);
    // The 41-pixel top bar and the 48-pixel bottom bar take the 89 pixels off the height.
    Panel3->setGeometry(0, 41, w, std::max(0, h - 89));

    // Intro card: the title 50 pixels above the middle, the word count in it.
    Panel10->setGeometry(Panel3->rect());
    Label6->setGeometry(0, 0, Panel10->width(), 56);
    Label6->move(0, (Panel10->height() - Label6->height()) / 2 - 50);
    Label4->setGeometry(0, 0, Panel10->width(), 30);
    Label4->move(0, (Panel10->height() - Label4->height()) / 2);
    // The 48-pixel kind icon sits 58 pixels above the title's top, which leaves a 10-pixel gap
    // between them.
    KindIcon->setGeometry((Panel10->width() - 48) / 2, Label6->y() - 58, 48, 48);

    // Reading box.
    Panel9->setGeometry((Panel1->width() - Panel9->width()) / 2, 15, Panel9->width(),
                        std::max(0, Panel3->height() - 35));
    // Panel9 is centred by the window's width and runs from y 15 to 20 pixels above Panel3's
    // bottom. RichEdit1 takes its full height at x 837 - 812 = 25.
    RichEdit1->setGeometry(Panel9->width() - 812, 0, 812, Panel9->height());

    Panel4->move((Panel3->width() - Panel4->width()) / 2, (Panel3->height() - Panel4->height()) / 2);
    Panel27->setGeometry(Panel3->rect());
    Panel28->move((Panel27->width() - Panel28->width()) / 2, (Panel27->height() - Panel28->height()) / 2);
}

void TForm5::drawKindBar()
{
    // Loaded once for the program's lifetime. The kind pictures sit at indices 1-3, one per
    // button.
    static const platform::ImageList kinds(QStringLiteral("kind"));
    for (int i = 0; i < 3; ++i) {
        // The pixmap is allocated at the picture scale and marked with that device pixel ratio, so
        // it paints as 24 by 22 logical pixels, the buttons' icon size.
        QPixmap face(QSize(24, 22) * platform::pictureScale());
        face.setDevicePixelRatio(platform::pictureScale());
        face.fill(Qt::transparent);
        QPainter p(&face);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(0, 0, 20, 20), kinds.picture(i + 1));
        // The 11-pixel badge fills the bottom-right corner, from (13,11) to (24,22). It is drawn
        // only for the values 0 and 1, so -1 leaves the plain kind picture.
        if (ButtonGroup1Image[i] >= 0)
            p.drawPixmap(QRect(13, 11, 11, 11), ImageList7.picture(ButtonGroup1Image[i]));
        p.end();
        KindButton[i]->setIcon(QIcon(face));
    }
}

void TForm5::ResetItemBar()
{
    for (int &img : ButtonGroup1Image)
        img = -1;
    // The icons are painted into pixmaps, so a change to ButtonGroup1Image shows only after they
    // are drawn again.
    drawKindBar();
}

// ---------------------------------------------------------------- counter

void TForm5::ShowCounter(int n)
{
    // Negative values leave the counter as it is, and values above 999 show 999. A leading zero
    // shows picture 10 in place of a digit: 7 shows 10, 10, 7; 45 shows 10, 4, 5; 120 shows 1, 2,
    // 0.
    if (n < 0)
        return;
    if (n > 999)
        n = 999;
    LoadImageListPicture(other_ico, n >= 100 ? n / 100 : 10, img1);
    LoadImageListPicture(other_ico, n >= 10 ? (n % 100) / 10 : 10, Image4);
    LoadImageListPicture(other_ico, n % 10, Image3);
}

// ------------------------------------------------------------------- marks

void TForm5::ShowMark(int x, int y, int kind)
{
    // With no overlay window nothing is shown. Kind 0 hides the overlay, loads picture 10 into it
    // and only moves it. Kinds 1 and 2 load pictures 0 and 1, and any other kind keeps the picture
    // the overlay already has.
    if (!Form4)
        return;
    if (kind == 0) {
        // Hidden before it moves, so no trace of the mark is left on screen.
        Form4->hide();
        LoadImageListPicture(Form4->ImageList1, 10, Form4->Image1);
        Form4->move(x, y);
        return;
    }
    Form4->move(x, y);
    switch (kind) {
    case 1:
    case 2:
        LoadImageListPicture(Form4->ImageList1, kind - 1, Form4->Image1);
        break;
    default:
        break;
    }
    platform::setOwner(Form4, this);
    Form4->show();
    Form4->raise();
}

void TForm5::hideMark()
{
    // Only a visible overlay is reset and hidden, so a second call, or a call with no mark up,
    // does nothing.
    if (Form4 && Form4->isVisible()) {
        LoadImageListPicture(Form4->ImageList1, 10, Form4->Image1);
        Form4->hide();
    }
}

void TForm5::markPosition(int &x, int &y) const
{
    // The mark sits beside the right option, and each option is taken as a quarter of the group's
    // height. With the 265-pixel group, an answer in row 2 gets y = 2 * 66 + origin - 25. A hint
    // missing from the items gives indexOf -1, so the mark lands above the group. With no overlay,
    // a width of 128 is used.
    const QPoint origin = RadioGroup1->mapToGlobal(QPoint(0, 0));
    const int row = int(RadioGroup1->items().indexOf(RadioGroup1Hint));
    const int overlayWidth = Form4 ? Form4->width() : 128;
    x = overlayWidth / 2 + origin.x() + 20;
    y = row * (RadioGroup1->height() / 4) + origin.y() - 25;
}

// ----------------------------------------------------------------- buttons

void TForm5::Button1Click()
{
    // Anything awaiting m_pauseChanged wakes up to read the new Paused value. The caption names
    // what the next click will do.
    Paused = !Paused;
    Button1->setText(Paused ? QStringLiteral("继续") : QStringLiteral("暂停"));
    m_pauseChanged.notify();
}

void TForm5::Button2Click() { close(); }

void TForm5::closeEvent(QCloseEvent *e)
{
    FormClose();
    e->accept();
}

void TForm5::FormClose()
{
    StopFlag = true; // ends the run at its next step
    // Stopping the timer here means no time-out can be judged after the window closes.
    Timer1->stop();
    StopMedia();
    hideMark();
    platform::setAlphaBlend(this, 255);
}

void TForm5::ButtonGroup1Click(int index)
{
    // Button i starts kind i + 1, so free reading (kind 4) is never started from this bar.
    if (index < 0 || index > 2)
        return;
    StartReading(index + 1);
}

void TForm5::Button84Click()
{
    // The tallies are cleared first. Only line and direct-view reading then move on to the next
    // kind (1 to 2, 2 to 3); after page or free reading the click only clears the tallies.
    Score = 0;
    RightCount = 0;
    WrongCount = 0;
    if (ReadKind == rkLine || ReadKind == rkDirectView)
        StartReading(ReadKind + 1);
}

void TForm5::Button83Click() { StartReading(ReadKind); }

void TForm5::btn1Click()
{
    bool ok = false;
    const int speed = edt1->text().trimmed().toInt(&ok);
    // Text that does not parse, including an empty field, leaves ReadSpeed unchanged.
    if (ok)
        ReadSpeed = float(speed);
}

// ------------------------------------------------------------------- quiz

void TForm5::RadioGroup1Click()
{
    // Once QuestionsPerText answers are in, further clicks are ignored.
    if (AnswerNo >= QuestionsPerText)
        return;
    // Each question is judged once: clicks after its answer or its time-out,
    // and clicks while no question is open, are not answers.
    if (!m_run || !m_questionOpen || RadioGroup1Tag != 100)
        return;
    m_questionOpen = false;
    Timer1->stop();
    const int index = RadioGroup1->itemIndex();
    const QString chosen = index >= 0 ? RadioGroup1->items().value(index) : QString();
    int mark;
    // The answer is judged by the option's text against RadioGroup1Hint, not by its index, and no
    // selection (index -1) counts as wrong. A right answer scores 5 in free reading and 2.5 in the
    // other kinds.
    if (index >= 0 && chosen == RadioGroup1Hint) {
        PlayRightSound();
        ++RightCount;
        Score += ReadKind == rkFree ? 5.0f : 2.5f;
        mark = 1;
    } else {
        ++WrongCount;
        mark = 2;
        PlayErrSound();
    }
    int x, y;
    markPosition(x, y);
    ShowMark(x, y, mark);
    // The mark stays up 500 ms before finishMark clears it and lets the next question come.
    finishMark(m_run, 500, x, y, false);
}

void TForm5::Timer1Timer()
{
    Panel1->show();
    // The counter counts down when CountUp is 0 and up otherwise. Only a tick that lands exactly
    // on 0 goes on to judge a time-out.
    Panel1Tag += CountUp == 0 ? -1 : 1;
    ShowCounter(Panel1Tag);
    if (Panel1Tag != 0)
        return;
    Timer1->stop();
    // The timer stops even when no question is open. A time-out counts only while a run is going,
    // its question is still unjudged and the kind is 1-4.
    if (!m_run || !m_questionOpen || ReadKind < rkLine || ReadKind > rkFree)
        return;
    // Clearing the flag first keeps a late click from also judging this question.
    m_questionOpen = false;
    int x, y;
    markPosition(x, y);
    PlayWaveResource(QStringLiteral("err"));
    // A time-out counts as one wrong answer with no score. Its mark stays 1000 ms, twice as long
    // as the mark for a clicked answer.
    ++WrongCount;
    ShowMark(x, y, 2);
    finishMark(m_run, 1000, x, y, true);
}

QCoro::Task<> TForm5::finishMark(RunPtr run, int ms, int x, int y, bool timedOut)
{
    co_await platform::sleep(ms, &run->stop);
    TForm5 *f = run->form;
    // Comparing with m_run keeps a mark from an older run from changing the AnswerNo or hand-shake
    // of a newer one. The wait above ends early once stop is set.
    if (!f || f->m_run != run)
        co_return; // the run is gone; whoever ended it has cleared the mark
    f->ShowMark(x - 20, y - 20, 0);
    ++f->AnswerNo;
    // The hand-shake goes back to 0 after every clicked answer, but after a time-out only while
    // questions remain, so a time-out on the last question leaves it at 100. m_quizChanged then
    // wakes whatever waits for the quiz to move on.
    if (!timedOut || f->AnswerNo < f->QuestionsPerText)
        f->RadioGroup1Tag = 0;
    f->m_quizChanged.notify();
}

// ------------------------------------------------------------------ result

QCoro::Task<> TForm5::ShowResult(RunPtr run, QString scoreText)
{
    const int kind = ReadKind;
    // Kinds 1-4 map to items 20-23; for example, page reading (3) is item 22 and ItemResult[21].
    // GetScoreRule returns the full mark and fills points with the per-question value.
    const int item = kind + 19;
    QString points;
    const int full = GetScoreRule(points, item);
    const QString rule = QStringLiteral("达标: 分数达到%1分为满分,(每题%2分)").arg(full).arg(points);

    // The result card is placed again so it fits Panel3's current size, and every other card is
    // hidden beneath it.
    Panel27->setGeometry(Panel3->rect());
    Panel28->move((Panel27->width() - Panel28->width()) / 2, (Panel27->height() - Panel28->height()) / 2);
    Panel9->hide();
    Panel4->hide();
    Panel10->hide();
    Panel8->hide();
    Panel27->show();
    Panel27->raise();
    Label20->setText(kind >= 1 && kind <= 4 ? QString::fromUtf8(kKindNames[kind - 1]) : QString());
    Label21->setText(scoreText + QStringLiteral("分"));
    Label22->setText(rule);
    Label24->setText(QStringLiteral("%1次 (每题%2分)").arg(RightCount).arg(points));
    Label26->setText(QStringLiteral("%1次").arg(WrongCount));
    Label2->setText(QStringLiteral("%1 成绩").arg(Label20->text()));

    if (item >= 20 && item <= 23) {
        TItemResult &rec = ItemResult[item - 1];
        rec.score = Score;
        rec.isok = RightCount;
        rec.iserr = WrongCount;
        // Passing needs the score to equal the full mark exactly: ten 2.5-point answers give 25,
        // which passes only if the full mark is 25.
        rec.passed = Score == float(full) ? 1 : 0;
        // Only kinds 1-3 have a kind button, so only they get the full-mark badge (picture 1).
        if (rec.passed == 1 && kind <= rkPage) {
            ButtonGroup1Image[kind - 1] = 1;
            drawKindBar();
        }
    }
    ApplyUnlockAfterResult();
    // A failed save tells the learner and ends the coroutine here. The lesson buttons are then not
    // updated, and page or free reading does not return on its own.
    try {
        SaveLessonResult(1, CurLesson);
    } catch (const platform::DbError &e) {
        ShowSaveFailure(e.text());
        co_return;
    }
    UpdateLessonButtons();

    if (kind == rkPage || kind == rkFree) {
        // Page and free reading leave the result card up for 6 seconds, and setting stop cuts the
        // wait short. After the wait they return only if this run is still the window's run.
        co_await platform::sleep(6000, &run->stop);
        TForm5 *f = run->form;
        if (!f || f->m_run != run)
            co_return; // another run has started meanwhile
        ReturnFromForm5();
    }
}
