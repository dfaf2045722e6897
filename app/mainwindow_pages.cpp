// The main window's pages (TForm1): the pages, the tool bars and their hover behaviour.
// The main window's pages, its top tool bar, the step tool bar of the course
// entry page, and the small hover behaviours (texts, markers, sound, music).
#include "app/categorybuttons.h"
#include "app/mainwindow.h"

#include "course/model.h"
#include "material/lessontextpage.h"
#include "material/librarypage.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "training/exercisewindow.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>

namespace {

// kInk colours body text and item labels, kTeal tool-button captions and time texts, and kDeepBlue
// only the eye page title.
const QColor kInk(0x1d, 0x4f, 0x73);
const QColor kTeal(0x13, 0x8c, 0x8c);
const QColor kDeepBlue(0x1f, 0x5f, 0xa8);

// Hover texts of the step tool bar (each begins with four blanks).
const QString kEyeTrainingText = QStringLiteral(
    "    此部分通过科学的视点移动、视觉综合、全脑影像、瞬间感知、视幅扩展、视觉集中、视幅范围等训练，"
    "迅速提升训练者的记忆力以及眼睛对文字的捕捉能力。");
const QString kMethodText = QStringLiteral(
    "    此训练是眼商训练的进一步升华，大量精选的文章结合三大快速阅读方法，不仅让训练者快速掌握三大快速阅读方法，"
    "还能扩大训练者的知识面和阅读效率。");
const QString kFreeText = QStringLiteral(
    "    此部分为了让训练者灵活自主的运用快速阅读方法，系统专门为训练者提供了2篇文章。在阅读的时候一定要运用快速阅读"
    "的方法进行阅读，阅读完每篇文章后回答相关的问题，回答完后，系统会自动显示阅读效果和得分。");
const QString kScoresText = QStringLiteral(
    "    此部分能让训练者非常清晰地看到自己每个部分的训练效果。因此每次完成眼商训练、方法实战、自主运用这三部分训练"
    "题目后，你的得分会立刻显示出来。");

// Attention tool bar: the two texts of each button.
const QString kMeditationUse = QStringLiteral("训练作用：集中注意力，放松心情，净化心灵。");
const QString kMeditationTime = QStringLiteral("训练时间：每次5～15分钟。");
const QString kGazeUse = QStringLiteral(
    "训练作用： 全脑快速阅读训练中最基础的注意力提升方法，它能让我们的视觉集中能力最大限度地发挥出来，"
    "最大限度地提升注意力。");
const QString kGazeTime = QStringLiteral("训练时间：每天早、中、晚各训练一次，每次10～15分钟。");
const QString kCardsUse = QStringLiteral("训练作用：提升注意力和眼睛的内视觉能力。");
const QString kCardsTime = QStringLiteral("训练时间：每天抽出30分钟的时间反复练习。");

// Mandala tool bar texts.
const QString kMandalaText = QStringLiteral(
    "为了能够随心所欲地看到自己希望看到的心像，也就是激发内视觉。这也叫右脑的活化，"
    "通过这种活化而使大脑具备照相式记忆的能力。");
const QString kTricolorText = QStringLiteral(
    "三色卡：眼睛直视屏幕中间的卡30秒钟，然后盯着电脑白屏并投射出卡片上各种颜色的互补色、形状、原色、心像。");

// Item labels of the course panel (the order of the course).
const char *const kCourseLabels[] = {"Label11", "Label12", "Label13", "lbl1",    "Label14", "Label15",
                                     "Label20", "Label19", "Label18", "Label17", "Label16", "Label30",
                                     "Label29", "Label28", "Label27", "Label26", "Label21", "Label34",
                                     "Label32", "Label33", "Label31", "Label39"};

// Calls back when the mouse enters or leaves a watched widget.
class HoverFilter : public QObject {
public:
    using Handler = std::function<void(QWidget *)>;
    // The filter is a child of parent and lives as long as it. An empty leave handler lets Leave
    // events pass without a call.
    HoverFilter(QObject *parent, Handler enter, Handler leave = {})
        : QObject(parent), m_enter(std::move(enter)), m_leave(std::move(leave))
    {
    }
    // Many widgets may share one filter; it stays installed for as long as the filter lives.
    void watch(QWidget *w) { w->installEventFilter(this); }

protected:
    // Returns false so the watched widget still receives its Enter and Leave events. The cast
    // holds because watch takes only widgets.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Enter && m_enter)
            m_enter(static_cast<QWidget *>(o));
        else if (e->type() == QEvent::Leave && m_leave)
            m_leave(static_cast<QWidget *>(o));
        return false;
    }

private:
    Handler m_enter, m_leave;
};

