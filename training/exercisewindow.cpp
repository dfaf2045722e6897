// The exercise window (TForm3): the frame in which items 1-18 run.
#include "training/exercisewindow.h"

#include "course/model.h"
#include "course/navigation.h"
#include "platform/random.h"
#include "platform/window.h"
#include "training/countdownnotice.h"
#include "training/exerciseitem.h"
#include "training/exercisewindow_parts.h"
#include "training/imagelistpicture.h"
#include "training/markoverlay.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

// The CurrentExerciseItem lambda reads the item number through this pointer and reports 0 while it
// is null.
TForm3 *Form3 = nullptr;

using namespace exercise_detail;

namespace {

// UTF-8 literals; a null title means the item starts without a notice.
struct Notice {
    const char *title;
    const char *text;
};

// Title and instructions of each item's countdown notice (item 13 has none).
const Notice kNotices[18] = {
    {"横向“之”字形训练", "    集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向肌肉。"},
    {"纵向“之”字形训练", "    集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部纵向肌肉。"},
    {"“8”字形训练", "     集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向以及斜向肌肉。"},
    {"对角线训练", "    集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部斜向肌肉。"},
    {"小鹿乱撞训练", "    集中注意力，眼睛盯着屏幕中心，用余光感知不断出现的图片，找出目标图片出现的次数。"},
    {"一箭双雕训练",
     "    集中注意力，眼睛盯着屏幕中心的两张图片，并用余光感知四周图片，找出和中心两张相同的图片。"},
    {"数字闪卡训练", "    集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的数字组合。"},
    {"字符闪卡训练", "    集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的字符组合。"},
    {"字母闪卡训练", "    集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的字母组合。"},
    {"综合闪卡训练", "    集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的综合组合。"},
    {"舒尔特表训练",
     "    将视点集中在屏幕上舒尔特表的中心，用余光辨别数字，在规定的时间里面，按顺序从小到大依次点完。"},
    {"与众不同训练", "    集中注意力，将眼睛视点集中在屏幕中心，用余光找出图片中与众不同的一张。"},
    {nullptr, nullptr},
    {"物归原位训练",
     "    集中注意力，眼睛视点集中在屏幕中心，记住所有图片的位置，待部分图片消失后，从右上角选取图片填补空缺。"},
    {"句群挑一训练", "    集中注意力，眼睛视点集中在屏幕中心，用余光捕捉瞬间出现的文字，并回答问题。"},
    {"图组闪视训练", "    集中注意力，眼睛视点集中在屏幕中心，用余光迅速捕捉瞬间出现的图组。"},
    {"色卡有序训练", "    集中注意力，记住各色卡片，然后再按出现的先后顺序依次点击。"},
    {"图片配对训练",
     "    集中注意力，记住屏幕中每个图片的位置，并在后面的空白格子中，点击出两两相同的图片。"},
};

// Hints of the item bar's buttons.
const char *const kItemHints[18] = {"横向之形", "纵向之字", "8字形",    "对角线",   "小鹿乱撞", "一箭双雕",
                                    "数字闪卡", "字符闪卡", "字母闪卡", "综合闪卡", "舒尔特表", "与众不同",
                                    "曼陀罗卡", "物归原位", "句群挑一", "图组闪视", "色卡有序", "图片配对"};

// Questions per run of items 1-18.
const int kQuestions[18] = {4, 4, 4, 4, 4, 4, 7, 7, 7, 7, 2, 5, 2, 2, 7, 6, 2, 4};

} // namespace


// ----------------------------------------------------------------- TextPanel

TextPanel::TextPanel(QWidget *parent, const QString &picture) : platform::PicturePanel(parent, picture) {}

void TextPanel::setCaption(const QString &text)
{
    m_caption = text;
    update();
}

void TextPanel::setCaptionFont(const QFont &f)
{
    setFont(f);
    update();
}

void TextPanel::setCaptionColour(const QColor &c)
{
    m_colour = c;
    update();
}

// The panel's picture is drawn first and the caption over it, centred and word-wrapped in the
// caption colour; an empty caption draws nothing more.
void TextPanel::paintEvent(QPaintEvent *e)
{
    platform::PicturePanel::paintEvent(e);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(m_colour);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

// ------------------------------------------------------------- ItemButtonBar

ItemButtonBar::ItemButtonBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ButtonGroup1"));
    // -1 in m_pictures means the button shows no icon.
    m_pictures.fill(-1);
    for (int i = 0; i < 18; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("ItemButton%1").arg(i + 1));
        b->setToolTip(QString::fromUtf8(kItemHints[i]));
        // Buttons 29 wide at 31-pixel steps: the last starts at x 17 × 31 = 527 and ends at 556,
        // the width given below.
        b->setGeometry(i * 31, 0, 29, 26);
        b->setIconSize(QSize(18, 18));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton{background:rgba(255,255,255,150);border:1px solid "
                                        "rgba(31,95,168,90);border-radius:5px;}"));
        m_buttons[i] = b;
    }
    resize(18 * 31 - 2, 26);
}

