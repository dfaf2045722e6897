// The viewer's paced highlighting on the page panel (TForm6).
// The page panel's paced highlighting: the run through the pages, one step of
// each highlight mode with its beat and wait, the speed, mode and paging boxes
// and the start and pause buttons.
#include "platform/settings.h"
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/viewer.h"
#include "reading/viewer_run.h"

#include <QComboBox>
#include <QPushButton>
#include <cmath>

using viewer_detail::NextTurn;
using viewer_detail::RunEnd;

namespace {
// Lines covered by one step of highlight modes 0-8.
constexpr int kStepLines[9] = {1, 2, 3, 4, 1, 2, 3, 4, 5};
bool validMode(int m) { return m >= 0 && m <= 8; }
} // namespace

// ------------------------------------------------------------------ runs

TForm6::RunPtr TForm6::newRun(RunPtr &slot)
{
    endRun(slot);
    auto run = std::make_shared<Run>();
    run->form = this;
    run->id = ++m_runCount;
    std::weak_ptr<Run> weak = run;
    run->closeWaiter = StopFlag.addWaiter([weak] {
        if (auto r = weak.lock()) {
            r->closeWaiter = 0;
            r->stop = true;
        }
    });
    slot = run;
    return run;
}

void TForm6::endRun(RunPtr &slot)
{
    if (!slot)
        return;
    RunPtr old = std::move(slot);
    slot = nullptr;
    if (old->form)
        old->form->StopFlag.removeWaiter(old->closeWaiter);
    old->closeWaiter = 0;
    old->stop = true; // wakes its wait; it finds itself replaced and leaves
}

bool TForm6::goingOn(const RunPtr &run)
{
    const TForm6 *f = run->form;
    return f && f->m_paced == run && !run->stop && !f->StopFlag && f->ManualStop == 0;
}


// --------------------------------------------------------------- painting

void TForm6::PaintLine(ReadingBox *edit, int line, bool lit)
{
    if (line >= 0 && line < edit->rowCount() && !edit->row(line).isEmpty())
        edit->setRowBlack(line, lit);
}

void TForm6::PaintHalfLine(ReadingBox *edit, int line, bool firstHalf, bool lit)
{
    if (line < 0 || line >= edit->rowCount())
        return;
    const int n = int(edit->row(line).size());
    if (n <= 0)
        return;
    const int h = n / 2;
    if (firstHalf)
        edit->setBlack(line, 0, n == 1 ? 1 : h, lit); // a one-character line is its own first half
    else
        edit->setBlack(line, h, n - h, lit);
}

void TForm6::paintStep(ReadingBox *edit, int mode, int line, bool firstHalf, bool lit)
{
    if (line >= edit->rowCount() || !validMode(mode))
        return;
    for (int i = line; i < line + kStepLines[mode]; ++i) {
        if (mode <= 3)
            PaintHalfLine(edit, i, firstHalf, lit);
        else
            PaintLine(edit, i, lit);
    }
}

int TForm6::StepChars(int mode, bool firstHalf) const
{
    if (!validMode(mode))
        return 0;
    if (mode > 3)
        return LineChars * kStepLines[mode];
    const int half = firstHalf ? LineChars / 2 : LineChars - LineChars / 2;
    return half * kStepLines[mode];
}

int TForm6::StepWait(int mode, bool firstHalf) const
{
    const double perChar = 60000.0 / std::max(1, ViewSpeed);
    return int(std::trunc(perChar * StepChars(mode, firstHalf)));
}

// One call of a step: the lines of the mode lit, the beat, the wait, the lines
// back in the text colour. While paused the lines are lit and stay so.
QCoro::Task<> TForm6::HighlightStep(RunPtr run, Pacer &pacer, ReadingBox *edit, int mode, int line, bool firstHalf)
{
    if (line >= edit->rowCount() || !validMode(mode))
        co_return;
    paintStep(edit, mode, line, firstHalf, true);
    if (Button1Tag == 1)
        co_return;
    if (line < PageLines) {
        const int wait = StepWait(mode, firstHalf);
        PlayBeepSound();
        if (wait > 0)
            co_await platform::sleepUntil(pacer.next(wait), &run->stop);
        else
            co_await NextTurn{};
        if (!run->form || run->form->m_paced != run)
            co_return; // the window is gone or a newer run lays the page out
    }
    paintStep(edit, mode, line, firstHalf, false);
}