// Builds a plain-text label in the mapped UI font at size px. The object name is set only when
// non-empty, so unnamed labels cannot be found by name. Wrapped labels align top-left, while
// single lines are centred vertically.
QLabel *text(QWidget *parent, const QString &name, const QString &s, const QRect &geometry, int px,
             const QColor &color, bool wrap = false, bool bold = false)
{
    auto *l = new QLabel(s, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    QFont f = platform::mapFont(QStringLiteral("微软雅黑"), px);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(wrap);
    l->setAlignment(wrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    // Setting one colour for the active, inactive and disabled groups keeps the text colour even
    // under a disabled parent, as with the eye page header.
    QPalette pal = l->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, color);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, color);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

// A rounded push button in the look of the page pictures' button faces.
QPushButton *pillButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                        bool accent = false)
{
    // The radius is half the height, so a 36 px button gets 18 px corners and fully round ends.
    // accent swaps the blue gradient for an orange one, which the start buttons use.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    // NoFocus keeps a click from moving keyboard focus to the button.
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = platform::mapFont(QStringLiteral("微软雅黑"), 15);
    f.setBold(true);
    b->setFont(f);
    const QString top = accent ? QStringLiteral("#ffb36b") : QStringLiteral("#5aa0e8");
    const QString bottom = accent ? QStringLiteral("#f07f2a") : QStringLiteral("#1f5fa8");
    const QString hoverTop = accent ? QStringLiteral("#ffc58c") : QStringLiteral("#79b6f2");
    const int radius = geometry.height() / 2;
    // %1 is the radius, %2 and %3 the top and bottom colours, and %4 the hover top. Hover keeps
    // the bottom colour, and pressing shows the bottom colour flat.
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 1px solid rgba(255,255,255,150);"
                                    " border-radius: %1px; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                    " stop:0 %2, stop:1 %3); }"
                                    "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                    " stop:0 %4, stop:1 %3); }"
                                    "QPushButton:pressed { background: %3; }")
                         .arg(radius)
                         .arg(top, bottom, hoverTop));
    return b;
}

// A button of a picture tool bar: picture above, caption below.
platform::PictureButton *toolButton(QWidget *bar, const char *name, const QString &caption, const QRect &geometry,
                                    const QPixmap &normal, const QPixmap &hover = {})
{
    // The hover picture defaults to an empty pixmap. Captions start in kTeal, which buildToolBar
    // overrides.
    auto *b = new platform::PictureButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setPictures(normal, hover);
    b->setCaption(caption);
    b->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));
    b->setCaptionColor(kTeal);
    return b;
}

QWidget *bar(QWidget *parent, const char *name, const QRect &geometry)
{
    // Plain positioned container that holds a tool bar's buttons; children take their geometry
    // relative to it.
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// The page's full-page picture; a page whose own picture is missing shows the
// quiet statistics picture rather than a bare colour.
QString pageFace(const char *file)
{
    // Falls back only when the named picture is missing; e.g. a missing page_byte.png makes the
    // byte page show the statistics picture.
    const QString name = QString::fromLatin1(file);
    return platform::hasPicture(name) ? name : QStringLiteral("page_stats.png");
}

} // namespace

