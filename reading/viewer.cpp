// The free-reading viewer (TForm6): its panels, page layouts and paging, colours, fonts, settings.
// The viewer window: its two panels, the page panel's layouts and paging, the
// colour and font settings, and the settings kept between runs of the program.
#include "reading/viewer.h"

#include "platform/settings.h"
#include "platform/text.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/viewer_run.h"
#include "reading/viewercolorbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

TForm6 *Form6 = nullptr;

namespace {

const QColor kHotLight(0, 102, 204); // the side bars
const QColor kSilver(192, 192, 192);
constexpr int kSideWidth = 201;
constexpr int kBarHeight = 41;

QFont uiFont(int px = 14) { return platform::mapFont(QStringLiteral("微软雅黑"), px); }

template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QWidget *makePanel(QWidget *parent, const char *name, const QString &style = {})
{
    auto *w = named(new QWidget(parent), name);
    if (!style.isEmpty()) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(style);
    }
    return w;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, bool light = false)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(uiFont(15));
    b->setMinimumSize(96, 30);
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

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = named(new QLabel(caption, parent), name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(uiFont(14));
    l->setStyleSheet(QStringLiteral("color:white;"));
    return l;
}

const QString kComboStyle = QStringLiteral(
    "QComboBox{background:white;color:#1B2B3C;border:1px solid #0A4C8F;border-radius:4px;padding:2px 6px;"
    "min-height:24px;}"
    "QComboBox QAbstractItemView{background:white;color:#1B2B3C;selection-background-color:#CFE3F8;"
    "selection-color:#0B2F57;}");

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
QWidget *makeSection(QWidget *parent, const char *name, const QString &caption, QVBoxLayout *&body)
{
    auto *section = named(new QWidget(parent), name);
    auto *v = new QVBoxLayout(section);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QToolButton(section);
    head->setText(caption);
    head->setCheckable(true);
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
    QObject::connect(head, &QToolButton::toggled, content, [head, content](bool open) {
        content->setVisible(open);
        head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return section;
}

void addRow(QVBoxLayout *body, QWidget *label, QWidget *control)
{
    if (body->count() > 0)
        body->addSpacing(8);
    body->addWidget(label);
    body->addWidget(control);
}

QStringList speedItems()
{
    QStringList items;
    for (int s = 600; s <= 8000; s += 200)
        items << QStringLiteral("%1字/分钟").arg(s);
    for (int s : {8500, 9000, 10000})
        items << QStringLiteral("%1字/分钟").arg(s);
    return items;
}

const QStringList kSchemes = {QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")};

// The sheet a column of text lies on: the background colour of the page, with
// a thin edge and a soft shadow.
class Sheet : public QWidget {
public:
    using QWidget::QWidget;
    QColor color = ViewerColorBox::btnFace();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -3.5, -3.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(r.translated(2, 2), 4, 4);
        p.setPen(QColor(150, 160, 172));
        p.setBrush(color);
        p.drawRoundedRect(r, 4, 4);
    }
};

} // namespace

// ------------------------------------------------------------------ creation

TForm6::TForm6(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("阅读"));
    setFont(uiFont(14));
    Timer1 = new platform::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    buildPagePanel();
    buildFollowPanel();
    resize(1280, 800);
    arrangePanels();
    FormCreate();
}

TForm6::~TForm6()
{
    // Runs still waiting find their window gone and end.
    for (RunPtr *slot : {&m_paced, &m_follow})
        if (*slot) {
            (*slot)->form = nullptr;
            endRun(*slot);
        }
}

