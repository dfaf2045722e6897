// The countdown notice before an exercise item (TForm7).
#pragma once
// The countdown notice shown before an exercise item: the item's title and
// instructions over the whole work area, with a seconds counter.
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
namespace platform {
class PicturePanel;
}

class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    platform::PicturePanel *Image1 = nullptr; // background
    QLabel *lbl1 = nullptr;   // title
    QLabel *Label2 = nullptr; // instructions
    QWidget *Panel8 = nullptr;
    QLabel *Image4 = nullptr; // tens of the seconds
    QLabel *Image3 = nullptr; // units
    platform::Timer *Timer1 = nullptr; // its Tag: seconds still to run
    platform::StopFlag StopFlag;

    // Draws n (0-99) into the counter.
    void ShowCounter(int n);
    void Timer1Timer();
    void FormResize();

    // Notified whenever the notice is hidden, by its timer or by anything else.
    platform::Event Hidden;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
};

extern TForm7 *Form7;

// Shows the notice for `seconds` and returns 0 once it has closed; returns 1
// at once, changing nothing, when the notice is already showing.
QCoro::Task<int> ShowCountdown(QString title, QString text, int seconds);