void TForm1::buildPages()
{
    // Each entry gives a page's object name, its caption (stored as window title) and its picture;
    // a null picture means a plain fill instead.
    struct PageDef {
        const char *name;
        const char *caption;
        const char *face;
    };
    static const PageDef kPages[] = {
        {"bskntbsht1", "进入界面", "page_entry.png"},
        {"bskntbsht2", "统计", "page_stats.png"},
        {"bskntbsht9", "单项成绩", "page_stats.png"},
        {"bskntbsht3", "阅读", "page_library.png"},
        {"bskntbsht7", "导入界面", "page_import.png"},
        {"bsSkinTabSheet2", "眼商训练", "page_eye.png"},
        {"TabSheet12", "注意力界面", "page_attention.png"},
        {"TabSheet10", "黑白卡", "page_cards.png"},
        {"TabSheet11", "冥想", "page_meditation.png"},
        {"bskntbsht5", "字节训练", "page_byte.png"},
        {"bskntbsht6", "舒尔特表", "page_schulte.png"},
        {"bskntbsht10", "曼陀罗", "page_mandala.png"},
        {"bskntbsht8", "学员中心", nullptr},
        {"bskntbsht4", "注意力训练", "page_attention.png"},
    };
    // Pages join PageControl1 in table order, so their stack indices follow this table. The
    // learner centre has no picture and gets a light blue fill.
    for (const PageDef &d : kPages) {
        auto *p = d.face ? new platform::PicturePanel(PageControl1, pageFace(d.face))
                         : new platform::PicturePanel(PageControl1);
        p->setObjectName(QString::fromLatin1(d.name));
        p->setWindowTitle(QString::fromUtf8(d.caption));
        if (!d.face)
            p->setFill(QColor(0xea, 0xf5, 0xff));
        PageControl1->addWidget(p);
    }
    // The builders look pages up by name, so they must run after the loop. wireNavigation puts
    // hover onto Button3 from buildEntryPage, so it must come after the builders.
    buildEntryPage();
    buildEyePage();
    buildByteTrainingPage();
    buildAttentionPages();
    buildSchultePage();
    buildMandalaPage();
    buildCentrePage();
    buildChartPages();
    // Library and LessonTexts sit on the reading and import pages; ToolButton3Click calls Library,
    // so it must exist before that button is used.
    Library = new LibraryPage(page(QStringLiteral("bskntbsht3")));
    LessonTexts = new LessonTextPage(page(QStringLiteral("bskntbsht7")));
    wireNavigation();
    wireLaunchers();
}

void TForm1::buildToolBar()
{
    // Captions, names and handlers are matched by index i across the three tables, so they must
    // keep the same order.
    static const char *kCaptions[10] = {"   训练体系  ", "成长记录", "眼商训练", "注意力训练", "无声阅读",
                                        "舒尔特表",     " 阅读训练  ", "曼陀罗卡", "学员中心", "退出"};
    static const char *kNames[10] = {"ToolButton1",  "ToolButton2", "ToolButton16", "ToolButton5",  "ToolButton17",
                                     "ToolButton4",  "ToolButton3", "ToolButton18", "ToolButton14", "ToolButton8"};
    // Built once on the first call and kept for later ones; picture i of each list belongs to
    // button i.
    static const platform::ImageList normal(QStringLiteral("tb_main"));
    static const platform::ImageList hover(QStringLiteral("tb_main_hover"));
    using Handler = void (TForm1::*)();
    static const Handler kClicks[10] = {&TForm1::ToolButton1Click,  &TForm1::ToolButton2Click,
                                        &TForm1::ToolButton16Click, &TForm1::ToolButton5Click,
                                        &TForm1::ToolButton17Click, &TForm1::ToolButton4Click,
                                        &TForm1::ToolButton3Click,  &TForm1::ToolButton18Click,
                                        &TForm1::ToolButton14Click, &TForm1::ToolButton8Click};
    // Buttons are 84 px apart and 83 wide, leaving a 1 px gap: button 3 starts at x = 252.
    for (int i = 0; i < 10; ++i) {
        auto *b = toolButton(ToolBar1, kNames[i], QString::fromUtf8(kCaptions[i]), QRect(i * 84, 0, 83, 95),
                             normal.picture(i), hover.picture(i));
        // Overrides the kTeal set by toolButton with rgb(0,128,128).
        b->setCaptionColor(QColor(0, 128, 128));
        connect(b, &QAbstractButton::clicked, this, kClicks[i]);
        // Every main button goes through ToolButton1MouseEnter, which stops media and plays the
        // button sound; the leave handler does nothing.
        connect(b, &platform::PictureButton::mouseEntered, this, &TForm1::ToolButton1MouseEnter);
        connect(b, &platform::PictureButton::mouseLeft, this, &TForm1::ToolButton1MouseLeave);
    }
}

