// The viewer's follow panel (TForm6): a box of characters that the eyes follow.
// The follow panel: a small box of characters that moves over the panel in one
// of four patterns at the chosen pace, with its size, speed, sound, colour and
// font settings.
#include "platform/settings.h"
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/viewer.h"
#include "reading/viewer_run.h"
#include "reading/viewercolorbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cmath>

using viewer_detail::NextTurn;
using viewer_detail::RunEnd;

bool TForm6::followGoingOn(const RunPtr &run)
{
    const TForm6 *f = run->form;
    return f && f->m_follow == run && !run->stop && !f->StopFlag;
}

void TForm6::prepareFollow()
{
    RichEdit5->setGeometry(100, 0, std::max(1, Panel16->width() - 200), std::max(1, Panel16->height()));
    RichEdit5->setRows({});
    Panel15->move((Panel13->width() - Panel15->width()) / 2, Panel15->y());
    FollowPaused = false;
    Button12->setText(QStringLiteral("暂停"));
}

void TForm6::OpenFollow()
{
    endRun(m_paced);
    endRun(m_follow);
    arrangePanels();
    prepareFollow();
    ViewSpeed = std::max(1, SpeedOfItem(ComboBox7->currentText()));
}

void TForm6::measureFollowBox()
{
    const QFont font = RichEdit5->font();
    LineHeight = RowHeight(font, std::max(1, RichEdit5->width()));
    // The width of one character: the box's text width over the characters that
    // fill one line of it (a box not yet laid out is measured on a wide line).
    const int w = GetTextWidth(RichEdit5);
    const int mw = w >= 4 * LineHeight ? w : 1000;
    const int n = int(WrapRows(QStringLiteral("测试宽度").repeated(50), font, mw - 1).value(0).size());
    CharWidth = n > 0 ? std::max(1, mw / n) : std::max(1, LineHeight);
}

void TForm6::ComboBox6Change()
{
    prepareFollow();
    const int mode = ComboBox6->currentIndex();
    endRun(m_paced);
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
        const int perRow = std::max(1, chars / rows);
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            const QString piece = text.mid(p, perRow);
            p += int(piece.size());
            lines << piece;
        }
        const QColor ink = ColorBox5->selected();
        RichEdit5->setColors(ink, ink);
        RichEdit5->setRows(lines);
        const int w = CharWidth * perRow + 20, h = LineHeight * rows;
        RichEdit5->resize(w, h);

        const int W = Panel16->width(), H = Panel16->height();
        int left = 0, top = 0;
        switch (mode) {
        case 0: // 闪烁跟读: the centre
            left = std::max(0, (W - w) / 2);
            top = std::max(0, (H - h) / 2);
            break;
        case 1: // 之字跟读: the four corners in a Z
            left = corner % 2 == 0 ? 50 : W - 50 - w;
            top = corner < 2 ? 50 : H - 50 - h;
            corner = (corner + 1) % 4;
            break;
        case 2: // 梯形跟读: left and right on one row, row after row
            left = side == 0 ? 50 : W - 50 - w;
            top = offset + 50;
            if (side == 1)
                offset += 50 + h;
            if (offset + 50 + h > H)
                offset = 0;
            side = 1 - side;
            break;
        default: // 垂直跟读: down the middle
            left = (W - w) / 2;
            top = offset + 50;
            offset += 50 + h;
            if (offset + 50 + h > H)
                offset = 0;
            break;
        }
        RichEdit5->move(left, top);

        const int wait = int(std::trunc(60000.0 / std::max(1, ViewSpeed) * (perRow * rows)));
        if (CheckBox1->isChecked())
            PlayBeepSound();
        if (wait > 0)
            co_await platform::sleepUntil(pacer.next(wait), &run->stop);
        else
            co_await NextTurn{};
    }
}

void TForm6::Button12Click()
{
    FollowPaused = !FollowPaused;
    Button12->setText(FollowPaused ? QStringLiteral("继续") : QStringLiteral("暂停"));
    m_pauseChanged.notify();
}

void TForm6::ComboBox7Change()
{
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
    pal.setColor(QPalette::Window, ColorBox4->selected());
    RichEdit5->setPalette(pal);
}

void TForm6::ColorBox5Change()
{
    const QColor ink = ColorBox5->selected();
    RichEdit5->setColors(ink, ink);
}
