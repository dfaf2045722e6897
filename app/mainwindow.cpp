// The main window (TForm1): its shell, creation with the start window, layout, first showing, music, closing.
#include "app/mainwindow.h"

#include "app/categorybuttons.h"
#include "app/startwindow.h"
#include "course/model.h"
#include "course/navigation.h"
#include "course/steps.h"
#include "course/store.h"
#include "material/updateinfo.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>

// Global pointer to the main window. The destructor resets it only while it still points at that
// instance.
TForm1 *Form1 = nullptr;
const QString ApplicationTitle = QStringLiteral("Dorwen快速阅读培训系统");

namespace {
// Size of the content panel. FormResize uses it to centre Panel1 in the window.
constexpr int kPanelWidth = 928;
constexpr int kPanelHeight = 690;

// Makes a plain-text label owned by the parent, with a fixed geometry, a mapped font of the given
// pixel size and a text colour set through the palette.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pixelSize,
              const QColor &color, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setFont(platform::mapFont(QStringLiteral("微软雅黑"), pixelSize));
    l->setWordWrap(wrap);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}
} // namespace

// With Build::BehindStartWindow no controls exist and every control pointer stays null until
// buildWindow runs.
TForm1::TForm1(QWidget *parent, Build build) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lumvex快速阅读训练系统"));
    if (build == Build::Now)
        buildWindow();
}

