// The main window's lessons (TForm1): lesson selection, the course entry page and its steps.
// Lesson selection and progression: the lesson list, the course entry page,
// its three step buttons, and the callbacks of the exercise and reading windows.
#include "app/categorybuttons.h"
#include "app/mainwindow.h"

#include "course/model.h"
#include "course/navigation.h"
#include "course/steps.h"
#include "course/store.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/lessontexts.h"
#include "reading/readingwindow.h"
#include "training/afterimagewindow.h"
#include "training/exercisewindow.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

// Caption of every message box opened in this file; the database error paths use
// platform::showError and do not take it.
const QString kCaption = QStringLiteral("温馨提示");

// Explains the pass mark that opens the next lesson; it is shown when a lesson is accepted whose
// own state has not passed yet.
void passRuleNotice()
{
    platform::messageBox(QStringLiteral("亲爱的学员：本课时中的眼商训练、方法实战中的三个科目以及自主运用的实战测试，"
                                        "每一项的训练成绩须达到80分及以上，系统才会自动解锁下一课时的训练内容。"),
                         kCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
}

} // namespace

// Puts this window's handlers into the course module's hook table and subscribes to step changes,
// so course code can refresh the buttons, return from the run windows and reapply parameters; each
// lambda holds a raw this. The final call brings the step buttons in line with the current state
// at once, not at the first change notice.
void TForm1::installHooks()
{
    auto &hooks = course::mainWindowHooks();
    hooks.updateLessonButtons = [this] { UpdateLessonButtons(); };
    hooks.returnFromForm3 = [this] { ReturnFromForm3(); };
    hooks.returnFromForm5 = [this] { ReturnFromForm5(); };
    hooks.applyLessonParams = [this] { ApplyLessonParams(); };
    hooks.resetItemButtons = [this] { ResetItemButtons(); };
    course::setStepListener([this] { updateStepButtons(); });
    m_hooksInstalled = true;
    updateStepButtons();
}

// The null checks let this run before the entry page's step buttons exist; the scores button is
// never touched here.
void TForm1::updateStepButtons()
{
    const course::StepState &s = course::steps();
    if (ToolButton6)
        ToolButton6->setEnabled(s.eyeTraining);
    if (ToolButton7)
        ToolButton7->setEnabled(s.methodPractice);
    if (ToolButton9)
        ToolButton9->setEnabled(s.freeApplication);
}

bool TForm1::runActive() const { return runningWindow() != nullptr; }

// Checks in a fixed order (exercise, reading, after-image), so when several are visible the
// exercise window is the one returned; missing windows are skipped.
QWidget *TForm1::runningWindow() const
{
    // The exercise and reading windows, and the after-image window of the
    // attention, three-colour and byte-training pages.
    for (QWidget *w : {static_cast<QWidget *>(Form3), static_cast<QWidget *>(Form5), static_cast<QWidget *>(Form8)})
        if (w && w->isVisible())
            return w;
    return nullptr;
}

// If a lesson is already current, returns true without loading. Otherwise a database error shows
// its text and returns false with CurLesson still -1, so callers can stop.
bool TForm1::chooseFirstLessonIfNone()
{
    if (CurLesson != -1)
        return true;
    // Lesson 1 becomes current: its stored records come first, so that a
    // later save of lesson 1 keeps what the learner has reached there.
    try {
        LoadLessonState(1, 0);
    } catch (const platform::DbError &e) {
        platform::showError(e.text());
        return false;
    }
    CurLesson = 0;
    return true;
}

// ------------------------------------------------------------ lesson list

void TForm1::CategoryButtons1ButtonClicked(int i)
{
    if (i < 0)
        return;
    if (runActive()) {
        // A run belongs to the lesson it started in: the list keeps its
        // selection until the run window is closed.
        const QSignalBlocker block(CategoryButtons1);
        if (m_acceptedLessonRow >= 0)
            CategoryButtons1->selectButton(m_acceptedLessonRow);
        else
            CategoryButtons1->clearSelectedButton();
        // Cannot be null here, because runActive just found a visible window.
        QWidget *running = runningWindow();
        running->raise();
        running->activateWindow();
        return;
    }
    ResetItemButtons();
    // Snapshot of the four selection fields, so a failed load can put every one of them back.
    const int before[4] = {CurLesson, ClickedLesson, ChartLesson, m_acceptedLessonRow};
    ClickedLesson = i;
    ResetReadIds();
    ChartLesson = i;
    CurLesson = i;
    m_acceptedLessonRow = i;
    try {
        LoadLessonState(1, i);
    } catch (const platform::DbError &e) {
        platform::showError(e.text());
        // The item records in memory still belong to the lesson before: it
        // stays the current one, so that no save files them under this lesson.
        CurLesson = before[0];
        ClickedLesson = before[1];
        ChartLesson = before[2];
        m_acceptedLessonRow = before[3];
        const QSignalBlocker block(CategoryButtons1);
        if (m_acceptedLessonRow >= 0)
            CategoryButtons1->selectButton(m_acceptedLessonRow);
        else
            CategoryButtons1->clearSelectedButton();
        return;
    }

    // Row 0 is always accepted; a later row only when the row before has passed == 1. A refused
    // row leaves CurLesson and ChartLesson at i but clears the selection and m_acceptedLessonRow;
    // e.g. row 3 with LessonState[2].passed == 0 is refused, and the entry page then applies its
    // LessonRefused check.
    const QString caption = CategoryButtons1->caption(i);
    if (i == 0) {
        lbl3->setText(QStringLiteral("正式课程：") + caption);
        if (LessonState[0].passed == 0)
            passRuleNotice();
    } else if (LessonState[i - 1].passed == 1) {
        if (LessonState[i].passed == 0)
            passRuleNotice();
        lbl3->setText(QStringLiteral("正式课程：") + caption);
    } else {
        platform::messageBox(QStringLiteral("您前面的测试未达标,请努力训练,早日晋级!"), kCaption, platform::Buttons::Ok,
                             platform::Icon::Exclamation);
        CategoryButtons1->clearSelectedButton();
        m_acceptedLessonRow = -1;
        lbl3->setText(QStringLiteral("正式课程：        第1课"));
    }

    // Runs for every loaded row, refused or not, then sets the run windows' timing for the new
    // CurLesson.
    ApplyUnlockOnSelection(i);
    ApplyLessonParams();
}

