// The reading window (TForm5): reading items 20-23 on the lesson texts.
#pragma once
// The reading window: runs the reading items 20-23 of a lesson as reading kinds
// 1-4 (line, direct-view, page and free reading) on the lesson texts, with
// paced highlighting, the comprehension quiz and the result card.
//
// A run is a coroutine on the program clock. Only one run is ever going: a new
// StartReading ends the running one first (it records nothing). Closing the
// window sets StopFlag, which ends the run at its next step.
#include "platform/clock.h"
#include "platform/window.h"
#include "reading/lessontexts.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReadingBox;
class RadioGroup;
namespace platform {
class PicturePanel;
}

enum TReadKind { rkLine = 1, rkDirectView = 2, rkPage = 3, rkFree = 4 };

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    // Members of a run
    platform::StopFlag StopFlag;
    bool Paused = false;
    int ReadKind = 1;
    float Score = 0;
    int AnswerNo = 0;
    int QuestionsPerText = 10;
    int TextsPerRun = 4;
    int FreeTextsPerRun = 2;
    int PageNo = 0;
    int CountUp = 0;
    int AskedCount = 0;
    int RightCount = 0;
    int WrongCount = 0;
    float ReadSpeed = 2200; // characters per minute
    int PageLines = 0;

    // State the controls carry: seconds on the counter, the question hand-shake
    // (0: the next question may be put, 100: a question is open), the right
    // option's text, the free-reading text number.
    int Panel1Tag = 0;
    int RadioGroup1Tag = 0;
    QString RadioGroup1Hint;
    int Button3Tag = 1;
    int RichEdit1Tag = 0; // id of the free-reading text on screen
    // Pictures of the kind bar: -1 none, 0 started, 1 full mark.
    int ButtonGroup1Image[3] = {-1, -1, -1};

    // Runs reading kind 1-4 (items 20-23) for the current lesson. Returns at
    // once; the run goes on on the clock. A run already going ends first.
    void StartReading(int kind);
    // Clears the pictures of the kind bar.
    void ResetItemBar();
    bool Running() const { return m_run != nullptr; }
    // The step wait of a paced run in whole ms: the time of one row at the
    // target speed (words over readSpeed a minute, shared by the rows), times
    // f. A step of `noWaitUpTo` ms or less is not waited for at all (0).
    static int StepWait(int words, double readSpeed, int rows, double f, int noWaitUpTo);

    // Handlers
    void Button1Click();
    void Button2Click();
    // Free reading: previous page, next page, finished reading.
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void ButtonGroup1Click(int index);
    void Button84Click();
    void Button83Click();
    void btn1Click();
    void RadioGroup1Click();
    void Timer1Timer();
    void FormClose();
    void ShowCounter(int n);
    void ShowMark(int x, int y, int kind);

    // Controls (objectName = the name here)
    platform::PicturePanel *Panel1, *Panel2, *Panel3, *Panel4, *Panel9, *Panel10, *Panel27, *Panel28;
    QWidget *Panel8;
    QLabel *Label2, *Label3, *Label4, *Label6, *Panel6;
    QLabel *img1, *Image4, *Image3, *KindIcon;
    QLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button83, *Button84, *btn1;
    QLabel *lbl1;
    QLineEdit *edt1;
    QWidget *ButtonGroup1;
    QToolButton *KindButton[3];
    ReadingBox *RichEdit1, *RichEdit2;
    RadioGroup *RadioGroup1;
    platform::Timer *Timer1;
    const platform::ImageList other_ico;
    const platform::ImageList ImageList7;

signals:
    // A run has ended (any way); the window may still show its result card.
    void runEnded();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Run;
    using RunPtr = std::shared_ptr<Run>;
    enum class Reader { LineHalf, LineOne, LineTwo, DirectOne, DirectTwo, Page };
    struct Pacer;
    struct StepTimes;

    // The run is still the window's current run...
    static bool isCurrent(const RunPtr &run);
    // ...and may go on: not stopped, not closed, its kind unchanged.
    static bool goingOn(const RunPtr &run);
    void endCurrentRun();

    QCoro::Task<> runTask(RunPtr run);
    QCoro::Task<> RunReading(RunPtr run);
    QCoro::Task<> RunLineHalf(RunPtr run);
    QCoro::Task<> RunLineOne(RunPtr run);
    QCoro::Task<> RunLineTwo(RunPtr run);
    // Direct-view, page and free reading (directview.cpp, pagereading.cpp, freereading.cpp).
    QCoro::Task<> RunDirectOne(RunPtr run);
    QCoro::Task<> RunDirectTwo(RunPtr run, int kind);
    QCoro::Task<> RunPage(RunPtr run);
    QCoro::Task<> RunFree(RunPtr run);
    void showFreePage();

    QCoro::Task<> RunTimed(RunPtr run, Reader reader);
    QCoro::Task<> readText(RunPtr run, Reader reader, QString text, int pageRows, StepTimes times);
    QCoro::Task<> readLineHalf(RunPtr run, QString text, int pageRows, StepTimes times);
    QCoro::Task<> readLineOne(RunPtr run, QString text, int pageRows, StepTimes times);
    // Direct-view and page reading (directview.cpp): pages of rows, each step
    // one to three rows in place.
    QCoro::Task<> readDirect(RunPtr run, QString text, int pageRows, StepTimes times, bool beat);
    QCoro::Task<> pacedStep(RunPtr run, Pacer &pacer, int wait);
    QCoro::Task<> pauseCheck(RunPtr run, Pacer &pacer, std::function<void(bool)> showLast);
    QCoro::Task<bool> askQuestions(RunPtr run, int textId);
    QCoro::Task<> finishMark(RunPtr run, int ms, int x, int y, bool timedOut);
    QCoro::Task<> ShowResult(RunPtr run, QString scoreText);

    void markPosition(int &x, int &y) const;
    void hideMark();
    void placeCards();
    void noTextLeft();
    // The next text of the lesson; none when it cannot be read or none is
    // left (the learner is told either way).
    std::optional<LessionRec> nextRunText();
    void drawKindBar();

    RunPtr m_run;
    int m_runCount = 0;
    bool m_questionOpen = false; // the open question has not been judged yet
    platform::Event m_quizChanged;
    platform::Event m_pauseChanged;
    bool m_freeReading = false; // a free-reading text is on screen, its clock counting up
    platform::Event m_freeDone;
};

// Plays an effect sound of the program by name ("err", "click").
void PlayWaveResource(const QString &name);

// Set by the first half-row intro of the program's run (it lasts longer).
extern bool FirstIntroShown;

extern TForm5 *Form5;
