// The free-reading viewer (TForm6): its window, the page panel's controls, the settings kept between runs.
// The viewer window: its two panels laid over each other, the controls of the
// page panel, and the settings kept between runs of the program. The page
// layouts are in viewerpages.cpp, the paced highlighting in viewerpaced.cpp and
// the follow panel in viewerfollow.cpp.
#include "reading/viewer.h"

#include "platform/settings.h"
#include "platform/text.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/viewer_parts.h"
#include "reading/viewer_run.h"
#include "reading/viewercolorbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <climits>

TForm6 *Form6 = nullptr;

using namespace viewer_detail;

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

// ---------------------------------------------------------------- closing

void TForm6::Button2Click() { close(); }

void TForm6::FormClose()
{
    Timer1->setEnabled(false);
    StopFlag = true;
}
