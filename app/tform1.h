#pragma once
// The main window: a borderless window over the work area with a stretched
// background and the 928 x 690 content panel in its centre, holding the top
// tool bar, the course panel with the lesson list, and the pages.
#include "platform/clock.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;
class QButtonGroup;
class CategoryButtons;
namespace platform {
class PicturePanel;
class PictureButton;
} // namespace platform

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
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

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildWindow();
    void buildCoursePanel();
    void buildPages();
    void buildToolBar();
    void buildByteTrainingPage();
    void installHooks();

    bool m_musicStarted = false;
    bool m_closing = false;
};

extern TForm1 *Form1;
// The application's title, also the caption of the second-instance message.
extern const QString ApplicationTitle;
