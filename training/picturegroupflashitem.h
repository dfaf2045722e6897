// Item 16 of the exercise window: picture-group flash.
#pragma once
// Item 16: a row of four pictures flashes for one second in the middle; then
// four rows stand one above the other, the flashed one among them, and the
// learner clicks the row that was flashed.
#include "training/exerciseitem.h"

#include <QCoro/QCoroTask>
#include <array>

class ColourPanel;
class PictureSetButton;
class QWidget;

class PictureGroupFlashItem : public ExerciseItem {
public:
    explicit PictureGroupFlashItem(TForm3 *form);
    void Setup() override; // SetupPictureGroupFlash
    QPoint TimeoutMarkPoint() const override;
    void TimedOut() override;

    // A click on a row or on one of its buttons.
    void Panel17Click(QWidget *row);
    void Button55Click(PictureSetButton *button);
    // Hover on a row or one of its buttons.
    void RowEntered(QWidget *rowOrButton);
    void RowLeft(QWidget *rowOrButton);
    // The set number (0-5) of the next question, noted in UsedPicSets.
    int DrawPictureSet();

    std::array<ColourPanel *, 4> Rows{};                   // Panel16 (the flashed row) .. Panel19
    std::array<std::array<PictureSetButton *, 4>, 4> Buttons{}; // Button55 .. Button70 by row

private:
    QCoro::Task<> setupQuestion();
    ColourPanel *rowOf(QWidget *w) const;
    QPoint markPoint() const;
};
