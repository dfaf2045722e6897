// The viewer's follow panel (TForm6): a box of characters that the eyes follow.
// The follow panel: its controls, and a small box of characters that moves over
// the panel in one of four patterns at the chosen pace, with its size, speed,
// sound, colour and font settings.
#include "platform/settings.h"
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/viewer.h"
#include "reading/viewer_parts.h"
#include "reading/viewer_run.h"
#include "reading/viewercolorbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

using namespace viewer_detail;

// ---------------------------------------------------------------- controls

void TForm6::buildFollowPanel()
{
    // Built hidden; the library shows this panel for follow reading and hides the page panel.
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
    // The item order gives the mode index 0..3 that followTask switches on.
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
    // 2..50 characters, starting at 20. TrackBar2 takes 1..4 rows, starting at 2. The labels'
    // first texts match these starting values.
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
    // Disabling the area disables RichEdit5 with it, so the moving box takes no mouse or keyboard
    // input.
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

    // Starts on scheme 2 with its colours set directly. setSelected sends no signal, so both
    // colour handlers are called by hand to colour RichEdit5.
    ComboBox12->setCurrentIndex(2);
    ColorBox4->setSelected(ViewerColorBox::btnFace());
    ColorBox5->setSelected(Qt::black);
    ColorBox4Change();
    ColorBox5Change();

    // activated fires only on the learner's choice, so setting an index from code never starts a
    // run. Button10 restarts the current mode through the same handler, and Button8 shares the
    // page panel's exit handler.
    connect(ComboBox6, &QComboBox::activated, this, [this] { ComboBox6Change(); });
    connect(ComboBox7, &QComboBox::activated, this, [this] { ComboBox7Change(); });
    connect(ComboBox12, &QComboBox::activated, this, [this] { ComboBox12Change(); });
    // valueChanged also fires for values set from code, and each such change rewrites a label and
    // stores a setting.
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
    // Example: a 1201×800 window gives Panel12 1000×800, a reading area of 1000×759, the bar at y
    // 759, Panel14 at x 876 and Panel15 at x 328.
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
    // On cancel the font is kept, but the box is still measured again.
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

// ------------------------------------------------------------------- runs

bool TForm6::followGoingOn(const RunPtr &run)
{
    // The run may go on only while the window is there, this run is still the follow run, it is
    // not stopped, and the window's StopFlag is clear.
    const TForm6 *f = run->form;
    return f && f->m_follow == run && !run->stop && !f->StopFlag;
}

void TForm6::prepareFollow()
{
    // Places the box inside 100 px margins, empties it, centres the buttons again and clears any
    // pause.
    RichEdit5->setGeometry(100, 0, std::max(1, Panel16->width() - 200), std::max(1, Panel16->height()));
    RichEdit5->setRows({});
    Panel15->move((Panel13->width() - Panel15->width()) / 2, Panel15->y());
    FollowPaused = false;
    Button12->setText(QStringLiteral("暂停"));
}

void TForm6::OpenFollow()
{
    // Ends any run of either panel. Nothing is started here: a run starts only from the mode list
    // or Button10.
    endRun(m_paced);
    endRun(m_follow);
    arrangePanels();
    prepareFollow();
    // At least 1, so the wait in followTask never divides by zero.
    ViewSpeed = std::max(1, SpeedOfItem(ComboBox7->currentText()));
}

void TForm6::measureFollowBox()
{
    const QFont font = RichEdit5->font();
    LineHeight = RowHeight(font, std::max(1, RichEdit5->width()));
    // The width of one character: the box's text width over the characters that
    // fill one line of it (a box not yet laid out is measured on a wide line).
    const int w = GetTextWidth(RichEdit5);
    // A box narrower than four rows' height is measured on a 1000 px line. Example: 25 characters
    // on the first wrapped row of 1000 px gives CharWidth 40. No characters falls back to
    // LineHeight.
    const int mw = w >= 4 * LineHeight ? w : 1000;
    const int n = int(WrapRows(QStringLiteral("测试宽度").repeated(50), font, mw - 1).value(0).size());
    CharWidth = n > 0 ? std::max(1, mw / n) : std::max(1, LineHeight);
}

void TForm6::ComboBox6Change()
{
    prepareFollow();
    const int mode = ComboBox6->currentIndex();
    endRun(m_paced);
    // The task is started and not awaited; newRun replaces the follow slot, ending the run before.
    followTask(newRun(m_follow), mode);
}

QCoro::Task<> TForm6::followTask(RunPtr run, int mode)
{
    // However the run ends (the text used up, the window closed, another start),
    // the mode in the box is stored then.
    RunEnd end{[run] {
        TForm6 *f = run->form;
        if (f && f->m_follow == run) {
            f->StopFlag.removeWaiter(run->closeWaiter);
            f->m_follow = nullptr;
        }
        if (f)
            viewer_detail::store(QStringLiteral("阅读模式"), f->ComboBox6->currentIndex());
    }};
    // Rows run on across paragraph ends.
    QString text = NormalizeLineBreaks(ArticleText);
    // With paragraph ends removed, a row can hold the end of one paragraph and the start of the
    // next.
    text.remove(QLatin1Char('\n'));
    measureFollowBox();
    int p = 0;        // the next character to show
    int corner = 0;   // 之字跟读
    int side = 0;     // 梯形跟读
    int offset = 0;   // 梯形跟读, 垂直跟读
    Pacer pacer;
    while (p < text.size()) {
        if (!followGoingOn(run))
            co_return;
        // The size of the box is read before a pause holds the run.
        const int chars = TrackBar1->value();
        int rows = TrackBar2->value();
        if (FollowPaused) {
            while (FollowPaused) {
                co_await m_pauseChanged.wait(&run->stop);
                if (!followGoingOn(run))
                    co_return;
            }
            pacer.rebase();
        }
        // Never more rows than characters: every row shows at least one.
        rows = std::clamp(rows, 1, std::max(1, chars));
        // Example: 20 characters on 2 rows gives 10 a row; 7 on 3 gives 2 a row, so only 6 show.
        const int perRow = std::max(1, chars / rows);
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            // Near the end of the text, mid gives short or empty pieces, and p stops at the text
            // size, which ends the loop.
            const QString piece = text.mid(p, perRow);
            p += int(piece.size());
            lines << piece;
        }
        const QColor ink = ColorBox5->selected();
        RichEdit5->setColors(ink, ink);
        RichEdit5->setRows(lines);
        // The extra 20 px matches the box's 10 px text indent on each side. Example: CharWidth 40,
        // 10 a row and 2 rows of LineHeight 45 give 420×90.
        const int w = CharWidth * perRow + 20, h = LineHeight * rows;
        RichEdit5->resize(w, h);

        const int W = Panel16->width(), H = Panel16->height();
        int left = 0, top = 0;
        switch (mode) {
        case 0: // 闪烁跟读: the centre
            // The centre is clamped at 0 when the box is larger than the area.
            left = std::max(0, (W - w) / 2);
            top = std::max(0, (H - h) / 2);
            break;
        case 1: // 之字跟读: the four corners in a Z
            // Corners go top-left, top-right, bottom-left, bottom-right, then back to the start.
            left = corner % 2 == 0 ? 50 : W - 50 - w;
            top = corner < 2 ? 50 : H - 50 - h;
            corner = (corner + 1) % 4;
            break;
        case 2: // 梯形跟读: left and right on one row, row after row
            left = side == 0 ? 50 : W - 50 - w;
            top = offset + 50;
            // offset moves down only after the right side, so each pair shares a top. Example: H
            // 759 and h 90 give tops 50, 190, 330, 470 and 610, then back to 50.
            if (side == 1)
                offset += 50 + h;
            if (offset + 50 + h > H)
                offset = 0;
            side = 1 - side;
            break;
        default: // 垂直跟读: down the middle
            // Unlike the flash mode, left is not clamped, so a box wider than the area starts left
            // of it.
            left = (W - w) / 2;
            top = offset + 50;
            offset += 50 + h;
            if (offset + 50 + h > H)
                offset = 0;
            break;
        }
        RichEdit5->move(left, top);

        // The time of every place in the box, even empty ones at the end. Example: 600 per minute
        // with 10×2 places gives 100 ms × 20 = 2000 ms.
        const int wait = int(std::trunc(60000.0 / std::max(1, ViewSpeed) * (perRow * rows)));
        if (CheckBox1->isChecked())
            PlayBeepSound();
        // The deadline comes from the pacer, and a stop or close ends the sleep. A wait truncated
        // to 0 still yields one turn of the event loop.
        if (wait > 0)
            co_await platform::sleepUntil(pacer.next(wait), &run->stop);
        else
            co_await NextTurn{};
    }
}

