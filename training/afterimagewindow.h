// The after-image and text-flash window (TForm8).
#pragma once
// The after-image and text-flash window: an after-image card or a three-colour
// card shown for a number of seconds, then an empty frame into which the
// learner projects what was seen; or random lines of a word list flashed for
// 60 seconds at a chosen interval. Every timed phase is a coroutine on the
// program clock; closing the window sets StopFlag and ends it.
#include "platform/clock.h"
#include "platform/window.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
namespace platform {
class PictureButton;
}

class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    platform::StopFlag StopFlag;
    int Button1Tag = 0; // the three-colour card shown next (0-9)

    // Controls (objectName = the name here)
    QLabel *Image1 = nullptr;   // the card, centred in the window
    QLabel *Panel1 = nullptr;   // the flashed line
    QLabel *Label1 = nullptr;   // instruction over the frame
    QFrame *Bevel1 = nullptr;   // the frame for the after-image
    QWidget *Panel13 = nullptr; // seconds counter
    QLabel *Image7 = nullptr;   // tens
    QLabel *Image6 = nullptr;   // units
    QWidget *Panel19 = nullptr; // buttons at the bottom right
    platform::PictureButton *Button1 = nullptr; // next three-colour card
    platform::PictureButton *Button2 = nullptr; // close
    platform::Timer *Timer1 = nullptr;          // seconds clock; Tag = seconds left

    const platform::ImageList ImageList5; // after-image cards 0-4
    const platform::ImageList ImageList1; // three-colour cards 0-9 (10 spare)

    // The picture phases and the flash. Each returns once its run is started;
    // the run goes on by the clock. A new run ends the one before.
    QCoro::Task<> PicturePhase(const platform::ImageList &list, int index, int seconds);
    QCoro::Task<> ShowPictureStepTask(int seconds);
    QCoro::Task<> FlashTextLinesTask(int text, int delay, bool sound);

    // Draws n (0-99) into the counter.
    void ShowCounter(int n);
    // The word list "txt3" .. "txt12" for text 0-9, one entry a line.
    static QStringList WordList(int text);
    // The entries of a word list's bytes (GBK): its lines, trimmed, without empty ones.
    static QStringList WordListFromBytes(const QByteArray &bytes);
    // Whether a timed phase is going on.
    bool PhaseRunning() const { return Timer1->enabled(); }

    // Handlers
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void FormClose();

signals:
    // A picture phase or a flash has ended (its frame is shown or the window closed).
    void phaseEnded();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void placeControls(); // buttons, counter, line panel, frame
    void stopTimer();
    void showOnScreen();

    quint64 m_run = 0;
    platform::Event m_timerStopped;
};

// After-image card `picture` (0-4) for `seconds`, then the frame. Does nothing
// and returns false while the window is on screen; true when it started.
bool ShowAfterImage(int picture, int seconds);
// Three-colour card Form8->Button1Tag for `seconds`, then the frame and the
// next-card button.
void ShowPictureStep(int seconds);
// 60 seconds of random lines of word list `text` (0-9: three to twelve
// characters), one every `delay` ms, each followed by the beat when `sound`.
void FlashTextLines(int text, int delay, bool sound);

extern TForm8 *Form8;
