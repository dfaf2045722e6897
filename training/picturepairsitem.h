// Item 18 of the exercise window: picture pairs.
#pragma once
// Item 18: twelve buttons with six pictures twice show for 3 seconds and are
// turned face down; within 20 seconds the learner uncovers two at a time, and
// equal pairs stay uncovered. All six pairs answer the question right.
#include "training/exerciseitem.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <array>

class PictureSetButton;

class PicturePairsItem : public ExerciseItem {
public:
    explicit PicturePairsItem(TForm3 *form);
    void Setup() override; // SetupPicturePairs
    QPoint TimeoutMarkPoint() const override;

    void Button71Click(PictureSetButton *button);

    std::array<PictureSetButton *, 12> Buttons{}; // Button71 .. Button82
    // One character per pair found.
    QString FoundPairs;
    // The buttons are face down and take clicks.
    bool Covered = false;
    // A second pick is being looked at.
    bool Looking = false;

private:
    QCoro::Task<> setupQuestion();
    QCoro::Task<> secondPick(PictureSetButton *button);
    QPoint markPoint() const;
};
