// The reading window's free reading (item 23): two texts paged by the learner, then questions.
// Free reading (reading kind 4): two texts that the learner pages through at
// their own pace ("上一页", "下一页") while the clock counts the reading time
// up; "阅读完毕" ends a text and puts its ten questions, five points each.
// After the second text the result card shows and the window returns to the
// course entry page.
#include "course/model.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/readingbox.h"
#include "reading/readingwindow.h"
#include "reading/readingwindow_run.h"
#include "reading/textengine.h"

#include <QLabel>
#include <QPushButton>

QCoro::Task<> TForm5::RunFree(RunPtr run)
{
    m_freeReading = false;
    for (;;) {
        // The clock counts the reading time up from 0.
        CountUp = 1;
        Panel1Tag = 0;
        Panel1->show();
        Panel8->show();
        ShowCounter(0);
        Label2->setText(QStringLiteral("当前为自主阅读，速度不限"));

        // The text. The window is see-through until its intro shows.
        platform::setAlphaBlend(this, 0);
        const std::optional<LessionRec> picked = nextRunText();
        if (!picked) {
            run->failed = true;
            break;
        }
        const LessionRec &rec = *picked;
        RichEdit1Tag = rec.id;

        // Intro; "阅读完毕" waits until the text is on screen.
        Label6->setText(rec.title);
        Label4->setText(QStringLiteral("参考字数：") + rec.words);
        static const platform::ImageList kinds(QStringLiteral("kind"));
        KindIcon->setPixmap(kinds.picture(rkFree));
        Panel27->hide();
        Panel9->hide();
        Panel4->hide();
        Panel10->show();
        Panel10->raise();
        Button3->show();
        Button4->show();
        Button5->hide();
        platform::setAlphaBlend(this, 255);
        co_await platform::sleep(3000, &run->stop);
        if (!goingOn(run))
            break;

        // Reading: page 0 in black, the clock running.
        Button5->show();
        Panel10->hide();
        Panel4->hide();
        Panel9->move((Panel1->width() - Panel9->width()) / 2, 15);
        Panel9->show();
        Panel9->raise();
        PageNo = 0;
        PageLines = std::max(1, RichEdit1->linesPerPage()); // less than a row counts as one
        RichEdit2->setText(NormalizeLineBreaks(rec.txt));
        showFreePage();
        m_freeReading = true;
        Timer1->start();
        while (goingOn(run) && m_freeReading)
            co_await m_freeDone.wait(&run->stop);
        if (!goingOn(run))
            break;

        // Questions.
        Button3->hide();
        Button4->hide();
        Button5->hide();
        Panel9->hide();
        PlayWaveResource(QStringLiteral("click"));
        AnswerNo = 0;
        const bool answered = co_await askQuestions(run, RichEdit1Tag);
        if (!answered)
            break;
        AskedCount += QuestionsPerText;
        if (Button3Tag >= FreeTextsPerRun)
            break;

        // The next text starts as a run does: clock off, quiz away, not paused.
        ++Button3Tag;
        Timer1->stop();
        Panel4->hide();
        Paused = false;
        Button1->setText(QStringLiteral("暂停"));
    }

    // End. A run that is no longer the window's (or whose window is gone)
    // touches nothing.
    if (!isCurrent(run))
        co_return;
    m_freeReading = false;
    AnswerNo = QuestionsPerText; // late clicks are not answers
    if (!goingOn(run)) {
        if (run->failed) {
            // Nothing left to page through or to finish.
            Button3->hide();
            Button4->hide();
            Button5->hide();
        }
        co_return;
    }
    Timer1->stop();
    co_await ShowResult(run, QString::number(double(Score)));
}

// Shows page PageNo of the text: its rows as far as they exist, all in black.
void TForm5::showFreePage()
{
    const int first = PageLines * PageNo;
    RichEdit1->setRows(RichEdit2->rows().mid(first, PageLines));
    for (int r = 0; r < RichEdit1->rowCount(); ++r)
        RichEdit1->setRowBlack(r);
}

void TForm5::Button4Click()
{
    if (!m_freeReading)
        return;
    const int n = RichEdit2->rowCount();
    if (PageLines * PageNo < n && (PageNo + 1) * PageLines < n) {
        ++PageNo;
        showFreePage();
    }
}

void TForm5::Button3Click()
{
    if (!m_freeReading)
        return;
    if (PageNo > 0) {
        --PageNo;
        showFreePage();
    }
}

void TForm5::Button5Click()
{
    // Only a text being read can be finished: a second press, or one during
    // its questions, starts nothing.
    if (!m_freeReading)
        return;
    CountUp = 0;
    if (AskedCount >= FreeTextsPerRun * QuestionsPerText)
        return;
    m_freeReading = false;
    // The reading clock stops here; every question then gets its full nine seconds.
    Timer1->stop();
    m_freeDone.notify();
}