// The course entry page: the step tool bar, the step description and the way back.
void TForm1::buildEntryPage()
{
    // The step bar uses pictures 1 to 4 of the step lists; picture 0 is not used here.
    QWidget *p = page(QStringLiteral("bskntbsht1"));
    ToolBar2 = bar(p, "ToolBar2", QRect(30, 5, 507, 94));
    static const platform::ImageList normal(QStringLiteral("tb_step"));
    static const platform::ImageList hover(QStringLiteral("tb_step_hover"));
    struct Step {
        const char *name;
        const char *caption;
    };
    static const Step kSteps[4] = {{"ToolButton6", "   眼商训练   "},
                                   {"ToolButton7", "方法实战"},
                                   {"ToolButton9", "自主运用"},
                                   {"ToolButton19", "本节成绩"}};
    platform::PictureButton *buttons[4] = {};
    // Buttons are 122 px apart and 105 wide. All four share ToolButton6MouseEnter, which tells
    // them apart by comparing pointers with the members set below.
    for (int i = 0; i < 4; ++i) {
        buttons[i] = toolButton(ToolBar2, kSteps[i].name, QString::fromUtf8(kSteps[i].caption),
                                QRect(i * 122, 0, 105, 93), normal.picture(i + 1), hover.picture(i + 1));
        connect(buttons[i], &platform::PictureButton::mouseEntered, this, &TForm1::ToolButton6MouseEnter);
    }
    // These members are set only here; updateStepButtons and ToolButton6MouseEnter work through
    // them.
    ToolButton6 = buttons[0];
    ToolButton7 = buttons[1];
    ToolButton9 = buttons[2];
    ToolButton19 = buttons[3];
    connect(ToolButton6, &QAbstractButton::clicked, this, &TForm1::ToolButton6Click);
    connect(ToolButton7, &QAbstractButton::clicked, this, &TForm1::ToolButton7Click);
    connect(ToolButton9, &QAbstractButton::clicked, this, &TForm1::ToolButton9Click);
    connect(ToolButton19, &QAbstractButton::clicked, this, &TForm1::ToolButton19Click);

    // Starts without the four leading blanks that the hover texts keep, so the first hover adds
    // the indent.
    Label53 = text(p, QStringLiteral("Label53"), kEyeTrainingText.mid(4), QRect(44, 134, 596, 145), 16, kInk, true);

    // Button3 must exist before wireNavigation, which puts the hover sound on it.
    Button3 = pillButton(p, "Button3", QStringLiteral("返 回"), QRect(736, 350, 104, 36));
    connect(Button3, &QAbstractButton::clicked, this, &TForm1::Button3Click);
}

// The eye-training practice page: header, the item labels and two enter buttons.
void TForm1::buildEyePage()
{
    // Eye practice page: a header text, a title, sixteen item labels with a hover marker, four
    // off-page labels and two entry buttons.
    QWidget *p = page(QStringLiteral("bsSkinTabSheet2"));
    auto *header = new QWidget(p);
    header->setObjectName(QStringLiteral("eyePageHeader"));
    header->setGeometry(40, 62, 680, 80);
    text(header, QString(),
         QStringLiteral("此部分通过科学的视点移动、视觉综合、全脑影像、瞬间感知、视幅扩展、视觉集中、视幅范围等训练，"
                        "迅速提升训练者的记忆力以及眼睛对文字的捕捉能力。"),
         QRect(0, 0, 680, 80), 15, QColor(0x3a, 0x5a, 0x70), true);
    // The disabled header keeps its colour because text() set that colour for the disabled group
    // too.
    header->setEnabled(false);
    text(p, QStringLiteral("eyePageTitle"), QStringLiteral("眼商专项训练项目"), QRect(40, 22, 400, 34), 22, kDeepBlue, false,
         true);

    // Marker that moves next to a hovered item label and hides again on leave.
    Image22 = new QLabel(p);
    Image22->setObjectName(QStringLiteral("Image22"));
    Image22->setGeometry(0, 0, 79, 31);
    Image22->setPixmap(platform::picture(QStringLiteral("marker.png")));
    Image22->hide();

    // Items 1-5, 6-10, 12, 14, 16, 17, 15, and 18, in four rows.
    struct ItemLabel {
        const char *name;
        int item;
    };
    // Laid out row by row in five columns: label n goes to column n % 5 and row n / 5. So Label54
    // (n = 10) lands at (136, 259), and Label59 (n = 15) is alone in row 3 at (136, 299).
    static const ItemLabel kLabels[] = {
        {"Label40", 1},  {"Label41", 2},  {"Label42", 3},  {"Label64", 4},  {"Label3", 5},
        {"Label44", 6},  {"Label49", 7},  {"Label48", 8},  {"Label47", 9},  {"Label36", 10},
        {"Label54", 12}, {"Label52", 14}, {"Label50", 16}, {"Label61", 17}, {"Label38", 15},
        {"Label59", 18},
    };
    static const int kLeft[5] = {136, 266, 396, 538, 656};
    static const int kTop[4] = {179, 219, 259, 299};
    // One filter serves all sixteen labels, moving Image22 on enter and hiding it on leave.
    auto *markers = new HoverFilter(
        this, [this](QWidget *w) { Label40MouseEnter(w); }, [this](QWidget *w) { Label40MouseLeave(w); });
    int n = 0;
    for (const ItemLabel &l : kLabels) {
        QLabel *w = text(p, QString::fromLatin1(l.name), ItemName(l.item), QRect(kLeft[n % 5], kTop[n / 5], 64, 21),
                         14, kInk);
        w->setAlignment(Qt::AlignCenter);
        w->setCursor(Qt::PointingHandCursor);
        markers->watch(w);
        ++n;
    }
    // Second labels of items 5, 10, 15 and reading kind 2 lie beyond the page's edge.
    static const ItemLabel kHidden[] = {{"Label43", 5}, {"Label46", 10}, {"Label51", 15}, {"Label57", 21}};
    // x = 935 lies beyond the page picture's edge, and kTop[i] gives each label its row.
    for (int i = 0; i < 4; ++i)
        text(p, QString::fromLatin1(kHidden[i].name), ItemName(kHidden[i].item), QRect(935, kTop[i], 64, 21), 14, kInk);
    // Raising the marker and then each item label puts the marker above the page picture but
    // beneath the label texts. The findChild result is used unchecked, so every name in kLabels
    // must have been created by the loop above.
    Image22->raise();
    for (const ItemLabel &l : kLabels)
        p->findChild<QLabel *>(QString::fromLatin1(l.name))->raise();

    // Flat buttons over the two button faces of the page picture.
    SpeedButton7 = new platform::PictureButton(p);
    // Both transparent buttons over the picture's button faces open the entry page, with its
    // lesson checks.
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    SpeedButton7->setGeometry(640, 345, 96, 34);
    SpeedButton7->setTransparentFace(true);
    SpeedButton8 = new platform::PictureButton(p);
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    SpeedButton8->setGeometry(760, 345, 96, 34);
    SpeedButton8->setTransparentFace(true);
    connect(SpeedButton7, &QAbstractButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton8, &QAbstractButton::clicked, this, &TForm1::SpeedButton3Click);
}

