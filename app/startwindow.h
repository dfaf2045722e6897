// The start window (TForm2).
#pragma once
// The start window: greets the learner before the main window appears; enter
// goes on, close ends the program, "更新课件" looks for new courseware.
#include <QDialog>
#include <functional>

class QLabel;
namespace platform {
class PicturePanel;
class PictureButton;
class Timer;
} // namespace platform
class TForm1;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1 *owner);

    platform::PicturePanel *Image1 = nullptr;
    platform::PicturePanel *Panel1 = nullptr; // 649 x 401, face Image3
    platform::PictureButton *btn1 = nullptr;  // enter
    platform::PictureButton *SpeedButton4 = nullptr; // update courseware, over Label4
    QLabel *Label4 = nullptr;
    platform::PictureButton *SpeedButton1 = nullptr; // close
    platform::Timer *Timer1 = nullptr;

    // The update check and the courseware update; installed by the courseware
    // service when there is one. Without them the button is not shown.
    static std::function<void(TForm2 *)> updateCheck;
    static std::function<void(TForm2 *)> updateCourseware;

    void FormActivate();
    void FormResize();
    void Timer1Timer();
    void btn1Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    bool activatedOnce() const { return m_activated; }

signals:
    // The window has been drawn on screen for the first time.
    void firstPainted();

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TForm1 *m_owner;
    bool m_activated = false;
    bool m_painted = false;
};

extern TForm2 *Form2;
