// The main window (TForm1): its controls and handlers, spread over app/mainwindow*.cpp.
#pragma once
// The main window: a borderless window over the work area with a stretched
// background and the 928 x 690 content panel in its centre, holding the top
// tool bar, the course panel with the lesson list, and the pages.
#include "platform/clock.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;
class QButtonGroup;
class QChartView;
class QAbstractBarSeries;
class QLineSeries;
class QXYSeries;
class CategoryButtons;
class LibraryPage;
class LessonTextPage;
class TForm2;
namespace platform {
class PicturePanel;
class PictureButton;
} // namespace platform

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // When the window makes its controls: at once, or, for the program's own start, behind
    // its start window (FormCreate makes them once the start window is on screen, so that
    // the start window does not wait for them). Until then the window has no controls.
    enum class Build { Now, BehindStartWindow };
    explicit TForm1(QWidget *parent = nullptr, Build build = Build::Now);
    ~TForm1() override;

    // Creation: database, sounds, settings, the modal start window, course
    // captions and the stored lesson states. Returns false when the program
    // is to end (start window closed, database unreadable).
    bool FormCreate();

    bool QuitRequested = false;
    bool EndRequested = false; // the program ends as soon as its loop starts

    // Controls (names as the window's design has them).
    platform::PicturePanel *Image1 = nullptr; // stretched background
    platform::PicturePanel *Panel1 = nullptr; // 928 x 690 content panel
    QWidget *Panel2 = nullptr;
    platform::PictureButton *SpeedButton1 = nullptr; // close
    platform::PictureButton *SpeedButton2 = nullptr; // minimise
    QWidget *ToolBar1 = nullptr;
    QWidget *Panel12 = nullptr; // course panel
    QLabel *lbl2 = nullptr;
    QWidget *Panel13 = nullptr;
    CategoryButtons *CategoryButtons1 = nullptr;
    QWidget *Panel25 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label35 = nullptr;
    platform::PictureButton *SpeedButton11 = nullptr; // enter the course entry page
    QLabel *Image7 = nullptr;                          // marker under a hovered item label
    QStackedWidget *PageControl1 = nullptr;
    QLabel *lbl3 = nullptr;
    QLabel *Label37 = nullptr; // version text, hidden
    platform::Timer *Timer1 = nullptr;

    // Byte-training settings on their page.
    QComboBox *ComboBox1 = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;

    // Pages of PageControl1 by name ("bskntbsht1" ...).
    QWidget *page(const QString &name) const;
    void setActivePage(const QString &name);
    QString activePage() const;
    // The two alternatives of the content area.
    void showPageControl(); // the page control in place of the course panel
    void showPage(const QString &name);
    void showCoursePanel();

    // Lifecycle handlers.
    void FormResize();
    void FormActivate();
    void Timer1Timer();
    bool musicStarted() const { return m_musicStarted; }

    // Byte-training settings: change handlers and restore.
    void ComboBox1Change();
    void RadioGroup1Click();
    void CheckBox1Click();
    void restoreByteTrainingSettings();

    // Window buttons.
    void ToolButton8Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // Lesson list pictures.
    void UpdateLessonButtons();

    // Installs the callbacks of the exercise and reading windows and the
    // step-button listener (creation does it; tests call it themselves).
    void installHooks();

    // ---- Pages and navigation (mainwindow_pages.cpp)
    QWidget *ToolBar2 = nullptr; // step tool bar of the course entry page
    platform::PictureButton *ToolButton6 = nullptr, *ToolButton7 = nullptr, *ToolButton9 = nullptr,
                            *ToolButton19 = nullptr;
    QLabel *Label53 = nullptr; // description of the hovered step
    QAbstractButton *Button3 = nullptr; // back from the course entry page
    platform::PictureButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr; // enter buttons of the eye page
    QLabel *Image22 = nullptr; // marker under a hovered label of the eye page
    QLabel *Label56 = nullptr, *Label63 = nullptr; // attention page texts
    QLabel *Label45 = nullptr;                     // mandala page text
    QLabel *Label65 = nullptr;                     // byte-training purpose
    QStackedWidget *PageControl3 = nullptr;        // learner-centre sub-pages
    LibraryPage *Library = nullptr;                // controls of the library page
    LessonTextPage *LessonTexts = nullptr;         // controls of the lesson-text page

    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton14Click();
    void ToolButton16Click();
    void ToolButton17Click();
    void ToolButton18Click();
    void ToolButton19Click();
    void ToolButton29Click();
    void ToolButton31Click();
    void ToolButton40Click();
    void ToolButton42Click();
    void Button3Click();
    void Button10Click();

    void ToolButton1MouseEnter(QWidget *control);
    void ToolButton1MouseLeave(QWidget *control);
    void ToolButton6MouseEnter(QWidget *control);
    void btn40MouseEnter(QWidget *control);
    void btn1MouseEnter(QWidget *control);
    void Label11MouseEnter(QWidget *label);
    void Label11MouseLeave(QWidget *label);
    void Label40MouseEnter(QWidget *label);
    void Label40MouseLeave(QWidget *label);
    void CategoryButtons1MouseEnter();
    void CategoryButtons1SelectedItemChange();

    // ---- Lesson selection, entry page and steps (mainwindow_lessons.cpp)
    void CategoryButtons1ButtonClicked(int index);
    void SpeedButton3Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void ApplyLessonParams();
    void ResetItemButtons();
    void ReturnFromForm3();
    void ReturnFromForm5();
    // The step buttons follow the course's step state.
    void updateStepButtons();
    // An exercise or reading run, or an after-image card, is on screen: no
    // lesson change or new launch now.
    bool runActive() const;
    // The window of the run or card that is showing, or nullptr.
    QWidget *runningWindow() const;
    // Where work starts without a chosen lesson: lesson 1 becomes current,
    // with its stored records loaded first. False when they cannot be read.
    bool chooseFirstLessonIfNone();

    // ---- Launchers of the exercises and the practice pages (mainwindow_launchers.cpp)
    // Item labels of the course panel and the eye-training page.
    void Label11Click();
    void Label12Click();
    void Label13Click();
    void lbl1Click();
    void Label14Click();
    void Label15Click();
    void Label20Click();
    void Label19Click();
    void Label18Click();
    void Label17Click();
    void Label16Click();
    void Label30Click();
    void Label29Click();
    void Label28Click();
    void Label27Click();
    void Label26Click();
    void Label21Click();
    void Label34Click();
    void Label32Click();
    void Label33Click();
    void Label31Click();
    void Label39Click();
    // Schulte tables of 12, 16, 25, 30, 36, 49 and 64 cells.
    void ToolButton33Click();
    void ToolButton39Click();
    void ToolButton34Click();
    void ToolButton35Click();
    void ToolButton36Click();
    void ToolButton37Click();
    void ToolButton38Click();
    // Mandala page, attention pages, byte training.
    void btn1Click();
    void btn2Click();
    void ToolButton41Click();
    void ToolButton22Click();
    void ToolButton23Click();
    void ToolButton24Click();
    void ToolButton25Click();
    void Button27Click();
    void Button28Click();
    // Learner centre: the links and the web address of the contact page.
    void btn10Click();
    void btn11Click();
    void btn3Click();
    void btn12Click();
    void btn13Click();
    void btn4Click();
    void btn5Click();
    void btn6Click();
    void btn7Click();
    void btn15Click();
    void btn14Click();
    void btn9Click();
    void Label62Click();
    QLabel *Label62 = nullptr;
    // The maker's web site; every link of the learner centre lies under it.
    static const QString SiteBase;

    // ---- Statistics charts (mainwindow_charts.cpp)
    QChartView *Chart1 = nullptr; // statistics page: the three step results of one lesson
    QChartView *Chart3 = nullptr; // statistics page, over Chart1: growth curves of all lessons
    QChartView *Chart2 = nullptr; // item-score page: the item scores of one lesson
    QAbstractBarSeries *Series1 = nullptr, *BarSeries1 = nullptr;
    QLineSeries *Chart3Series[3] = {}; // "方法实战", "自主训练", "眼商训练" (legend order)
    platform::PictureButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QAbstractButton *Button5 = nullptr, *Button8 = nullptr, *Button9 = nullptr;

    // Fills the statistics page (mode 1) or the item-score page (mode 2) from
    // the stored results of `lesson`. A database error is shown and the charts
    // keep what they showed; the result is then false.
    bool FillCharts(int lesson, int mode);
    int chart2Page() const { return m_chart2Page; }
    void Button5Click();
    void Button8Click();
    void Button9Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void CheckBox3Click();
    void Chart3ClickSeries(QXYSeries *series, int index);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildWindow();
    void buildBehindStartWindow();
    void buildCoursePanel();
    void buildPages();
    void buildToolBar();
    void buildByteTrainingPage();
    void buildEntryPage();
    void buildEyePage();
    void buildAttentionPages();
    void buildSchultePage();
    void buildMandalaPage();
    void buildCentrePage();
    void wireNavigation();
    void wireLaunchers();
    void buildCentreLinks();
    void startReadingKind(int kind);
    void schulte(int cells);

    void buildChartPages();
    void showChart2Page(int page);
    void markFrontChart();

    void musicFailed();

    TForm2 *m_startWindow = nullptr; // made by FormCreate, deleted with this window
    bool m_built = false;
    bool m_musicStarted = false;
    bool m_musicFailed = false; // its message is shown once
    bool m_closing = false;
    bool m_hooksInstalled = false;
    int m_acceptedLessonRow = -1; // selection of the lesson list as last accepted
    int m_chart2Page = 0;         // page of ten bars shown by Chart2
};

// Starts eye-training item n (1-18) on its own, after the lesson check.
void StartItem(int n);

extern TForm1 *Form1;
// The application's title, also the caption of the second-instance message.
extern const QString ApplicationTitle;