// The attention page with its tool bar, and its two sub-pages.
void TForm1::buildAttentionPages()
{
    // Three buttons sit 120 px apart down the bar. ToolButton41 only swaps the texts on hover,
    // while 40 opens meditation and 42 opens the cards.
    QWidget *p = page(QStringLiteral("TabSheet12"));
    QWidget *tb = bar(p, "ToolBar8", QRect(13, 13, 118, 378));
    static const platform::ImageList pics(QStringLiteral("tb_attn"));
    static const char *kNames[3] = {"ToolButton40", "ToolButton41", "ToolButton42"};
    static const char *kCaptions[3] = {" 冥想  ", "  固点凝视  ", "黑白卡"};
    for (int i = 0; i < 3; ++i) {
        auto *b = toolButton(tb, kNames[i], QString::fromUtf8(kCaptions[i]), QRect(6, 22 + i * 120, 106, 100),
                             pics.picture(i));
        connect(b, &platform::PictureButton::mouseEntered, this, &TForm1::btn40MouseEnter);
    }
    // Looked up by name inside the bar, and both names were created just above.
    connect(tb->findChild<QAbstractButton *>(QStringLiteral("ToolButton40")), &QAbstractButton::clicked, this,
            &TForm1::ToolButton40Click);
    connect(tb->findChild<QAbstractButton *>(QStringLiteral("ToolButton42")), &QAbstractButton::clicked, this,
            &TForm1::ToolButton42Click);
    // The labels start with the gaze texts, the same pair that ToolButton5Click restores.
    Label56 = text(p, QStringLiteral("Label56"), kGazeUse, QRect(178, 252, 640, 78), 16, kInk, true);
    Label63 = text(p, QStringLiteral("Label63"), kGazeTime, QRect(178, 336, 640, 30), 16, kTeal);

    // Black-and-white cards: four card buttons and the way back.
    QWidget *cards = page(QStringLiteral("TabSheet10"));
    QWidget *tb4 = bar(cards, "ToolBar4", QRect(40, 22, 520, 104));
    static const platform::ImageList cardPics(QStringLiteral("tb_cards"));
    static const char *kCards[4] = {"ToolButton22", "ToolButton23", "ToolButton24", "ToolButton25"};
    for (int i = 0; i < 4; ++i) {
        // Captionless transparent card buttons, 124 px apart. Hover plays the button sound; no
        // click is connected to them in this function.
        auto *b = toolButton(tb4, kCards[i], QString(), QRect(i * 124, 4, 96, 96), cardPics.picture(i));
        b->setTransparentFace(true);
        connect(b, &platform::PictureButton::mouseEntered, this, &TForm1::ToolButton1MouseEnter);
    }
    // Both back buttons return to the attention page through Button10Click.
    auto *back6 = pillButton(cards, "Button6", QStringLiteral("返 回"), QRect(712, 55, 104, 36));
    connect(back6, &QAbstractButton::clicked, this, &TForm1::Button10Click);

    // Meditation: start and back.
    QWidget *med = page(QStringLiteral("TabSheet11"));
    text(med, QString(), kMeditationUse, QRect(42, 80, 400, 26), 15, kInk);
    text(med, QString(), kMeditationTime, QRect(42, 108, 400, 26), 15, kTeal);
    auto *start = pillButton(med, "Button2", QStringLiteral("开始冥想"), QRect(42, 154, 124, 36), true);
    auto *back7 = pillButton(med, "Button7", QStringLiteral("返 回"), QRect(182, 154, 104, 36));
    // Only the start button gets the hover sound; no click is connected to it in this function.
    auto *hover = new HoverFilter(this, [this](QWidget *w) { ToolButton1MouseEnter(w); });
    hover->watch(start);
    connect(back7, &QAbstractButton::clicked, this, &TForm1::Button10Click);

    // Byte training: the settings in the page's font, purpose and start.
    QWidget *byte = page(QStringLiteral("bskntbsht5"));
    // Re-fonts every child the byte page has at this point, which includes what
    // buildByteTrainingPage built earlier. Label65 and Button10 are created afterwards and keep
    // their own fonts.
    for (QWidget *w : byte->findChildren<QWidget *>())
        w->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 13));
    Label65 = text(byte, QStringLiteral("Label65"),
                   QStringLiteral("字节训练的目的：迅速消除音读和心诵，提升眼睛对文字的捕捉能力以及瞬间感知能力，"
                                  "同时还能提升注意力，初学者一般从一目三字开始，配合自己的进度，不断提升难度，"
                                  "一直练到最后一目十二字。"),
                   QRect(44, 110, 420, 160), 16, kInk, true);
    // No click handler is connected to this button in this function.
    pillButton(byte, "Button10", QStringLiteral("开始训练"), QRect(683, 334, 144, 42), true);
}