TForm1::~TForm1()
{
    // The start window is the main window's own: it goes with it.
    if (m_startWindow) {
        // The global is cleared before the delete, so Form2 never points at a freed start window.
        if (Form2 == m_startWindow)
            Form2 = nullptr;
        delete m_startWindow;
    }
    // Only when this window installed them are the course hooks and the step listener emptied, so
    // nothing calls into the deleted window afterwards.
    if (m_hooksInstalled) {
        course::mainWindowHooks() = {};
        course::setStepListener({});
    }
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildWindow()
{
    // The guard keeps the build to one run. It can be reached from the constructor, from the start
    // window's first paint and from FormCreate.
    if (m_built)
        return;
    m_built = true;
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    Image1 = new platform::PicturePanel(this, QStringLiteral("main_bg.jpg"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFill(QColor(0x2f, 0x7f, 0xd0));

    Panel1 = new platform::PicturePanel(this, QStringLiteral("main_panel.png"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->resize(kPanelWidth, kPanelHeight);
    // The panel stays hidden until FormResize centres and shows it.
    Panel1->hide();
    // Without the panel picture, a light plain fill stands in its place.
    if (!platform::hasPicture(QStringLiteral("main_panel.png")))
        Panel1->setFill(QColor(0xf4, 0xf8, 0xfc));

    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    // The panel's words: the program's name and slogan on the title band, a slogan in the footer.
    platform::pictureText(Panel2, "programTitle", windowTitle(), QRect(98, 16, 560, 46), 30, Qt::white, true,
                          Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 30, 80, 150));
    platform::pictureText(Panel2, "programSlogan", QStringLiteral("让阅读更快 · 让理解更深 · 让记忆更久"),
                          QRect(100, 58, 560, 24), 15, QColor(228, 244, 255));
    platform::pictureText(Panel2, "footerSlogan", QStringLiteral("每天坚持训练，阅读速度稳步提升"), QRect(600, 652, 286, 26),
                          13, QColor(30, 90, 168, 170), false, Qt::AlignRight | Qt::AlignVCenter);

    SpeedButton1 = new platform::PictureButton(Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(857, 28, 31, 31);
    SpeedButton1->setPictures(platform::picture(QStringLiteral("main_close.png")),
                              platform::picture(QStringLiteral("main_close_hover.png")));
    SpeedButton1->setToolTip(QStringLiteral("退出"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TForm1::SpeedButton1Click);

    SpeedButton2 = new platform::PictureButton(Panel2);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(809, 28, 31, 31);
    SpeedButton2->setPictures(platform::picture(QStringLiteral("main_min.png")),
                              platform::picture(QStringLiteral("main_min_hover.png")));
    SpeedButton2->setToolTip(QStringLiteral("最小化"));
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TForm1::SpeedButton2Click);

    ToolBar1 = new QWidget(Panel2);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(46, 118, 847, 96);
    buildToolBar();

    buildCoursePanel();

    PageControl1 = new QStackedWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(29, 240, 864, 405);
    // The page control is hidden at first. It and the course panel Panel12 share almost the same
    // area and take turns through showPageControl and showCoursePanel.
    PageControl1->hide();
    buildPages();

    lbl3 = label(Panel2, "lbl3", QStringLiteral("当前课程：未选！"), QRect(59, 653, 400, 24), 15, QColor(0x1d, 0x4f, 0x73));
    Label37 = label(Panel2, "Label37", QString(), QRect(368, 57, 120, 20), 12, Qt::white);
    Label37->hide();

    // Timer1 is started by FormResize and stopped on its first timeout. Timer1Timer then makes the
    // window fully opaque, ending the fade-in.
    Timer1 = new platform::Timer(this, 1000);
    connect(Timer1, &platform::Timer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::buildCoursePanel()
{
    Panel12 = new platform::PicturePanel(Panel2, QStringLiteral("course_panel.png"));
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Panel12->setGeometry(29, 237, 876, 410);

    lbl2 = label(Panel12, "lbl2", QString(), QRect(8, 4, 127, 20), 14, QColor(0x13, 0x8c, 0x8c));
    lbl2->setAlignment(Qt::AlignCenter);
    // The title covers the tab that the panel picture draws for it.
    lbl2->setStyleSheet(QStringLiteral("QLabel { background: rgb(213,235,239); border-radius: 10px; }"));

    Panel13 = new QWidget(Panel12);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setGeometry(11, 29, 122, 367);
    CategoryButtons1 = new CategoryButtons(Panel13);
    CategoryButtons1->setObjectName(QStringLiteral("CategoryButtons1"));
    CategoryButtons1->setGeometry(0, 0, 122, 367);
    // Lesson i gets row i-1, so lesson 1 is row 0 of the list.
    for (int i = 1; i <= LessonCount; ++i)
        CategoryButtons1->addButton(QStringLiteral("   第%1课").arg(i));

    Panel25 = new QWidget(Panel12);
    Panel25->setObjectName(QStringLiteral("Panel25"));
    Panel25->setGeometry(155, 2, 721, 406);

    const QColor ink(0x1d, 0x4f, 0x73), soft(0x3a, 0x5a, 0x70);
    Label35 = label(Panel25, "Label35", QString(), QRect(20, 8, 400, 30), 19, ink);
    auto *sep = new QLabel(Panel25);
    sep->setGeometry(10, 40, 700, 6);
    sep->setPixmap(platform::picture(QStringLiteral("course_sep.png")));
    auto *focusIcon = new QLabel(Panel25);
    focusIcon->setGeometry(0, 48, 24, 24);
    focusIcon->setPixmap(platform::picture(QStringLiteral("course_icon_focus.png")));
    auto *goalIcon = new QLabel(Panel25);
    goalIcon->setGeometry(0, 104, 24, 24);
    goalIcon->setPixmap(platform::picture(QStringLiteral("course_icon_goal.png")));
    Label9 = label(Panel25, "Label9", QStringLiteral("训练重点： "), QRect(24, 48, 90, 24), 15, QColor(0x2f, 0x7f, 0xd0));
    Label7 = label(Panel25, "Label7", QString(), QRect(108, 48, 600, 48), 13, soft, true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The move puts the top-aligned wrapped text at y 51, three pixels below its caption Label9 at
    // y 48. Label10 is moved the same way below.
    Label7->move(108, 51);
    Label8 = label(Panel25, "Label8", QStringLiteral("训练目的："), QRect(24, 104, 90, 24), 15, QColor(0x2f, 0x7f, 0xd0));
    Label10 = label(Panel25, "Label10", QString(), QRect(108, 104, 600, 48), 13, soft, true);

    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label10->move(108, 107);

    Image7 = new QLabel(Panel25);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setGeometry(0, 0, 79, 31);
    Image7->setPixmap(platform::picture(QStringLiteral("marker.png")));
    Image7->hide();

    // The item labels: five to a row, in the order of the course.
    struct ItemLabel {
        const char *name;
        int item;
    };
    // The label names follow the window's design, not the item order. Item 19 has no label on this
    // panel.
    static const ItemLabel kLabels[] = {
        {"Label11", 1}, {"Label12", 2}, {"Label13", 3}, {"lbl1", 4},     {"Label14", 5},
        {"Label15", 6}, {"Label20", 7}, {"Label19", 8}, {"Label18", 9},  {"Label17", 10},
        {"Label16", 11}, {"Label30", 12}, {"Label29", 13}, {"Label28", 14}, {"Label27", 15},
        {"Label26", 16}, {"Label21", 17}, {"Label34", 18}, {"Label32", 20}, {"Label33", 21},
        {"Label31", 22}, {"Label39", 23},
    };
    static const int kLeft[5] = {108, 220, 335, 447, 561};
    static const int kTop[5] = {179, 219, 259, 299, 339};
    int n = 0;
    // Entry n goes to column n % 5 and row n / 5. For example, the 18th entry (n = 17, "Label34")
    // lands at kLeft[2] = 335, kTop[3] = 299. The 22 entries fill four rows and two places of the
    // fifth.
    for (const ItemLabel &l : kLabels) {
        QLabel *w = label(Panel25, l.name, ItemName(l.item), QRect(kLeft[n % 5], kTop[n / 5], 64, 21), 14,
                          l.item >= 20 ? QColor(0x1f, 0x7a, 0x4d) : ink);
        w->setCursor(Qt::PointingHandCursor);
        ++n;
    }

    SpeedButton11 = new platform::PictureButton(Panel25);
    SpeedButton11->setObjectName(QStringLiteral("SpeedButton11"));
    // In the right end of the last item row, clear of the panel's frame.
    SpeedButton11->setGeometry(540, 328, 160, 46);
    SpeedButton11->setPictures(platform::picture(QStringLiteral("course_enter.png")),
                               platform::picture(QStringLiteral("course_enter_hover.png")));
}

QWidget *TForm1::page(const QString &name) const
{
    // Only direct children of PageControl1 count as pages. Before the window is built the result
    // is nullptr.
    return PageControl1 ? PageControl1->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

void TForm1::setActivePage(const QString &name)
{
    if (QWidget *p = page(name))
        PageControl1->setCurrentWidget(p);
}

QString TForm1::activePage() const
{
    // An empty string means there is no page control or no current page.
    return PageControl1 && PageControl1->currentWidget() ? PageControl1->currentWidget()->objectName() : QString();
}

void TForm1::showPageControl()
{
    // The checks keep the course panel and the page control from being shown together.
    if (!Panel12->isHidden())
        Panel12->hide();
    if (PageControl1->isHidden())
        PageControl1->show();
}

void TForm1::showPage(const QString &name)
{
    showPageControl();
    setActivePage(name);
}

void TForm1::showCoursePanel()
{
    if (Panel12->isHidden())
        Panel12->show();
    if (!PageControl1->isHidden())
        PageControl1->hide();
}

bool TForm1::FormCreate()
{
    // The database: known only when the file is there; never created here.
    const QString dbPath = platform::programPath(QStringLiteral("area.ck"));
    QString dbError;
    // Without the file, ConnStr is left as it was and no database is opened.
    if (QFileInfo(dbPath).isFile()) {
        ConnStr = dbPath;
        platform::openDatabase(dbPath, &dbError);
    }
    platform::preloadSounds();
    // Settings can be restored only once the controls exist. Otherwise buildBehindStartWindow
    // restores them right after building.
    if (m_built)
        restoreByteTrainingSettings();

    ServerBase = ServerBaseSetting();

    // A start window left from an earlier call is deleted first, so only one exists.
    delete m_startWindow;
    Form2 = m_startWindow = new TForm2(this);
    // The rest of this window is made once the start window is drawn, while the learner looks at it.
    if (!m_built)
        connect(m_startWindow, &TForm2::firstPainted, this, &TForm1::buildBehindStartWindow, Qt::QueuedConnection);
    // exec blocks until the start window closes. The queued build runs inside its event loop.
    Form2->exec();
    // A quit asked for during the start window stops creation here, before any caption or lesson
    // state is loaded.
    if (QuitRequested) {
        EndRequested = true;
        return false;
    }
    buildBehindStartWindow(); // when the start window went before it was drawn

    platform::fillWorkArea(this);
    // The window starts fully transparent. Timer1, started by FormResize, makes it opaque.
    platform::setAlphaBlend(this, 0);
    Label7->setText(QStringLiteral("正式课程是Dorwen快速阅读训练法的核心训练课程，必须认真完成系统的规定的每一项科目。"));
    Label10->setText(QStringLiteral("让学员能够清楚了解自己每一课真实的阅读水平和效率，为下一课中的每种训练方法打下基础。"));
    Label35->setText(QStringLiteral("  正式训练课程内容"));
    lbl2->setText(QStringLiteral("正式课程"));

    // A DbError from either call gives the same message and marks the end. The remaining setup
    // below still runs, and FormCreate then returns false.
    try {
        platform::checkDatabase(); // a damaged file is said now, not at its first use
        LoadAllLessonStates();
    } catch (const platform::DbError &) {
        platform::messageBox(QStringLiteral("数据库读取文件失败!请检查是否文件存在,或者重新安装程序！"),
                             QStringLiteral("温馨提示"), platform::Buttons::Ok, platform::Icon::Exclamation);
        EndRequested = true;
    }
    if (!EndRequested) {
        // A file that can be read but not written: the learner may train, knowing
        // that no result will be kept.
        QString problem;
        try {
            // A write problem is only a warning. The text of a DbError raised by the check counts
            // as the problem.
            problem = platform::databaseWriteProblem();
        } catch (const platform::DbError &e) {
            problem = e.text();
        }
        if (!problem.isEmpty())
            platform::messageBox(QStringLiteral("训练成绩无法保存：%1。\n\n您仍可以继续训练，但成绩不会被记录。").arg(problem),
                                 QStringLiteral("温馨提示"), platform::Buttons::Ok, platform::Icon::Exclamation);
    }
    // These steps run even when the end is already marked, so the window is complete either way.
    CurEdition = LoadCurEdition();
    installHooks();
    UpdateLessonButtons();
    Label37->setText(QStringLiteral("v") + ProgramVersion);
    PageControl1->setAutoFillBackground(true);
    QPalette pal = PageControl1->palette();
    pal.setColor(QPalette::Window, QColor(90, 170, 247));
    PageControl1->setPalette(pal);
    return !EndRequested;
}

void TForm1::buildBehindStartWindow()
{
    if (m_built)
        return;
    buildWindow();
    restoreByteTrainingSettings();
}

void TForm1::UpdateLessonButtons()
{
    // The image list is static, so it is loaded on the first call and reused for the rest of the
    // run.
    static const platform::ImageList lessons(QStringLiteral("lessons"));
    for (int i = 0; i < CategoryButtons1->count(); ++i) {
        // Picture 4 marks a lesson shown as open and picture 5 any other lesson. The index is also
        // kept in the button's UserRole.
        const int image = LessonShownOpen(i) ? 4 : 5;
        CategoryButtons1->setImageIndex(i, image, lessons.picture(image));
    }
}

// ------------------------------------------------------------------ layout

void TForm1::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TForm1::FormResize()
{
    // For example, a 1920 x 1040 window puts the panel at (496, 175). A window smaller than the
    // panel gives negative offsets.
    Panel1->move((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 2);
    Panel1->show();
    Image1->setGeometry(rect());
    Image1->lower();
    showPageControl();
    // Every resize resets the content area. The course panel ends up visible, with bskntbsht10 as
    // the current page behind it, or bskntbsht4 if no page of that name exists.
    setActivePage(QStringLiteral("bskntbsht4"));
    setActivePage(QStringLiteral("bskntbsht10"));
    showCoursePanel();
    // Each resize restarts the fade timer.
    Timer1->setEnabled(true);
}

void TForm1::Timer1Timer()
{
    // The timer is stopped first, so the fade ends once.
    Timer1->setEnabled(false);
    platform::setAlphaBlend(this, 255);
}

bool TForm1::event(QEvent *e)
{
    // Each activation reaches FormActivate, which starts the music only the first time.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Without a window manager a window may never be activated: the first
    // showing counts as the first activation then.
    platform::clock().schedule(platform::clock().now(), [self = QPointer<TForm1>(this)] {
        if (self && !self->m_musicStarted && self->isVisible())
            self->FormActivate();
    });
}

void TForm1::FormActivate()
{
    if (m_musicStarted)
        return;
    // The flag is set before the media is opened, so a failure is not retried on the next
    // activation.
    m_musicStarted = true;
    const QString bgm = platform::programPath(QStringLiteral("sound/bgm.mp3"));
    // A damaged file opens and fails only once the player reads it: the same message then.
    connect(&platform::mediaEvents(), &platform::MediaEvents::mediaFailed, this, [this, bgm](const QString &path) {
        if (path == bgm)
            musicFailed();
    });
    if (!platform::sound().openMedia(bgm)) {
        musicFailed();
        return;
    }
    platform::sound().playMedia();
}

void TForm1::musicFailed()
{
    if (m_musicFailed)
        return;
    // Whether the open fails at once or the player reports the error later, only one message is
    // shown.
    m_musicFailed = true;
    platform::messageBox(QStringLiteral("背景音乐读取错误，请检查路径是否正确！"), QStringLiteral("温馨提示"),
                         platform::Buttons::Ok, platform::Icon::Information);
}

// ---------------------------------------------------------- window buttons

void TForm1::ToolButton8Click()
{
    if (platform::messageBox(QStringLiteral("您正在练习中，你确定需要退出吗？"), QStringLiteral("温馨提示"),
                             platform::Buttons::YesNo, platform::Icon::Exclamation) == platform::Answer::Yes) {
        // m_closing lets closeEvent accept the close that follows instead of asking again.
        m_closing = true;
        close();
    }
}

void TForm1::SpeedButton1Click() { ToolButton8Click(); }

void TForm1::SpeedButton2Click() { showMinimized(); }

void TForm1::closeEvent(QCloseEvent *e)
{
    // Closing from the window system asks the same question as the exit button.
    if (!m_closing) {
        e->ignore();
        ToolButton8Click();
        return;
    }
    // Media stops before the window closes, and the whole application loop then ends.
    StopMedia();
    QWidget::closeEvent(e);
    qApp->quit();
}

// ------------------------------------------------- byte-training settings

namespace {
// Settings keys of the three byte-training controls. Every value is stored as a string.
const QString kInterval = QStringLiteral("字节训练显示间隔");
const QString kLength = QStringLiteral("字节训练字数");
const QString kSound = QStringLiteral("字节训练音效");
} // namespace

void TForm1::buildByteTrainingPage()
{
    QWidget *p = page(QStringLiteral("bskntbsht5"));
    auto *caption = new QLabel(QStringLiteral("显示间隔时间："), p);
    caption->setGeometry(36, 14, 110, 26);
    caption->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));
    ComboBox1 = new QComboBox(p);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(146, 14, 100, 26);
    // The combo box index, not the milliseconds, is what gets stored. Index 3, for example, is
    // "400ms".
    for (int ms : {50, 100, 200, 300, 400, 500, 600, 700, 800, 900})
        ComboBox1->addItem(QStringLiteral("%1ms").arg(ms));
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);

    auto *group = new QWidget(p);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->setGeometry(36, 41, 800, 28);
    RadioGroup1 = new QButtonGroup(this);
    // Button id i reads i + 3 characters. The default id 2 is the "5字训练" button.
    for (int i = 0; i < 10; ++i) {
        auto *b = new QRadioButton(QStringLiteral("%1字训练").arg(i + 3), group);
        b->setGeometry(i * 80, 1, 80, 26);
        RadioGroup1->addButton(b, i);
    }
    RadioGroup1->button(2)->setChecked(true); // as designed
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TForm1::RadioGroup1Click);

    CheckBox1 = new QCheckBox(QStringLiteral("音效"), p);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(266, 14, 80, 26);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
}

void TForm1::ComboBox1Change() { WriteRegString(kInterval, QString::number(ComboBox1->currentIndex())); }
void TForm1::RadioGroup1Click() { WriteRegString(kLength, QString::number(RadioGroup1->checkedId())); }
void TForm1::CheckBox1Click() { WriteRegString(kSound, CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); }

void TForm1::restoreByteTrainingSettings()
{
    ComboBox1->setCurrentIndex(platform::readRegInt(kInterval, 3, 0, 9));

    const int length = platform::readRegInt(kLength, 1, 0, 9);
    // The change handler runs only when the restored value differs from the current one, and it
    // writes that value back.
    if (RadioGroup1->checkedId() != length) {
        RadioGroup1->button(length)->setChecked(true);
        RadioGroup1Click();
    }
    // The box is ticked unless a stored number says 0.
    bool ok = false;
    const int soundValue = ReadRegString(kSound).trimmed().toInt(&ok);
    // A missing or non-numeric value fails toInt and ticks the box. "0" unticks it, and "2" ticks
    // it.
    const bool on = !ok || soundValue != 0;
    // On a first run the box is unticked and on is true, so the box is ticked and "1" is written
    // back.
    if (CheckBox1->isChecked() != on) {
        CheckBox1->setChecked(on);
        CheckBox1Click();
    }
}