// ------------------------------------------------------------- entry page

void TForm1::SpeedButton3Click()
{
    // ReturnFromForm3, ReturnFromForm5 and several buttons come through here, so these two checks
    // also guard the way back from a run.
    if (CurLesson == -1) {
        platform::messageBox(QStringLiteral("请先在左边列表选择学习课程!"), kCaption, platform::Buttons::Ok,
                             platform::Icon::Information);
        return;
    }
    if (LessonRefused(CurLesson)) {
        platform::messageBox(QStringLiteral("您前面的测试未达标,请先在左边列表选择学习课程!"), kCaption,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    showPageControl();
    StopMedia();
    PlayBeepSound();
    setActivePage(QStringLiteral("bskntbsht1"));
}

// Ignored while a run is open, without a CurLesson in 0 to LessonCount-1, or without the exercise
// window. A passed lesson needs a Yes first, because the steps below wipe its results.
void TForm1::ToolButton6Click()
{
    if (runActive() || CurLesson < 0 || CurLesson >= LessonCount || !Form3)
        return;
    StopMedia();
    if (LessonState[CurLesson].passed != 0 &&
        platform::messageBox(QStringLiteral("您已通过本项训练，如果再次进入将开始新的训练！\n\n"
                                            "您需要开始新的测试，重新开始训练吗？"),
                             kCaption, platform::Buttons::YesNo, platform::Icon::Information) != platform::Answer::Yes)
        return;

    // UsedMandalas is emptied and SingleMode set to 0 before the window shows and the run starts
    // with item 1.
    Form3->UsedMandalas.clear();
    Form3->SingleMode = 0;
    Form3->show();
    ResetItemButtons();
    // The lesson starts again from nothing; the first item's save writes it.
    for (TItemResult &r : ItemResult) {
        r.score = 0;
        r.passed = 0;
        r.isok = 0;
        r.iserr = 0;
        r.timer = 0;
    }
    // The lesson state returns to its defaults and both later steps are disabled before the first
    // item starts.
    LessonState[CurLesson] = TLessonState{};
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(false);
    Form3->StartExercise(1);
}

namespace {
// Kind 1 serves method practice, kind 4 free application. The window is shown at opacity 0; only
// kind 4 is made fully opaque here, before StartReading, and for kind 1 this code leaves it at 0.
void startReadingStep(int kind)
{
    StopMedia();
    Form5->StopFlag = false;
    platform::setAlphaBlend(Form5, 0);
    Form5->show();
    if (kind == 4)
        platform::setAlphaBlend(Form5, 255);
    Form5->StartReading(kind);
}
} // namespace

void TForm1::ToolButton7Click()
{
    // Unlike the eye step, both reading steps fall back to the first lesson when none is chosen
    // and stop only if that load fails.
    if (runActive() || !Form5 || !chooseFirstLessonIfNone())
        return;
    startReadingStep(1);
}

void TForm1::ToolButton9Click()
{
    if (runActive() || !Form5 || !chooseFirstLessonIfNone())
        return;
    startReadingStep(4);
}

// ----------------------------------------------- callbacks of the run windows

void TForm1::ApplyLessonParams()
{
    // The defaults 250 and 10 hold outside lessons 0 to 19. Inside that range, Speed falls by
    // five-lesson bands, e.g. lesson 7 gives 280 and lesson 17 gives 250, and AnswerSeconds drops
    // to 6.
    if (Form3) {
        Form3->Speed = 250;
        Form3->AnswerSeconds = 10;
        if (CurLesson >= 0 && CurLesson <= 4)
            Form3->Speed = 300;
        else if (CurLesson >= 5 && CurLesson <= 9)
            Form3->Speed = 280;
        else if (CurLesson >= 10 && CurLesson <= 14)
            Form3->Speed = 260;
        else if (CurLesson >= 15 && CurLesson <= 19)
            Form3->Speed = 250;
        if (CurLesson >= 0 && CurLesson <= 19)
            Form3->AnswerSeconds = 6;
    }
    // Rises by 100 per lesson from 600: lesson 0 gives 600 and lesson 4 gives 1000. It is left
    // unchanged while no lesson is current.
    if (Form5 && CurLesson >= 0)
        Form5->ReadSpeed = float(600 + 100 * CurLesson);
}

void TForm1::ResetItemButtons()
{
    if (Form3)
        Form3->ResetItemBar();
    if (Form5)
        Form5->ResetItemBar();
}

void TForm1::ReturnFromForm3()
{
    // The entry page is requested while the exercise window is still visible, and only then does
    // that window close; ReturnFromForm5 keeps the same order.
    SpeedButton3Click();
    if (Form3)
        Form3->close();
}

void TForm1::ReturnFromForm5()
{
    SpeedButton3Click();
    if (Form5)
        Form5->close();
}