void TForm6::Button12Click()
{
    // The notify wakes a paused run, which waits again while FollowPaused stays set.
    FollowPaused = !FollowPaused;
    Button12->setText(FollowPaused ? QStringLiteral("继续") : QStringLiteral("暂停"));
    m_pauseChanged.notify();
}

void TForm6::ComboBox7Change()
{
    // The speed comes from the item's text, and the index is what gets stored.
    ViewSpeed = std::max(1, SpeedOfItem(ComboBox7->currentText()));
    viewer_detail::store(QStringLiteral("阅读速率"), ComboBox7->currentIndex());
}

void TForm6::TrackBar1Change()
{
    StaticText2->setText(QStringLiteral("一共显示%1个字").arg(TrackBar1->value()));
    viewer_detail::store(QStringLiteral("字数"), TrackBar1->value());
}

void TForm6::TrackBar2Change()
{
    StaticText1->setText(QStringLiteral("分成%1行显示").arg(TrackBar2->value()));
    viewer_detail::store(QStringLiteral("行数"), TrackBar2->value());
}

void TForm6::CheckBox1Click()
{
    viewer_detail::store(QStringLiteral("节奏音"), CheckBox1->isChecked() ? 1 : 0);
}

void TForm6::ComboBox12Change()
{
    const int i = ComboBox12->currentIndex();
    if (i == 0) {
        // Scheme 0 is grey on light grey, scheme 1 is mid grey on navy, and scheme 2 is black on
        // button grey. setSelected is silent, so both handlers are called after.
        ColorBox5->setSelected(QColor(128, 128, 128));
        ColorBox4->setSelected(ViewerColorBox::light3D());
    } else if (i == 1) {
        ColorBox5->setSelected(ViewerColorBox::medGray());
        ColorBox4->setSelected(QColor(0, 0, 128));
    } else if (i == 2) {
        ColorBox5->setSelected(Qt::black);
        ColorBox4->setSelected(ViewerColorBox::btnFace());
    }
    ColorBox4Change();
    ColorBox5Change();
}

void TForm6::ColorBox4Change()
{
    QPalette pal = RichEdit5->palette();
    // The box fills its background from the Window colour, because autoFillBackground was set when
    // it was built.
    pal.setColor(QPalette::Window, ColorBox4->selected());
    RichEdit5->setPalette(pal);
}

void TForm6::ColorBox5Change()
{
    const QColor ink = ColorBox5->selected();
    // followTask sets this ink again on every step, so a change also reaches a running box.
    RichEdit5->setColors(ink, ink);
}
