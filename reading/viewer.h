// The free-reading viewer (TForm6): an article of the library on the page or the follow panel.
#pragma once
// The free-reading viewer: one article of the learner's library, either on the
// page panel (book, newspaper or magazine pages with paced line highlighting)
// or on the follow panel (a small box of characters that the eyes follow).
//
// The library opens it like this (nothing else is needed):
//   Form6->ArticleText = text;
//   platform::fillWorkArea(Form6); Form6->show();
//   Form6->Panel1->show(); Form6->Panel9->hide();   // page panel
//   Form6->Button1Tag = 0; Form6->StopFlag = false;
//   Form6->OpenArticle(Form6->ArticleText);
// or, for follow reading:
//   ... Form6->Panel9->show(); Form6->Panel1->hide(); Form6->StopFlag = false;
//   Form6->OpenFollow();
// Both panels always fill the window. Runs start only from the viewer's own
// buttons and boxes; each is a coroutine on the program clock, and only one
// run is ever going (a new start ends the one before). Closing the window sets
// StopFlag, which ends a run at once.
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class ReadingBox;
class ViewerColorBox;

enum TLayoutMode { lmBook = 0, lmNewspaper = 1, lmMagazine = 2 };
enum TPagingMode { pmSystem = 0, pmManual = 1 };

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

    // Members
    bool FollowPaused = false;
    platform::StopFlag StopFlag;
    QString ArticleText;
    int LineHeight = 0;
    int CharWidth = 0;
    int ViewSpeed = 600; // characters per minute, of the open panel's speed box
    int PageLines = 0;
    int LineChars = 0;
    int LinesPerStep = 1;
    int ManualStop = 0;
    // State the controls carry: first wrapped line of the page on show, and
    // the pause of the paced run (0 running, 1 paused).
    int RichEdit4Tag = 0;
    int Button1Tag = 0;

    // Page panel
    void OpenArticle(const QString &text);
    void LayoutPage(const QString &text);
    bool PageMove(bool forward);
    int GetLinesPerPage(ReadingBox *edit);
    int GetTestWidth(ReadingBox *edit);
    int GetTextHeight(ReadingBox *edit);
    int GetTextWidth(ReadingBox *edit);
    // The paced run from the page on show to the end of the article. Returns at
    // once; the run goes on on the clock (PacedRunning()).
    void PacedRun();
    bool PacedRunning() const { return m_paced != nullptr; }
    void PaintLine(ReadingBox *edit, int line, bool lit);
    void PaintHalfLine(ReadingBox *edit, int line, bool firstHalf, bool lit);
    // Characters counted for the wait of one call of a step of the mode: in the
    // half-line modes LineChars div 2 a line for the first halves and the rest
    // of the line for the second, so the two calls take whole lines' time.
    int StepChars(int mode, bool firstHalf = true) const;
    // The wait in ms of one call of a step of the mode at ViewSpeed.
    int StepWait(int mode, bool firstHalf = true) const;

    // Follow panel
    void OpenFollow();
    bool FollowRunning() const { return m_follow != nullptr; }

    // Handlers
    void FormCreate();
    void ColorBox1Change();
    void ColorBox2Change();
    void ComboBox10Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox5Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void FormClose();
    void ComboBox6Change();
    void ComboBox7Change();
    void TrackBar1Change();
    void TrackBar2Change();
    void CheckBox1Click();
    void Button7Click();
    void Button12Click();
    void ComboBox12Change();
    void ColorBox4Change();
    void ColorBox5Change();

    // Gives the page columns (and the wrapping of the article) a font, as the
    // font button does once the learner has chosen; lays the page out again.
    void SetColumnFont(const QFont &font);
    // Gives the follow box a font, as its font button does, and measures it.
    void SetFollowFont(const QFont &font);
    // Font size in pixels of a size-box index (16, 24, 48, 72 points; 24 otherwise).
    static int FontPixels(int sizeIndex);
    // The whole number in front of the first "字" of a speed item.
    static int SpeedOfItem(const QString &item);

    // Controls (objectName = the name here)
    QWidget *Panel1, *Panel2, *panel5, *CategoryPanelGroup1, *CategoryPanel1, *CategoryPanel2;
    QWidget *Panel3, *Panel4, *Panel6, *Panel7, *Panel8;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox10;
    ViewerColorBox *ColorBox1, *ColorBox2, *ColorBox3;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    ReadingBox *RichEdit1, *RichEdit2, *RichEdit3, *RichEdit4;

    QWidget *Panel9, *Panel10, *Panel12, *Panel13, *Panel14, *Panel15, *Panel16;
    QComboBox *ComboBox6, *ComboBox7, *ComboBox12;
    QLabel *StaticText1, *StaticText2;
    QSlider *TrackBar1, *TrackBar2;
    QCheckBox *CheckBox1;
    ViewerColorBox *ColorBox4, *ColorBox5;
    QPushButton *Button7, *Button8, *Button10, *Button12;
    ReadingBox *RichEdit5;
    platform::Timer *Timer1;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Run;
    using RunPtr = std::shared_ptr<Run>;
    struct Pacer;

    void buildPagePanel();
    void buildFollowPanel();
    void arrangePanels();
    void arrangeFollowBar();
    RunPtr newRun(RunPtr &slot);
    void endRun(RunPtr &slot);
    // The run is still its panel's current run and may go on (not stopped,
    // window not closed or gone, for the page panel not switched to manual paging).
    static bool goingOn(const RunPtr &run);
    static bool followGoingOn(const RunPtr &run);
    void prepareFollow();
    int columnCount() const;
    ReadingBox *column(int i) const;
    void applyColumnColors();
    void lightWholePage(bool lit);
    void paintStep(ReadingBox *edit, int mode, int line, bool firstHalf, bool lit);
    void measureFollowBox();

    QCoro::Task<> pacedTask(RunPtr run);
    QCoro::Task<> HighlightStep(RunPtr run, Pacer &pacer, ReadingBox *edit, int mode, int line, bool firstHalf);
    QCoro::Task<> followTask(RunPtr run, int mode);

    QWidget *m_sheets[3] = {};
    RunPtr m_paced;
    RunPtr m_follow;
    int m_runCount = 0;
    platform::Event m_pauseChanged;
    // The wrapped article, kept while text, font and width stay the same.
    QString m_wrappedText;
    QFont m_wrappedFont;
    int m_wrappedWidth = -1;
    QStringList m_wrappedRows;
};

extern TForm6 *Form6;