void TForm6::buildPagePanel()
{
    Panel1 = makePanel(this, "Panel1");
    Panel2 = makePanel(Panel1, "Panel2",
                       QStringLiteral("#Panel2{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #0A6FD6,"
                                      "stop:1 %1);border-right:1px solid #004C99;}")
                           .arg(kHotLight.name()));
    auto *side = new QVBoxLayout(Panel2);
    side->setContentsMargins(0, 0, 0, 0);
    panel5 = makePanel(Panel2, "panel5");
    side->addWidget(panel5);
    auto *p5 = new QVBoxLayout(panel5);
    p5->setContentsMargins(0, 0, 0, 0);
    CategoryPanelGroup1 = makePanel(panel5, "CategoryPanelGroup1");
    p5->addWidget(CategoryPanelGroup1);
    p5->addStretch(1);
    auto *group = new QVBoxLayout(CategoryPanelGroup1);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(0);

    QVBoxLayout *body = nullptr;
    CategoryPanel1 = makeSection(CategoryPanelGroup1, "CategoryPanel1", QStringLiteral("阅读设置"), body);
    group->addWidget(CategoryPanel1);
    Label1 = makeLabel(CategoryPanel1, "Label1", QStringLiteral("阅读模式"));
    ComboBox1 = makeCombo<QComboBox>(CategoryPanel1, "ComboBox1",
                                     {QStringLiteral("系统翻页模式"), QStringLiteral("手动翻页模式")});
    addRow(body, Label1, ComboBox1);
    Label2 = makeLabel(CategoryPanel1, "Label2", QStringLiteral("阅读速率"));
    ComboBox2 = makeCombo<QComboBox>(CategoryPanel1, "ComboBox2", speedItems());
    addRow(body, Label2, ComboBox2);
    Label3 = makeLabel(CategoryPanel1, "Label3", QStringLiteral("字体大小"));
    ComboBox3 = makeCombo<QComboBox>(CategoryPanel1, "ComboBox3",
                                     {QStringLiteral("小字号"), QStringLiteral("普通字号"), QStringLiteral("大字号"),
                                      QStringLiteral("超大字号")});
    addRow(body, Label3, ComboBox3);
    Label4 = makeLabel(CategoryPanel1, "Label4", QStringLiteral("版面选择"));
    ComboBox4 = makeCombo<QComboBox>(CategoryPanel1, "ComboBox4",
                                     {QStringLiteral("书籍模式"), QStringLiteral("报刊模式"), QStringLiteral("杂志模式")});
    addRow(body, Label4, ComboBox4);
    Label5 = makeLabel(CategoryPanel1, "Label5", QStringLiteral("行加亮模式"));
    QStringList modes;
    for (int i = 1; i <= 4; ++i)
        modes << QStringLiteral("%1个半行加亮").arg(i);
    for (int i = 1; i <= 5; ++i)
        modes << QStringLiteral("%1行加亮").arg(i);
    ComboBox5 = makeCombo<QComboBox>(CategoryPanel1, "ComboBox5", modes);
    addRow(body, Label5, ComboBox5);

    CategoryPanel2 = makeSection(CategoryPanelGroup1, "CategoryPanel2", QStringLiteral("字体显示"), body);
    group->addWidget(CategoryPanel2);
    Label8 = makeLabel(CategoryPanel2, "Label8", QStringLiteral("字体"));
    Button3 = makeButton(CategoryPanel2, "Button3", QStringLiteral("字体设置"), true);
    addRow(body, Label8, Button3);
    Label7 = makeLabel(CategoryPanel2, "Label7", QStringLiteral("背景色"));
    ColorBox1 = makeCombo<ViewerColorBox>(CategoryPanel2, "ColorBox1");
    addRow(body, Label7, ColorBox1);
    Label6 = makeLabel(CategoryPanel2, "Label6", QStringLiteral("字体色"));
    ColorBox2 = makeCombo<ViewerColorBox>(CategoryPanel2, "ColorBox2");
    addRow(body, Label6, ColorBox2);
    Label10 = makeLabel(CategoryPanel2, "Label10", QStringLiteral("行加亮字体色"));
    ColorBox3 = makeCombo<ViewerColorBox>(CategoryPanel2, "ColorBox3");
    addRow(body, Label10, ColorBox3);
    Label9 = makeLabel(CategoryPanel2, "Label9", QStringLiteral("缺省颜色方案"));
    ComboBox10 = makeCombo<QComboBox>(CategoryPanel2, "ComboBox10", kSchemes);
    addRow(body, Label9, ComboBox10);

    Panel3 = makePanel(Panel1, "Panel3");
    Panel6 = makePanel(Panel3, "Panel6",
                       QStringLiteral("#Panel6{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #DCE1E7,"
                                      "stop:1 #CBD2DA);}"));
    Panel6->setEnabled(false); // the learner can neither click, select nor scroll the text
    for (int i = 0; i < 3; ++i)
        m_sheets[i] = new Sheet(Panel6);
    RichEdit1 = named(new ReadingBox(Panel6), "RichEdit1");
    RichEdit2 = named(new ReadingBox(Panel6), "RichEdit2");
    RichEdit3 = named(new ReadingBox(Panel6), "RichEdit3");
    RichEdit4 = named(new ReadingBox(Panel6), "RichEdit4");
    RichEdit4->hide(); // wraps and measures; never shown
    for (ReadingBox *e : {RichEdit1, RichEdit2, RichEdit3, RichEdit4})
        e->setFont(platform::mapFont(QStringLiteral("宋体"), FontPixels(1)));

    Panel4 = makePanel(Panel3, "Panel4",
                       QStringLiteral("#Panel4{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #F7F9FB,"
                                      "stop:1 #E3E8EE);border-top:1px solid #B8C2CE;}"));
    Panel7 = makePanel(Panel4, "Panel7");
    Button2 = makeButton(Panel7, "Button2", QStringLiteral("退出"));
    auto *p7 = new QHBoxLayout(Panel7);
    p7->setContentsMargins(0, 5, 12, 5);
    p7->addWidget(Button2);
    Panel8 = makePanel(Panel4, "Panel8");
    Button4 = makeButton(Panel8, "Button4", QStringLiteral("上一页"));
    Button6 = makeButton(Panel8, "Button6", QStringLiteral("从头开始"));
    Button1 = makeButton(Panel8, "Button1", QStringLiteral("暂停"));
    Button5 = makeButton(Panel8, "Button5", QStringLiteral("下一页"));
    auto *p8 = new QHBoxLayout(Panel8);
    p8->setContentsMargins(0, 5, 0, 5);
    p8->setSpacing(14);
    p8->addStretch(1);
    for (QPushButton *b : {Button4, Button6, Button1, Button5})
        p8->addWidget(b);
    p8->addStretch(1);
    Button4->hide();
    Button5->hide();

    // Start values that no setting restores: the first scheme, system paging.
    ComboBox10->setCurrentIndex(0);
    ColorBox1->setSelected(ViewerColorBox::btnFace());
    ColorBox2->setSelected(kSilver);
    ColorBox3->setSelected(Qt::black);
    ComboBox1->setCurrentIndex(pmSystem);
    applyColumnColors();

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Change(); });
    connect(ComboBox5, &QComboBox::activated, this, [this] { ComboBox5Change(); });
    connect(ComboBox10, &QComboBox::activated, this, [this] { ComboBox10Change(); });
    connect(ColorBox1, &ViewerColorBox::colorChanged, this, [this] { ColorBox1Change(); });
    connect(ColorBox2, &ViewerColorBox::colorChanged, this, [this] { ColorBox2Change(); });
    connect(ColorBox3, &ViewerColorBox::colorChanged, this, [this] { applyColumnColors(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
}

void TForm6::buildFollowPanel()
{
    Panel9 = makePanel(this, "Panel9");
    Panel9->hide();
    Panel10 = makePanel(Panel9, "Panel10",
                        QStringLiteral("#Panel10{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #0A6FD6,"
                                       "stop:1 %1);border-right:1px solid #004C99;}")
                            .arg(kHotLight.name()));
    auto *side = new QVBoxLayout(Panel10);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    QVBoxLayout *body = nullptr;
    QWidget *first = makeSection(Panel10, "FollowSettings", QStringLiteral("阅读设置"), body);
    side->addWidget(first);
    ComboBox6 = makeCombo<QComboBox>(first, "ComboBox6",
                                     {QStringLiteral("闪烁跟读"), QStringLiteral("之字跟读"), QStringLiteral("梯形跟读"),
                                      QStringLiteral("垂直跟读")});
    addRow(body, makeLabel(first, "Label11", QStringLiteral("阅读模式")), ComboBox6);
    ComboBox7 = makeCombo<QComboBox>(first, "ComboBox7", speedItems());
    addRow(body, makeLabel(first, "Label12", QStringLiteral("阅读速率")), ComboBox7);
    const QString sliderStyle = QStringLiteral(
        "QSlider::groove:horizontal{height:6px;background:#0A4C8F;border-radius:3px;}"
        "QSlider::sub-page:horizontal{background:#8CC4FF;border-radius:3px;}"
        "QSlider::handle:horizontal{background:white;border:1px solid #0A4C8F;width:14px;margin:-6px 0;"
        "border-radius:7px;}");
    StaticText2 = makeLabel(first, "StaticText2", QStringLiteral("一共显示20个字"));
    TrackBar1 = named(new QSlider(Qt::Horizontal, first), "TrackBar1");
    TrackBar1->setRange(2, 50);
    TrackBar1->setValue(20);
    TrackBar1->setStyleSheet(sliderStyle);
    TrackBar1->setFocusPolicy(Qt::NoFocus);
    addRow(body, StaticText2, TrackBar1);
    StaticText1 = makeLabel(first, "StaticText1", QStringLiteral("分成2行显示"));
    TrackBar2 = named(new QSlider(Qt::Horizontal, first), "TrackBar2");
    TrackBar2->setRange(1, 4);
    TrackBar2->setPageStep(1);
    TrackBar2->setValue(2);
    TrackBar2->setStyleSheet(sliderStyle);
    TrackBar2->setFocusPolicy(Qt::NoFocus);
    TrackBar2->setTickPosition(QSlider::TicksBelow);
    TrackBar2->setTickInterval(1);
    addRow(body, StaticText1, TrackBar2);
    CheckBox1 = named(new QCheckBox(QStringLiteral("节奏音"), first), "CheckBox1");
    CheckBox1->setFont(uiFont(14));
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    // Colours by palette: a style sheet colour would also paint the tick, white on white.
    QPalette tick = CheckBox1->palette();
    tick.setColor(QPalette::WindowText, Qt::white);
    tick.setColor(QPalette::Base, Qt::white);
    tick.setColor(QPalette::Text, QColor(0, 76, 153));
    CheckBox1->setPalette(tick);
    body->addSpacing(8);
    body->addWidget(CheckBox1);

    QWidget *second = makeSection(Panel10, "FollowDisplay", QStringLiteral("字体显示"), body);
    side->addWidget(second);
    Button7 = makeButton(second, "Button7", QStringLiteral("字体设置"), true);
    addRow(body, makeLabel(second, "Label13", QStringLiteral("字体")), Button7);
    ColorBox4 = makeCombo<ViewerColorBox>(second, "ColorBox4");
    addRow(body, makeLabel(second, "Label14", QStringLiteral("背景色")), ColorBox4);
    ColorBox5 = makeCombo<ViewerColorBox>(second, "ColorBox5");
    addRow(body, makeLabel(second, "Label15", QStringLiteral("字体色")), ColorBox5);
    ComboBox12 = makeCombo<QComboBox>(second, "ComboBox12", kSchemes);
    addRow(body, makeLabel(second, "Label16", QStringLiteral("缺省颜色方案")), ComboBox12);
    side->addStretch(1);

    Panel12 = makePanel(Panel9, "Panel12");
    Panel16 = makePanel(Panel12, "Panel16",
                        QStringLiteral("#Panel16{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #EEF2F6,"
                                       "stop:1 #DDE3EA);}"));
    Panel16->setEnabled(false);
    RichEdit5 = named(new ReadingBox(Panel16), "RichEdit5");
    RichEdit5->setFont(platform::mapFont(QStringLiteral("宋体"), 29));
    RichEdit5->setAutoFillBackground(true);
    RichEdit5->setTextIndent(10); // the box is 20 pixels wider than its characters
    auto *shadow = new QGraphicsDropShadowEffect(RichEdit5);
    shadow->setBlurRadius(14);
    shadow->setOffset(2, 3);
    shadow->setColor(QColor(0, 0, 0, 70));
    RichEdit5->setGraphicsEffect(shadow);
    Panel13 = makePanel(Panel12, "Panel13",
                        QStringLiteral("#Panel13{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #F7F9FB,"
                                       "stop:1 #E3E8EE);border-top:1px solid #B8C2CE;}"));
    Panel14 = makePanel(Panel13, "Panel14");
    Button8 = makeButton(Panel14, "Button8", QStringLiteral("退出"));
    auto *p14 = new QHBoxLayout(Panel14);
    p14->setContentsMargins(0, 5, 12, 5);
    p14->addWidget(Button8);
    Panel15 = makePanel(Panel13, "Panel15");
    Button10 = makeButton(Panel15, "Button10", QStringLiteral("从头开始"));
    Button12 = makeButton(Panel15, "Button12", QStringLiteral("暂停"));
    auto *p15 = new QHBoxLayout(Panel15);
    p15->setContentsMargins(0, 5, 0, 5);
    p15->setSpacing(14);
    p15->addStretch(1);
    p15->addWidget(Button10);
    p15->addWidget(Button12);
    p15->addStretch(1);

    ComboBox12->setCurrentIndex(2);
    ColorBox4->setSelected(ViewerColorBox::btnFace());
    ColorBox5->setSelected(Qt::black);
    ColorBox4Change();
    ColorBox5Change();

    connect(ComboBox6, &QComboBox::activated, this, [this] { ComboBox6Change(); });
    connect(ComboBox7, &QComboBox::activated, this, [this] { ComboBox7Change(); });
    connect(ComboBox12, &QComboBox::activated, this, [this] { ComboBox12Change(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(ColorBox4, &ViewerColorBox::colorChanged, this, [this] { ColorBox4Change(); });
    connect(ColorBox5, &ViewerColorBox::colorChanged, this, [this] { ColorBox5Change(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { ComboBox6Change(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
}

void TForm6::arrangeFollowBar()
{
    const int W = width(), H = height();
    Panel10->setGeometry(0, 0, kSideWidth, H);
    Panel12->setGeometry(kSideWidth, 0, std::max(0, W - kSideWidth), H);
    const int w12 = Panel12->width();
    Panel13->setGeometry(0, H - kBarHeight, w12, kBarHeight);
    Panel16->setGeometry(0, 0, w12, std::max(0, H - kBarHeight));
    Panel14->setGeometry(w12 - 124, 0, 124, kBarHeight);
    Panel15->setGeometry((Panel13->width() - 343) / 2, 0, 343, kBarHeight);
}

void TForm6::Button7Click()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, RichEdit5->font(), this, QStringLiteral("字体设置"));
    if (ok)
        RichEdit5->setFont(f);
    measureFollowBox();
}

void TForm6::SetFollowFont(const QFont &font)
{
    RichEdit5->setFont(font);
    measureFollowBox();
}

void TForm6::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrangePanels(); // the columns themselves are placed when an article is opened
}

void TForm6::arrangePanels()
{
    const QRect all = rect();
    Panel1->setGeometry(all);
    Panel9->setGeometry(all);
    Panel2->setGeometry(0, 0, kSideWidth, all.height());
    Panel3->setGeometry(kSideWidth, 0, std::max(0, all.width() - kSideWidth), all.height());
    const int w3 = Panel3->width(), h3 = Panel3->height();
    Panel4->setGeometry(0, h3 - kBarHeight, w3, kBarHeight);
    Panel6->setGeometry(0, 0, w3, std::max(0, h3 - kBarHeight));
    Panel7->setGeometry(w3 - 124, 0, 124, kBarHeight);
    Panel8->setGeometry(Panel8->x(), 0, 480, kBarHeight);
    Panel8->move((Panel4->width() - Panel8->width()) / 2, 0);
    arrangeFollowBar();
}

void TForm6::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- settings

void TForm6::FormCreate()
{
    ComboBox2->setCurrentIndex(platform::readRegInt(QStringLiteral("阅读速度"), 3, 0, ComboBox2->count() - 1));
    ComboBox2Change();
    ComboBox3->setCurrentIndex(platform::readRegInt(QStringLiteral("字体大小"), 2, 0, ComboBox3->count() - 1));
    ComboBox4->setCurrentIndex(platform::readRegInt(QStringLiteral("版面选择"), 0, 0, ComboBox4->count() - 1));
    ComboBox5->setCurrentIndex(platform::readRegInt(QStringLiteral("加亮模式"), 4, 0, ComboBox5->count() - 1));
    ComboBox6->setCurrentIndex(platform::readRegInt(QStringLiteral("阅读模式"), 1, 0, ComboBox6->count() - 1));
    ComboBox6Change();
    ComboBox7->setCurrentIndex(platform::readRegInt(QStringLiteral("阅读速率"), 3, 0, ComboBox7->count() - 1));
    ComboBox7Change();
    // The track bars and the box report a change through their handlers, which
    // write the value back; a value equal to the form's start value runs nothing.
    TrackBar1->setValue(platform::readRegInt(QStringLiteral("字数"), 20, TrackBar1->minimum(), TrackBar1->maximum()));
    TrackBar2->setValue(platform::readRegInt(QStringLiteral("行数"), 2, TrackBar2->minimum(), TrackBar2->maximum()));
    CheckBox1->setChecked(platform::readRegInt(QStringLiteral("节奏音"), 1, INT_MIN, INT_MAX) != 0);
}

int TForm6::FontPixels(int sizeIndex)
{
    static const int points[] = {16, 24, 48, 72};
    const int pt = sizeIndex >= 0 && sizeIndex < 4 ? points[sizeIndex] : 24;
    return pt * 96 / 72; // points at 96 dpi
}

int TForm6::SpeedOfItem(const QString &item)
{
    const int cut = int(item.indexOf(QStringLiteral("字")));
    return (cut < 0 ? item : item.left(cut)).trimmed().toInt();
}

// --------------------------------------------------------------- measuring

int TForm6::GetTextHeight(ReadingBox *edit)
{
    return ::GetTextHeight(edit->text(), edit->font(), std::max(1, edit->width()));
}

int TForm6::GetTextWidth(ReadingBox *edit) { return std::max(0, edit->width()); }

int TForm6::GetLinesPerPage(ReadingBox *edit)
{
    const int lh = RowHeight(edit->font(), std::max(1, edit->width()));
    LineHeight = lh;
    CharWidth = lh;
    return LinesPerPage(edit->height(), lh);
}

int TForm6::GetTestWidth(ReadingBox *edit)
{
    const QString test = QStringLiteral("测试宽度").repeated(50);
    return int(WrapRows(test, edit->font(), std::max(1, edit->width())).value(0).size());
}

// ------------------------------------------------------------ page layout

int TForm6::columnCount() const
{
    const int layout = ComboBox4->currentIndex();
    return layout == lmMagazine ? 3 : layout == lmNewspaper ? 2 : 1;
}

ReadingBox *TForm6::column(int i) const { return i == 0 ? RichEdit1 : i == 1 ? RichEdit2 : RichEdit3; }

void TForm6::applyColumnColors()
{
    for (int i = 0; i < 3; ++i) {
        column(i)->setColors(ColorBox2->selected(), ColorBox3->selected());
        auto *sheet = static_cast<Sheet *>(m_sheets[i]);
        sheet->color = ColorBox1->selected();
        sheet->update();
    }
}

void TForm6::lightWholePage(bool lit)
{
    for (int i = 0; i < 3; ++i) {
        ReadingBox *c = column(i);
        if (!lit)
            c->fadeAll();
        else
            for (int r = 0; r < c->rowCount(); ++r)
                c->setRowBlack(r, true);
    }
}

void TForm6::LayoutPage(const QString &text)
{
    // A page of no row would never move on: at least one row a column.
    PageLines = std::max(1, GetLinesPerPage(RichEdit4));
    LineChars = GetTestWidth(RichEdit4);
    // The wrapped article is kept while its text, font and width stay the same.
    if (m_wrappedWidth < 0 || text != m_wrappedText || RichEdit4->font() != m_wrappedFont
        || RichEdit4->width() != m_wrappedWidth) {
        m_wrappedText = text;
        m_wrappedFont = RichEdit4->font();
        m_wrappedWidth = RichEdit4->width();
        m_wrappedRows = WrapRows(text, RichEdit4->font(), std::max(1, RichEdit4->width()));
    }
    RichEdit4->setRows(m_wrappedRows);
    const QStringList &rows = m_wrappedRows;
    const int count = int(rows.size());
    int start = RichEdit4Tag;
    applyColumnColors();
    for (int i = 0; i < 3; ++i)
        column(i)->setRows({});
    for (int i = 0; i < columnCount(); ++i) {
        if (start >= count || start < 0)
            break;
        const int take = std::min(PageLines, count - start);
        column(i)->setRows(rows.mid(start, take));
        start += take;
    }
}

void TForm6::OpenArticle(const QString &text)
{
    endRun(m_paced); // a new article, or the first page again: no run goes on
    endRun(m_follow);
    RichEdit4Tag = 0;
    if (ComboBox1->currentIndex() == pmSystem)
        ManualStop = 0;
    // The pause button says what the opener left the pause at.
    Button1->setText(Button1Tag == 1 ? QStringLiteral("继续") : QStringLiteral("暂停"));
    ViewSpeed = std::max(1, SpeedOfItem(ComboBox2->currentText()));
    arrangePanels();
    ArticleText = text;
    ComboBox4Change();
    ComboBox3Change();
    LayoutPage(ArticleText);
    lightWholePage(false);
    if (ComboBox1->currentIndex() == pmSystem)
        ComboBox5Change();
    else
        lightWholePage(true); // manual paging shows the page in the highlight colour
}

bool TForm6::PageMove(bool forward)
{
    const int step = PageLines * columnCount();
    if (!forward) {
        RichEdit4Tag = std::max(0, RichEdit4Tag - step);
    } else {
        const int next = RichEdit4Tag + step;
        if (next >= RichEdit4->rowCount())
            return false;
        RichEdit4Tag = next;
    }
    LayoutPage(ArticleText);
    if (ComboBox1->currentIndex() == pmSystem)
        ComboBox5Change();
    else
        lightWholePage(true);
    return true;
}

void TForm6::Button4Click() { PageMove(false); }
void TForm6::Button5Click() { PageMove(true); }

// ---------------------------------------------------- colours and fonts

void TForm6::ColorBox1Change() { applyColumnColors(); }

void TForm6::ColorBox2Change() { applyColumnColors(); }

void TForm6::ComboBox10Change()
{
    const int i = ComboBox10->currentIndex();
    if (i == 0) {
        ColorBox1->setSelected(ViewerColorBox::btnFace());
        ColorBox2->setSelected(kSilver);
        ColorBox3->setSelected(Qt::black);
    } else if (i == 1 || i == 2) {
        ColorBox1->setSelected(i == 1 ? QColor(0, 0, 128) : QColor(Qt::black));
        ColorBox2->setSelected(ViewerColorBox::medGray());
        ColorBox3->setSelected(Qt::white);
    }
    // The page takes the new colours, its whole text in the highlight colour.
    applyColumnColors();
    lightWholePage(true);
    viewer_detail::store(QStringLiteral("缺省模式"), i);
}

void TForm6::ComboBox3Change()
{
    const int px = FontPixels(ComboBox3->currentIndex());
    for (ReadingBox *e : {RichEdit1, RichEdit2, RichEdit3, RichEdit4}) {
        QFont f = e->font();
        f.setPixelSize(px);
        e->setFont(f);
    }
    RichEdit4Tag = 0;
    LayoutPage(ArticleText);
    ComboBox5Change();
    viewer_detail::store(QStringLiteral("字体大小"), ComboBox3->currentIndex());
}

void TForm6::ComboBox4Change()
{
    const int W = Panel6->width(), H = Panel6->height();
    const int layout = ComboBox4->currentIndex();
    const int n = columnCount();
    const int width = layout == lmMagazine ? W / 3 - 80 : layout == lmNewspaper ? W / 2 - 80 : W - 80;
    const int lefts[3] = {40, W / (n == 2 ? 2 : 3) + 40, 2 * (W / 3) + 40};
    for (int i = 0; i < 3; ++i) {
        ReadingBox *c = column(i);
        const bool used = i < n;
        c->setVisible(used);
        m_sheets[i]->setVisible(used);
        if (used) {
            c->setGeometry(lefts[i], 30, std::max(1, width), std::max(1, H - 60));
            m_sheets[i]->setGeometry(c->geometry().adjusted(-16, -12, 18, 14));
        }
    }
    RichEdit4->setGeometry(RichEdit1->geometry());
    RichEdit4Tag = 0;
    LayoutPage(ArticleText);
    ComboBox5Change();
    viewer_detail::store(QStringLiteral("版面选择"), layout);
}

void TForm6::SetColumnFont(const QFont &font)
{
    // The wrapping takes the font too, so that lines are broken for the face shown.
    for (ReadingBox *e : {RichEdit1, RichEdit2, RichEdit3, RichEdit4})
        e->setFont(font);
    LayoutPage(ArticleText);
}

void TForm6::Button3Click()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, RichEdit1->font(), this, QStringLiteral("字体设置"));
    if (ok)
        SetColumnFont(f);
    else
        LayoutPage(ArticleText);
}

// ---------------------------------------------------------------- closing

void TForm6::Button2Click() { close(); }

void TForm6::FormClose()
{
    Timer1->setEnabled(false);
    StopFlag = true;
}
