// The exercise window (TForm3): the frame in which items 1-18 run.
#pragma once
// exercisewindow.cpp holds the frame and the start of an item, exercisewindow_answers.cpp
// the answer flow and the clocks, exercisewindow_result.cpp the result panel; the item
// kinds live in their own files (exerciseitem.h).
// The exercise window: the frame in which the eye-training items 1-18 run, one
// item at a time. The frame owns what every item shares (the bars, the intro
// notice, the per-question reset, the answer clock, the answer continuation
// with its mark, sound and points, and the result panel); each item kind is an
// ExerciseItem that plugs its question set-up and answer handling into it.
#include "platform/clock.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <QCoro/QCoroTask>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class ExerciseItem;

// A panel with an optional stretched picture face, a caption and a counter
// kept with it, as the window's bars and answer panels are.
class TextPanel : public platform::PicturePanel {
    Q_OBJECT
public:
    explicit TextPanel(QWidget *parent = nullptr, const QString &picture = {});
    int Tag = 0;
    void setCaption(const QString &text);
    QString caption() const { return m_caption; }
    void setCaptionFont(const QFont &f);
    void setCaptionColour(const QColor &c);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_caption;
    QColor m_colour{Qt::blue};
};

// The bar of the 18 item buttons: picture 0 when an item starts, 1 when it
// reaches its full mark, none (-1) after a reset. Clicking does nothing.
class ItemButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit ItemButtonBar(QWidget *parent = nullptr);
    void setPicture(int item, int picture);
    int picture(int item) const;
    QToolButton *button(int item) const;

