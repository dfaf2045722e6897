// Item 14 of the exercise window: restore positions.
#pragma once
// Item 14: nine pictures in a 3 x 3 grid for 8 seconds; then six of them wait
// on candidate buttons beside the grid, and the learner has 20 seconds to put
// each back into its cell (a candidate, then a cell).
#include "training/exerciseitem.h"

#include <QCoro/QCoroTask>
#include <array>

class PictureSetButton;
class TextPanel;

class RestorePositionsItem : public ExerciseItem {
public:
    explicit RestorePositionsItem(TForm3 *form);
    void Setup() override; // SetupRestorePositions
    QPoint TimeoutMarkPoint() const override;
    void TimedOut() override;

    void Button49Click(PictureSetButton *candidate);
    void Button40Click(PictureSetButton *cell);

    TextPanel *Panel13 = nullptr; // candidate bar
    TextPanel *Panel14 = nullptr; // grid
    std::array<PictureSetButton *, 9> Cells{};      // Button40 .. Button48
    std::array<PictureSetButton *, 6> Candidates{}; // Button49 .. Button54

private:
    QCoro::Task<> setupQuestion();
    QPoint markPoint() const;
    void layout();
};