void TForm6::PacedRun()
{
    endRun(m_follow);
    pacedTask(newRun(m_paced));
}

QCoro::Task<> TForm6::pacedTask(RunPtr run)
{
    RunEnd end{[run] {
        TForm6 *f = run->form;
        if (f && f->m_paced == run) {
            f->StopFlag.removeWaiter(run->closeWaiter);
            f->m_paced = nullptr;
        }
    }};
    Pacer pacer;
    for (;;) {
        if (!goingOn(run))
            co_return;
        // The mode read here holds for the whole page.
        const int m = ComboBox5->currentIndex();
        const int step = validMode(m) ? kStepLines[m] : 1;
        LinesPerStep = step;
        const bool halves = validMode(m) && m <= 3;
        for (int c = 0; c < columnCount(); ++c) {
            ReadingBox *col = column(c);
            int line = 0;
            while (line + step <= col->rowCount()) {
                if (!goingOn(run))
                    co_return;
                co_await HighlightStep(run, pacer, col, m, line, true);
                if (halves) {
                    if (!goingOn(run))
                        co_return;
                    co_await HighlightStep(run, pacer, col, m, line, false);
                }
                if (!goingOn(run))
                    co_return;
                if (Button1Tag == 0) {
                    line += step;
                    continue;
                }
                // Paused: the step stays lit, without beat or wait, until "继续";
                // then the same step runs again.
                paintStep(col, m, line, true, true);
                if (halves)
                    paintStep(col, m, line, false, true);
                while (Button1Tag != 0) {
                    co_await m_pauseChanged.wait(&run->stop);
                    if (!goingOn(run))
                        co_return;
                }
                pacer.rebase();
            }
            // The last lines of the column, fewer than a step, as one shorter step.
            const int n = col->rowCount();
            const int r = n % step;
            if (r != 0 && validMode(m)) {
                const int rest = halves ? r - 1 : r + 3;
                co_await HighlightStep(run, pacer, col, rest, n - r, true);
                if (halves) {
                    if (!goingOn(run))
                        co_return;
                    co_await HighlightStep(run, pacer, col, rest, n - r, false);
                }
            }
            if (!goingOn(run))
                co_return;
            col->fadeAll();
        }
        const bool more = PageMove(true);
        co_await NextTurn{};
        if (!more || !goingOn(run))
            co_return; // the end of the article: the last page stays in the text colour
    }
}

// --------------------------------------------------------------- handlers

void TForm6::ComboBox5Change()
{
    lightWholePage(false);
    const int m = ComboBox5->currentIndex();
    if (validMode(m))
        LinesPerStep = kStepLines[m];
    paintStep(RichEdit1, m, 0, true, true); // the first step of the page, without beat or wait
    viewer_detail::store(QStringLiteral("加亮模式"), m);
}

void TForm6::ComboBox2Change()
{
    ViewSpeed = std::max(1, SpeedOfItem(ComboBox2->currentText()));
    viewer_detail::store(QStringLiteral("阅读速度"), ComboBox2->currentIndex());
}

void TForm6::ComboBox1Change()
{
    const bool manual = ComboBox1->currentIndex() == pmManual;
    Button4->setVisible(manual);
    Button5->setVisible(manual);
    Button6->setVisible(!manual);
    Button1->setVisible(!manual);
    ManualStop = 1; // a run in progress ends
    OpenArticle(ArticleText);
    if (manual)
        lightWholePage(true);
    viewer_detail::store(QStringLiteral("翻页模式"), ComboBox1->currentIndex());
}

void TForm6::Button6Click()
{
    if (ComboBox1->currentIndex() != pmSystem)
        return;
    Button1Tag = 0;
    Button1->setText(QStringLiteral("暂停"));
    OpenArticle(ArticleText);
    PacedRun();
}

void TForm6::Button1Click()
{
    Button1Tag = Button1Tag == 0 ? 1 : 0;
    Button1->setText(Button1Tag == 1 ? QStringLiteral("继续") : QStringLiteral("暂停"));
    m_pauseChanged.notify();
}