// Schulte tables of seven sizes.
void TForm1::buildSchultePage()
{
    QWidget *p = page(QStringLiteral("bskntbsht6"));
    QWidget *tb = bar(p, "ToolBar7", QRect(24, 11, 816, 100));
    static const platform::ImageList pics(QStringLiteral("tb_schulte"));
    static const char *kNames[7] = {"ToolButton33", "ToolButton39", "ToolButton34", "ToolButton35",
                                    "ToolButton36", "ToolButton37", "ToolButton38"};
    // Captions come from the cell counts; e.g. button 2 reads "25表" and sits at x = 10 + 2 * 114 =
    // 238.
    static const int kCells[7] = {12, 16, 25, 30, 36, 49, 64};
    for (int i = 0; i < 7; ++i) {
        auto *b = toolButton(tb, kNames[i], QStringLiteral("%1表").arg(kCells[i]), QRect(10 + i * 114, 0, 100, 100),
                             pics.picture(i));
        connect(b, &platform::PictureButton::mouseEntered, this, &TForm1::ToolButton1MouseEnter);
    }
}

// Mandala and three-colour cards.
void TForm1::buildMandalaPage()
{
    QWidget *p = page(QStringLiteral("bskntbsht10"));
    QWidget *tb = bar(p, "tlb1", QRect(24, 11, 280, 100));
    static const platform::ImageList pics(QStringLiteral("tb_mandala"));
    // Both buttons share btn1MouseEnter, which chooses the Label45 text by object name.
    auto *b1 = toolButton(tb, "btn1", QStringLiteral("曼陀罗卡"), QRect(22, 0, 106, 100), pics.picture(0));
    auto *b2 = toolButton(tb, "btn2", QStringLiteral("三色卡"), QRect(148, 0, 106, 100), pics.picture(1));
    connect(b1, &platform::PictureButton::mouseEntered, this, &TForm1::btn1MouseEnter);
    connect(b2, &platform::PictureButton::mouseEntered, this, &TForm1::btn1MouseEnter);
    Label45 = text(p, QStringLiteral("Label45"), kMandalaText, QRect(44, 162, 392, 196), 16, kInk, true);
}

