// Item 12 of the exercise window: odd one out.
#pragma once
// Item 12: twenty pictures of one set and one of them from another set; the
// learner has 2 seconds to click the odd one.
#include "training/exerciseitem.h"

#include <array>

class PictureSetButton;
class QObject;

class OddOneOutItem : public ExerciseItem {
public:
    explicit OddOneOutItem(TForm3 *form);
    void Setup() override; // SetupOddOneOut
    QPoint TimeoutMarkPoint() const override;

    // The answer: a click on one of the twenty buttons.
    void Button2Click(QObject *sender);

    // The twenty buttons in the order Button2, Button21, ..., Button39 (numbered 0-19).
    std::array<PictureSetButton *, 20> Buttons{};
    // The odd button of the question (Tag 100).
    int oddButton() const;
};
