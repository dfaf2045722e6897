#pragma once
// One item kind of the exercise window. The window calls Setup() once per
// question after its own reset; the item shows its question, opens the answer
// time on the window (Panel7's Tag and counter, Timer2) and, when an answer
// control is used, calls BeginAnswer() and FinishAnswer() of the window.
// Timed parts of a set-up run as coroutines on the program's clock and check
// Form->StillCurrent(run) after every wait.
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
    // The answer time ran out (before the wrong mark shows).
    virtual void TimedOut() {}
    // A tick of the window's step timer Timer1 (only while the stop flag is clear).
    virtual void Step() {}
    // An answer control shared through the window (the radio buttons of items 1-5).
    virtual void AnswerClick(QObject *sender) { (void)sender; }

protected:
    TForm3 *Form;
};

// The item kind of item n (1-18), or nullptr for an item that is not built yet.
// Each new item kind adds its line to the table in exerciseitems.cpp.
std::unique_ptr<ExerciseItem> MakeExerciseItem(int n, TForm3 *form);
