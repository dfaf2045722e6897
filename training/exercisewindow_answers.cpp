// The exercise window's answer flow (TForm3): the answer time, the mark, the points, the clocks.
#include "training/exercisewindow.h"

#include "course/model.h"
#include "platform/sound.h"
#include "training/exerciseitem.h"
#include "training/imagelistpicture.h"
#include "training/markoverlay.h"

#include <QPointer>

// ---------------------------------------------------------------- answers

bool TForm3::BeginAnswer()
{
    // A question is judged once: a click after the timeout, or after an earlier click, finds
    // Answered already set and is ignored.
    if (Answered)
        return false;
    // The clock stops before the flag is set, so Timer2Timer cannot reach zero and start a timeout
    // continuation for a question that has just been answered.
    Timer2->stop();
    Answered = true;
    return true;
}

void TForm3::OpenAnswerTime(int seconds)
{
    // Panel7's Tag holds the seconds left, and Timer2Timer counts it down; for example, 10 shows
    // 10, and after ten ticks the Tag reaches 0 and the question times out.
    Panel7->Tag = seconds;
    ShowCounter(seconds);
    Panel7->show();
    Panel7->raise();
    Timer2->start();
}

void TForm3::StartMemorising(int seconds)
{
    // Timer3Timer counts MemoSeconds down on the same counter and stops Timer3 once it falls below
    // 1.
    MemoSeconds = seconds;
    ShowCounter(seconds);
    Timer3->start();
}

void TForm3::FinishAnswer(QPoint markPoint, bool right, bool withSound)
{
    // timeOut is false here; only Timer2Timer takes the timeout path.
    answerContinuation(markPoint, right, false, withSound);
}

void TForm3::showMark(QPoint markPoint, int picture)
{
    if (!Form4)
        return;
    // Form4 is a separate window, so the point is taken 20 px right and down of markPoint and
    // mapped to screen coordinates.
    Form4->move(mapToGlobal(markPoint + QPoint(20, 20)));
    LoadImageListPicture(Form4->ImageList1, picture, Form4->Image1);
    platform::setOwner(Form4, this);
    Form4->show();
    Form4->raise();
    m_markShown = true;
}

void TForm3::hideMark(QPoint markPoint)
{
    // The flag is cleared before the Form4 check, so it reads "no mark" even when there is no mark
    // window.
    m_markShown = false;
    if (!Form4)
        return;
    Form4->move(mapToGlobal(markPoint));
    LoadImageListPicture(Form4->ImageList1, 10, Form4->Image1);
    Form4->hide();
}

QCoro::Task<> TForm3::answerContinuation(QPoint markPoint, bool right, bool timeOut, bool withSound)
{
    // The QPointer tells whether the window was deleted during the sleep, and the run snapshot
    // tells whether a new question began or the window closed.
    QPointer<TForm3> self(this);
    const quint64 run = m_run;
    if (withSound) {
        if (right)
            PlayRightSound();
        else
            PlayErrSound();
    }
    // Picture 0 marks a right answer and picture 1 a wrong one.
    showMark(markPoint, right ? 0 : 1);
    co_await platform::sleep(1000, &StopFlag);
    if (!self || !StillCurrent(run))
        co_return; // the window was closed: the run ends without this answer
    hideMark(markPoint);
    // A timeout counts as wrong with no points, and it first lets the running item react through
    // TimedOut.
    if (timeOut) {
        if (ExerciseItem *item = Item(ItemNo))
            item->TimedOut();
        ++WrongCount;
    } else if (right) {
        ++RightCount;
        QString points;
        // The per-question points arrive as text; for example, "10" adds 10.0 to Score.
        GetScoreRule(points, ItemNo);
        Score += points.toFloat();
    } else {
        ++WrongCount;
    }
    ++QuestionNo;
    // With 10 questions per run, the tenth answer makes QuestionNo 10 and leads to the result
    // instead of a new question.
    if (QuestionNo < QuestionsPerRun()) {
        InitQuestion();
    } else {
        Timer2->stop();
        ShowResult(ScoreText());
    }
}

void TForm3::RadioButton1Click(QObject *sender)
{
    // When Item gives no item for ItemNo, the click is dropped.
    if (ExerciseItem *item = Item(ItemNo))
        item->AnswerClick(sender);
}

// ------------------------------------------------------------------ clocks

void TForm3::Timer1Timer()
{
    if (StopFlag.isSet())
        return;
    if (ExerciseItem *item = Item(ItemNo))
        item->Step();
}

void TForm3::Timer2Timer()
{
    // Each tick first decrements and draws the count. If the question is no longer Shown, the
    // clock stops there.
    if (Panel7->isHidden())
        Panel7->show();
    --Panel7->Tag;
    ShowCounter(Panel7->Tag);
    if (!Shown) {
        Timer2->stop();
        return;
    }
    // Only the tick that takes the Tag from 1 to 0 goes on to end the question.
    if (Panel7->Tag != 0)
        return;
    // The answer panels are disabled so that no click can judge the question after time is up.
    for (QWidget *p : answerPanels())
        p->setEnabled(false);
    Timer2->stop();
    if (Answered)
        return;
    // Set here, as BeginAnswer does for a click, so a later click is ignored.
    Answered = true;
    ExerciseItem *item = Item(ItemNo);
    // Without a running item, the mark is centred on Panel3.
    answerContinuation(item ? item->TimeoutMarkPoint() : CentredMarkPoint(Panel3), false, true);
}

void TForm3::Timer3Timer()
{
    // Starting from 3, the ticks show 2, 1 and 0, and then the clock stops.
    --MemoSeconds;
    ShowCounter(MemoSeconds);
    if (MemoSeconds < 1)
        Timer3->stop();
}
