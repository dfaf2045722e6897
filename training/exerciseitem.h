// One item kind of the exercise window.
#pragma once
// How an item plugs into the window (TForm3):
// - The window calls Setup() once per question, after its own reset
//   (InitQuestion: stop flag cleared, timers off, item panels hidden, PicSet,
//   TargetPic and History drawn afresh, top bar hidden, Answered cleared).
// - Setup() lays out and shows the item's own answer panel (enabled: a time-out
//   disables every answer panel), then opens the answer time with
//   Form->OpenAnswerTime(seconds); a memorising phase uses Form->StartMemorising().
// - Timed parts of a set-up are coroutines on the program's clock: take
//   run = Form->Run() first, keep a QPointer to the window, await
//   platform::sleep(ms, &Form->StopFlag) and after every await go on only while
//   Form->StillCurrent(run).
// - An answer handler applies its own guards, then calls Form->BeginAnswer()
//   (false: the question is already judged, ignore the click) and ends with
//   Form->FinishAnswer(markPoint, right), which plays the sound, shows the mark
//   for 1000 ms, adds the item's points and goes on to the next question or the
//   result panel.
// - Items add themselves to the table in exerciseitems.cpp.
#include <QPoint>
#include <memory>

class QObject;
class TForm3;

class ExerciseItem {
public:
    explicit ExerciseItem(TForm3 *form) : Form(form) {}
    virtual ~ExerciseItem() = default;
    ExerciseItem(const ExerciseItem &) = delete;
    ExerciseItem &operator=(const ExerciseItem &) = delete;

    // Sets up one question.
    virtual void Setup() = 0;
    // Top-left of the mark overlay when the answer time runs out (window client pixels).
    virtual QPoint TimeoutMarkPoint() const = 0;
    // The answer time ran out; called after the wrong mark, before the count.
    virtual void TimedOut() {}
    // A tick of the window's step timer Timer1 (only while the stop flag is clear).
    virtual void Step() {}
    // An answer control shared through the window (the radio buttons of items 1-5).
    virtual void AnswerClick(QObject *sender) { (void)sender; }

protected:
    TForm3 *Form;
};

// The item kind of item n (1-18), or nullptr for an item that is not built yet
// (the window then shows its notice and a result of 0, so a course run goes on).
std::unique_ptr<ExerciseItem> MakeExerciseItem(int n, TForm3 *form);