// The learner centre: side tool bar and the links and contact sub-pages.
void TForm1::buildCentrePage()
{
    // A 106 px side bar sits beside a stack of two picture sub-pages: links at index 0 and contact
    // at index 1, chosen by ToolButton31 and ToolButton29.
    QWidget *p = page(QStringLiteral("bskntbsht8"));
    auto *panel = new QWidget(p);
    panel->setObjectName(QStringLiteral("Panel20"));
    panel->setGeometry(4, 6, 856, 395);
    QWidget *tb = bar(panel, "ToolBar6", QRect(0, 0, 106, 395));
    static const platform::ImageList pics(QStringLiteral("tb_side"));
    static const platform::ImageList hover(QStringLiteral("tb_side_hover"));
    auto *b31 = toolButton(tb, "ToolButton31", QStringLiteral("    了解Lumvex   "), QRect(0, 20, 106, 100),
                           pics.picture(0), hover.picture(0));
    auto *b29 = toolButton(tb, "ToolButton29", QStringLiteral("联系方式"), QRect(0, 130, 106, 100), pics.picture(1),
                           hover.picture(1));
    for (auto *b : {b31, b29})
        connect(b, &platform::PictureButton::mouseEntered, this, &TForm1::ToolButton1MouseEnter);
    connect(b31, &QAbstractButton::clicked, this, &TForm1::ToolButton31Click);
    connect(b29, &QAbstractButton::clicked, this, &TForm1::ToolButton29Click);

    PageControl3 = new QStackedWidget(panel);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    // Starts at x = 108, two pixels right of the 106-wide side bar.
    PageControl3->setGeometry(108, 0, 748, 393);
    auto *links = new platform::PicturePanel(PageControl3, QStringLiteral("centre_links.png"));
    links->setObjectName(QStringLiteral("TabSheet13"));
    auto *contact = new platform::PicturePanel(PageControl3, QStringLiteral("centre_contact.png"));
    contact->setObjectName(QStringLiteral("TabSheet14"));
    PageControl3->addWidget(links);
    PageControl3->addWidget(contact);
}

// Lesson list, enter button and the markers of the course panel.
void TForm1::wireNavigation()
{
    // SpeedButton11 opens the entry page, like the two buttons on the eye page.
    connect(CategoryButtons1, &CategoryButtons::buttonClicked, this, &TForm1::CategoryButtons1ButtonClicked);
    connect(CategoryButtons1, &CategoryButtons::selectedItemChange, this, &TForm1::CategoryButtons1SelectedItemChange);
    connect(CategoryButtons1, &CategoryButtons::mouseEntered, this, &TForm1::CategoryButtons1MouseEnter);
    connect(SpeedButton11, &QAbstractButton::clicked, this, &TForm1::SpeedButton3Click);

    // Labels not found in Panel25 are skipped. One filter moves Image7 for all course labels.
    auto *markers = new HoverFilter(
        this, [this](QWidget *w) { Label11MouseEnter(w); }, [this](QWidget *w) { Label11MouseLeave(w); });
    for (const char *name : kCourseLabels)
        if (QLabel *l = Panel25->findChild<QLabel *>(QString::fromLatin1(name)))
            markers->watch(l);
    // The marker lies beneath the label texts.
    Image7->raise();
    for (const char *name : kCourseLabels)
        if (QLabel *l = Panel25->findChild<QLabel *>(QString::fromLatin1(name)))
            l->raise();

    auto *back = new HoverFilter(this, [this](QWidget *w) { ToolButton1MouseEnter(w); });
    back->watch(Button3);
}

// ------------------------------------------------------------ page switches

void TForm1::ToolButton1Click()
{
    // PracticePage -1 marks that no practice page is open; media stops before the course panel
    // comes back.
    PracticePage = -1;
    StopMedia();
    showCoursePanel();
}

// Library opens its content only after its page has been made active.
void TForm1::ToolButton3Click()
{
    showPageControl();
    StopMedia();
    setActivePage(QStringLiteral("bskntbsht3"));
    Library->openPage();
}

// The eye practice page opens even when choosing a lesson failed, because the result is ignored;
// PracticePage 1 marks this page.
void TForm1::ToolButton16Click()
{
    StopMedia();
    chooseFirstLessonIfNone();
    PracticePage = 1;
    showPage(QStringLiteral("bsSkinTabSheet2"));
    ResetItemButtons();
}

// Like the eye page, the Schulte page falls back to the first lesson and clears both item bars.
void TForm1::ToolButton4Click()
{
    showPageControl();
    chooseFirstLessonIfNone();
    StopMedia();
    setActivePage(QStringLiteral("bskntbsht6"));
    ResetItemButtons();
}

// Restores the gaze pair, since hovering over the other attention buttons may have replaced those
// texts.
void TForm1::ToolButton5Click()
{
    showPageControl();
    StopMedia();
    setActivePage(QStringLiteral("TabSheet12"));
    Label56->setText(kGazeUse);
    Label63->setText(kGazeTime);
}