private:
    std::array<QToolButton *, 18> m_buttons{};
    std::array<int, 18> m_pictures{};
};

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // ---- controls of the frame
    TextPanel *Panel1 = nullptr;         // bottom bar
    ItemButtonBar *ButtonGroup1 = nullptr;
    platform::PictureButton *SpeedButton1 = nullptr; // close
    TextPanel *Panel7 = nullptr;         // top bar: answer countdown; Tag = seconds left
    QWidget *Panel8 = nullptr;
    QLabel *Image4 = nullptr;            // tens of the counter
    QLabel *Image3 = nullptr;            // units of the counter
    QWidget *Panel27 = nullptr;          // result panel
    platform::PicturePanel *Image8 = nullptr;
    platform::PicturePanel *Panel28 = nullptr; // result box
    QLabel *Label20 = nullptr, *Label19 = nullptr, *Label21 = nullptr, *Label23 = nullptr,
           *Label24 = nullptr, *Label25 = nullptr, *Label26 = nullptr, *Label22 = nullptr;
    QPushButton *Button83 = nullptr;     // "再练一次"
    QPushButton *Button84 = nullptr;     // "下个训练"
    // Answer panels of the items (each item lays out and fills its own).
    TextPanel *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr, *Panel6 = nullptr,
              *Panel9 = nullptr, *Panel10 = nullptr, *Panel11 = nullptr, *Panel12 = nullptr,
              *Panel15 = nullptr, *Panel20 = nullptr, *Panel26 = nullptr;
    // Items 1-5: moving picture, target notice, question.
    QLabel *Image1 = nullptr;
    TextPanel *Panel2 = nullptr;
    platform::PicturePanel *Image10 = nullptr;
    QLabel *Label1 = nullptr, *Image2 = nullptr;
    platform::PicturePanel *Image11 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QRadioButton *, 4> RadioButtons{}; // RadioButton1..4
    QVector<QLabel *> SchulteCells;     // 64 cells on Panel6 (item 11)

    platform::Timer *Timer1 = nullptr; // step timer
    platform::Timer *Timer2 = nullptr; // answer clock
    platform::Timer *Timer3 = nullptr; // memorising clock

    // Picture sets of the items.
    static const platform::ImageList &ImageList(int n); // 1-3: 105 x 105 sets
    static const platform::ImageList &ImageList7();     // item-bar marks

    // ---- members describing the running item
    int ItemNo = 0;
    int SingleMode = 0; // 1: an item on its own, 0: the course run
    bool Busy = false;
    platform::StopFlag StopFlag;
    bool Shown = true;
    bool Answered = false;
    int QuestionNo = 0;
    int RightCount = 0;
    int WrongCount = 0;
    float Score = 0;
    int Speed = 500;        // step interval of the path items, ms
    int AnswerSeconds = 10; // answer time per question
    int SchulteSize = 12;
    QString UsedMandalas;
    QString UsedPicSets;
    int MemoSeconds = 0;
    const platform::ImageList *PicSet = nullptr;
    int TargetPic = 0;
    int TargetCount = 0;
    std::array<int, 70> History{};
    std::array<QPoint, 50> Path{};
    int StepsLeft = 0;
    int StepNo = 0;
    std::array<int, 12> Slots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QString SchulteOrder;
    int MandalaPic = 0;
    int PenColour = 0;
    int SelectedPic = 0;
    QWidget *FirstPick = nullptr;

    // ---- operations
    // Starts item n (1-18): notice, then the first question. Returns at once;
    // the run goes on by the clock, the window's timers and its handlers.
    void StartExercise(int n);
    // The same as a coroutine that ends once the first question is set up.
    QCoro::Task<> StartExerciseTask(int n);
    // Per-question reset, then the set-up of the running item.
    void InitQuestion();
    void HideExercisePanels();
    // Draws n (0-99) into the top bar's counter.
    void ShowCounter(int n);
    // End of a run: the result panel, the item record, the unlock rule, the save.
    void ShowResult(const QString &scoreText);
    // Clears the pictures of the item bar.
    void ResetItemBar();

    // ---- what the items use
    // The running item's handler of an answer calls this first: false when the
    // question has already been judged (the click is then ignored); otherwise it
    // stops the answer clock and marks the question answered.
    bool BeginAnswer();
    // The rest of the answer: sound, mark at markPoint for 1000 ms, points,
    // next question or result. withSound false leaves out the sound (an item
    // that has just played it).
    void FinishAnswer(QPoint markPoint, bool right, bool withSound = true);
    // Mark point of an overlay centred on a control of this window.
    QPoint CentredMarkPoint(const QWidget *control) const;
    // Number of the current question's run; changes at every question and when
    // the window closes. A continuation that finds another number is stale.
    quint64 Run() const { return m_run; }
    bool StillCurrent(quint64 run) const { return run == m_run && !StopFlag.isSet(); }
    // Opens the answer time of a question: Panel7's Tag and counter, Panel7
    // shown, the answer clock Timer2 running.
    void OpenAnswerTime(int seconds);
    // Starts a memorising phase counted down on the top bar by Timer3.
    void StartMemorising(int seconds);
    // Centres a control in the area above the bottom bar.
    void CentreAboveBottomBar(QWidget *control) const;
    ExerciseItem *Item(int n) const;
    int QuestionsPerRun() const;
    QString ScoreText() const;

    // ---- handlers
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Button1Click();
    void Button83Click();
    void Button84Click();
    void RadioButton1Click(QObject *sender);
    void FormClose();

signals:
    // After the result panel has been written (tests and benchmarks watch it).
    void resultShown();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void buildResultPanel(); // exercisewindow_result.cpp
    QCoro::Task<> answerContinuation(QPoint markPoint, bool right, bool timeOut, bool withSound = true);
    QCoro::Task<> leaveAfterLastItem(quint64 run);
    void showMark(QPoint markPoint, int picture);
    void hideMark(QPoint markPoint);
    void layoutBars();
    QVector<QWidget *> answerPanels() const;

    std::array<std::unique_ptr<ExerciseItem>, 19> m_items;
    quint64 m_run = 0;
    quint64 m_resultRun = ~quint64(0);
    bool m_noticeOpen = false;
    bool m_markShown = false;
};

extern TForm3 *Form3;