// Item numbers outside 1-18 are ignored; a negative picture clears the icon, any other is taken
// from the item-bar image list.
void ItemButtonBar::setPicture(int item, int picture)
{
    if (item < 1 || item > 18)
        return;
    m_pictures[item - 1] = picture;
    m_buttons[item - 1]->setIcon(picture < 0 ? QIcon() : QIcon(TForm3::ImageList7().picture(picture)));
}

// Out-of-range item numbers give -1 here and nullptr from button().
int ItemButtonBar::picture(int item) const { return item >= 1 && item <= 18 ? m_pictures[item - 1] : -1; }

QToolButton *ItemButtonBar::button(int item) const { return item >= 1 && item <= 18 ? m_buttons[item - 1] : nullptr; }

// -------------------------------------------------------------------- TForm3

const platform::ImageList &TForm3::ImageList(int n)
{
    // The three lists are built on the first call and shared by every window. n is clamped, so 0
    // gives set1 and 7 gives set3.
    static const platform::ImageList sets[3] = {platform::ImageList(QStringLiteral("set1")),
                                                platform::ImageList(QStringLiteral("set2")),
                                                platform::ImageList(QStringLiteral("set3"))};
    return sets[std::clamp(n, 1, 3) - 1];
}

const platform::ImageList &TForm3::ImageList7()
{
    static const platform::ImageList marks(QStringLiteral("itembar"));
    return marks;
}

TForm3::TForm3(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("眼商训练"));
    // A start value only; InitQuestion draws the set again for each question.
    PicSet = &ImageList(1);
    History.fill(0);

    // Bottom bar: item buttons and the close button.
    Panel1 = new TextPanel(this, QStringLiteral("bar_bottom.png"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ButtonGroup1 = new ItemButtonBar(Panel1);
    SpeedButton1 = new platform::PictureButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setPictures(platform::picture(QStringLiteral("exercise_close.png")),
                              platform::picture(QStringLiteral("exercise_close_hover.png")));
    SpeedButton1->resize(32, 32);
    SpeedButton1->setToolTip(QStringLiteral("关闭"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TForm3::Button1Click);

    // Top bar with the seconds counter.
    Panel7 = new TextPanel(this, QStringLiteral("bar_top.png"));
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setCaptionFont(makeFont("微软雅黑", 20));
    Panel7->setCaptionColour(Qt::blue);
    Panel7->hide();
    Panel8 = new QWidget(Panel7);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    // Two 37 × 37 digits, tens and units, side by side in the counter.
    Panel8->resize(78, kBarHeight);
    Image4 = makeImage(Panel8, "Image4", QRect(2, 2, 37, 37));
    Image3 = makeImage(Panel8, "Image3", QRect(39, 2, 37, 37));

    // Answer panels of the items, laid out by the items themselves.
    auto panel = [this](const char *name, QWidget *parent = nullptr) {
        auto *p = new TextPanel(parent ? parent : this);
        p->setObjectName(QString::fromLatin1(name));
        p->hide();
        return p;
    };
    Panel4 = panel("Panel4");
    Panel5 = panel("Panel5");
    Panel6 = panel("Panel6");
    Panel9 = panel("Panel9");
    Panel10 = panel("Panel10");
    Panel11 = panel("Panel11", Panel10);
    // Shown from the start, so it appears whenever Panel10 does.
    Panel11->show();
    Panel12 = panel("Panel12");
    Panel15 = panel("Panel15");
    Panel20 = panel("Panel20");
    Panel26 = panel("Panel26");
    // 64 cells made once and hidden on Panel6.
    for (int i = 0; i < 64; ++i) {
        auto *cell = new QLabel(Panel6);
        cell->setObjectName(QStringLiteral("SchulteCell%1").arg(i + 1));
        cell->hide();
        SchulteCells << cell;
    }

    // Items 1-5: the moving picture, the target notice and the question.
    Image1 = makeImage(this, "Image1", QRect(0, 0, 105, 105));
    // Mouse events pass through the moving picture to whatever lies below it.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->hide();

    Panel2 = panel("Panel2");
    Panel2->resize(275, 193);
    Image10 = new platform::PicturePanel(Panel2, QStringLiteral("target_bg.png"));
    Image10->setObjectName(QStringLiteral("Image10"));
    Image10->setGeometry(Panel2->rect());
    Label1 = makeLabel(Panel2, "Label1", QStringLiteral("请记忆图片出现的次数"), makeFont("微软雅黑", 19), kDeepBlue,
                       Qt::AlignCenter);
    Label1->setGeometry(0, 4, 275, 36);
    Image2 = makeImage(Panel2, "Image2", QRect(85, 52, 105, 105));

    Panel3 = panel("Panel3");
    Panel3->resize(313, 193);
    Image11 = new platform::PicturePanel(Panel3, QStringLiteral("question_bg.png"));
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setGeometry(Panel3->rect());
    Label2 = makeLabel(Panel3, "Label2", QStringLiteral("请选择图片出现的次数"), makeFont("微软雅黑", 16, true),
                       kDeepBlue, Qt::AlignCenter);
    Label2->setGeometry(0, 6, 313, 36);
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(Panel3);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        r->setFont(makeFont("华文中宋", 19, true));
        r->setGeometry(30 + i * 68, 101, 64, 36);
        r->setCursor(Qt::PointingHandCursor);
        r->setFocusPolicy(Qt::NoFocus);
        r->setStyleSheet(QStringLiteral(
            "QRadioButton{color:#1F5FA8;background:transparent;spacing:6px;}"
            "QRadioButton::indicator{width:14px;height:14px;border-radius:9px;border:2px solid #1F5FA8;"
            "background:white;}"
            "QRadioButton::indicator:hover{border-color:#FF9A40;}"
            "QRadioButton::indicator:checked{background:qradialgradient(cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
            "stop:0 #1F5FA8,stop:0.55 #1F5FA8,stop:0.65 white,stop:1 white);}"));
        // Every radio button reports itself to RadioButton1Click.
        connect(r, &QAbstractButton::clicked, this, [this, r] { RadioButton1Click(r); });
        RadioButtons[i] = r;
    }

    buildResultPanel();

    Timer2 = new platform::Timer(this, 1000);
    Timer3 = new platform::Timer(this, 1000);
    connect(Timer1, &platform::Timer::timeout, this, &TForm3::Timer1Timer);
    connect(Timer2, &platform::Timer::timeout, this, &TForm3::Timer2Timer);
    connect(Timer3, &platform::Timer::timeout, this, &TForm3::Timer3Timer);

    // One item object per number for the life of the window, indexed 1-18.
    for (int n = 1; n <= 18; ++n)
        m_items[n] = MakeExerciseItem(n, this);
    CurrentExerciseItem = [] { return Form3 ? Form3->ItemNo : 0; };

    // 12 is also the count InitQuestion sets for each question.
    ShowCounter(12);
    platform::fillWorkArea(this);
    layoutBars();
}

TForm3::~TForm3()
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    // A new run number makes every pending continuation of this window stale.
    ++m_run;
    // Wakes every wait of this window, so that no continuation outlives it.
    StopFlag = true;
}