void TForm1::ToolButton17Click()
{
    showPageControl();
    StopMedia();
    setActivePage(QStringLiteral("bskntbsht5"));
}

void TForm1::ToolButton18Click()
{
    showPageControl();
    // Nothing of an earlier item may tick on in the exercise window; a run
    // still showing there keeps its clocks.
    if (Form3 && !runActive()) {
        Form3->Timer1->stop();
        Form3->Timer2->stop();
        Form3->Timer3->stop();
    }
    // The result is ignored, so the mandala page opens even if the lesson load failed.
    chooseFirstLessonIfNone();
    StopMedia();
    setActivePage(QStringLiteral("bskntbsht10"));
    ResetItemButtons();
}

// Always opens on the links sub-page. The page is chosen before the page control is shown, the
// reverse of the other switches.
void TForm1::ToolButton14Click()
{
    PageControl3->setCurrentIndex(0);
    setActivePage(QStringLiteral("bskntbsht8"));
    showPageControl();
}

void TForm1::ToolButton31Click() { PageControl3->setCurrentIndex(0); }
void TForm1::ToolButton29Click() { PageControl3->setCurrentIndex(1); }

void TForm1::ToolButton40Click() { setActivePage(QStringLiteral("TabSheet11")); }
void TForm1::ToolButton42Click() { setActivePage(QStringLiteral("TabSheet10")); }

// Shared way back from the cards and meditation pages to the attention page.
void TForm1::Button10Click()
{
    StopMedia();
    setActivePage(QStringLiteral("TabSheet12"));
}

// Leaves the entry page for the course panel without stopping media.
void TForm1::Button3Click() { showCoursePanel(); }

// -------------------------------------------------------------------- hover

void TForm1::ToolButton1MouseEnter(QWidget *)
{
    // Every hover routed here stops playing media before the button sound starts.
    StopMedia();
    PlayBtnSound();
}

// Connected as the main tool bar's leave handler; it does nothing.
void TForm1::ToolButton1MouseLeave(QWidget *) {}

// Compares pointers with the four step members. An unknown control leaves the text as it is but
// still plays the sound.
void TForm1::ToolButton6MouseEnter(QWidget *control)
{
    if (control == ToolButton6)
        Label53->setText(kEyeTrainingText);
    else if (control == ToolButton7)
        Label53->setText(kMethodText);
    else if (control == ToolButton9)
        Label53->setText(kFreeText);
    else if (control == ToolButton19)
        Label53->setText(kScoresText);
    PlayBtnSound();
}

void TForm1::btn40MouseEnter(QWidget *control)
{
    // A null control gives an empty name that matches no button, so only the sound plays.
    const QString name = control ? control->objectName() : QString();
    if (name == QLatin1String("ToolButton40")) {
        Label56->setText(kMeditationUse);
        Label63->setText(kMeditationTime);
    } else if (name == QLatin1String("ToolButton41")) {
        Label56->setText(kGazeUse);
        Label63->setText(kGazeTime);
    } else if (name == QLatin1String("ToolButton42")) {
        Label56->setText(kCardsUse);
        Label63->setText(kCardsTime);
    }
    PlayBtnSound();
}

void TForm1::btn1MouseEnter(QWidget *control)
{
    // Same name rule as btn40MouseEnter: an unknown or null control changes no text.
    const QString name = control ? control->objectName() : QString();
    if (name == QLatin1String("btn1"))
        Label45->setText(kMandalaText);
    else if (name == QLatin1String("btn2"))
        Label45->setText(kTricolorText);
    PlayBtnSound();
}

void TForm1::Label11MouseEnter(QWidget *label)
{
    // Same offset as Label40MouseEnter, taken from the label's position within its parent.
    Image7->move(label->x() - 8, label->y() - 3);
    Image7->show();
}

void TForm1::Label11MouseLeave(QWidget *) { Image7->hide(); }

void TForm1::Label40MouseEnter(QWidget *label)
{
    // The marker goes 8 px left and 3 px up from the label's corner; e.g. a label at (136, 179)
    // places it at (128, 176).
    Image22->move(label->x() - 8, label->y() - 3);
    Image22->show();
}

void TForm1::Label40MouseLeave(QWidget *) { Image22->hide(); }

// Entering the lesson list stops any playing media.
void TForm1::CategoryButtons1MouseEnter() { StopMedia(); }

// Plays the button sound on every change of the list's selection.
void TForm1::CategoryButtons1SelectedItemChange() { PlayBtnSound(); }