ExerciseItem *TForm3::Item(int n) const { return n >= 1 && n <= 18 ? m_items[n].get() : nullptr; }

// Example: item 11 gives kQuestions[10] = 2 questions per run.
int TForm3::QuestionsPerRun() const { return ItemNo >= 1 && ItemNo <= 18 ? kQuestions[ItemNo - 1] : 0; }

// The score is printed as a double; a score of 12 reads "12".
QString TForm3::ScoreText() const { return QString::number(double(Score)); }

void TForm3::layoutBars()
{
    Panel1->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
    ButtonGroup1->move(12, (kBarHeight - ButtonGroup1->height()) / 2);
    SpeedButton1->move(width() - SpeedButton1->width() - 10, (kBarHeight - SpeedButton1->height()) / 2);
    Panel7->setGeometry(0, 0, width(), kBarHeight);
    Panel8->move(width() - Panel8->width() - 10, 0);
    // The result panel is laid out only while it is shown.
    if (!Panel27->isHidden()) {
        Panel27->setGeometry(0, 0, width(), height() - Panel1->height());
        Image8->setGeometry(Panel27->rect());
        Panel28->move((Panel27->width() - Panel28->width()) / 2, (Panel27->height() - Panel28->height()) / 2);
    }
}

void TForm3::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutBars();
    // FormResize: the window is opaque again.
    platform::setAlphaBlend(this, 255);
}

void TForm3::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xEA, 0xF5, 0xFF));
    g.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    p.fillRect(rect(), g);
}

void TForm3::showEvent(QShowEvent *e)
{
    platform::fillWorkArea(this);
    QWidget::showEvent(e);
    Shown = true;
}

void TForm3::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TForm3::FormClose()
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    Shown = false;
    // The run ends here: whatever of it still waits finds itself stale.
    ++m_run;
    StopFlag = true;
    // When the mark is up, the overlay is set back to picture 10 and hidden.
    if (m_markShown && Form4) {
        LoadImageListPicture(Form4->ImageList1, 10, Form4->Image1);
        Form4->hide();
        m_markShown = false;
    }
    // The notice is hidden only when this window opened it.
    if (m_noticeOpen && Form7 && Form7->isVisible()) {
        Form7->Timer1->stop();
        Form7->hide();
    }
    Panel2->hide();
    Image1->hide();
}

void TForm3::ResetItemBar()
{
    for (int n = 1; n <= 18; ++n)
        ButtonGroup1->setPicture(n, -1);
}

void TForm3::ShowCounter(int n) { DrawCounter(n, Image4, Image3); }

void TForm3::CentreAboveBottomBar(QWidget *control) const
{
    control->move((width() - control->width()) / 2, (height() - Panel1->height() - control->height()) / 2);
}

QPoint TForm3::CentredMarkPoint(const QWidget *control) const
{
    const int w = Form4 ? Form4->width() : 128;
    const int h = Form4 ? Form4->height() : 128;
    const QRect g = control->geometry();
    return QPoint(g.left() + (g.width() - w) / 2, g.top() + (g.height() - h) / 2);
}

QVector<QWidget *> TForm3::answerPanels() const
{
    return {Panel3, Panel4, Panel5, Panel6, Panel9, Panel10, Panel12, Panel15, Panel20, Panel26};
}

void TForm3::HideExercisePanels()
{
    for (QWidget *p : {Panel4, Panel5, Panel6, Panel9, Panel10, Panel12, Panel15, Panel20, Panel26})
        p->hide();
}

// ------------------------------------------------------------ start of an item

void TForm3::StartExercise(int n) { StartExerciseTask(n); }

QCoro::Task<> TForm3::StartExerciseTask(int n)
{
    if (n < 1 || n > 18)
        co_return;
    // The item's button gets picture 0 even when the start is refused below.
    ButtonGroup1->setPicture(n, 0);
    Panel27->hide();
    // Busy stays set until the notice is over, so a second start during the countdown returns
    // here.
    if (Busy)
        co_return;
    Busy = true;
    ItemNo = n;
    QPointer<TForm3> self(this);
    // Item 13 has a null title and starts at once, without a countdown.
    const Notice &notice = kNotices[n - 1];

    // The window stays transparent while the notice is in front.
    platform::setAlphaBlend(this, 0);
    HideExercisePanels();
    // Ends whatever of an earlier run still waits.
    StopFlag = true;
    // FormClose increments m_run, so closing the window during the notice makes run differ from
    // m_run below.
    const quint64 run = ++m_run;

    if (notice.title) {
        m_noticeOpen = true;
        if (Form7)
            platform::setOwner(Form7, this);
        const int r = co_await ShowCountdown(QString::fromUtf8(notice.title), QString::fromUtf8(notice.text), 5);
        // The window was destroyed during the countdown; no member may be touched.
        if (!self)
            co_return;
        m_noticeOpen = false;
        // r = 1 means the notice was already showing for someone else.
        if (r != 0 || run != m_run) {
            // No notice of ours, or the window was closed meanwhile: no run.
            platform::setAlphaBlend(this, 255);
            Busy = false;
            co_return;
        }
    }
    platform::setAlphaBlend(this, 255);
    ApplyLessonParams();
    // Counts and score are reset only once the notice has ended normally.
    QuestionNo = 0;
    WrongCount = 0;
    RightCount = 0;
    Score = 0;
    Busy = false;
    InitQuestion();
}

void TForm3::InitQuestion()
{
    // The stop flag is cleared and the run number bumped, so waits of the previous question find
    // themselves stale.
    StopFlag = false;
    ++m_run;
    HideExercisePanels();
    platform::randomize();
    // random(3) + 1 picks one of sets 1-3; ImageList's clamp keeps any other value within them.
    PicSet = &ImageList(platform::random(3) + 1);
    // The step timer ticks every 500 ms.
    Timer1->setInterval(500);
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    Panel3->hide();
    Panel2->hide();
    Image1->hide();
    // Only the first 50 entries of History are reset, to -1; the constructor zeroes the rest.
    std::fill(History.begin(), History.begin() + 50, -1);
    platform::randomize();
    // The target picture is one of 0-8.
    TargetPic = platform::random(9);
    TargetCount = 0;
    // Every question starts with 12 seconds on a hidden top bar that has no caption.
    Panel7->Tag = 12;
    ShowCounter(12);
    Panel7->hide();
    Panel7->setCaption(QString());
    Answered = false;
    // Every number 1-18 has an item kind, so the result branch below is taken only if its item is
    // null.
    if (ExerciseItem *item = Item(ItemNo))
        item->Setup();
    else if (ItemNo >= 1 && ItemNo <= 18)
        ShowResult(ScoreText()); // an item not built yet: its result is 0
}

// The close button: timers stop and the stop flag is set before close(); closeEvent then runs
// FormClose, which ends the run.
void TForm3::Button1Click()
{
    Panel27->hide();
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    StopFlag = true;
    close();
}
