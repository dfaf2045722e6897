// Item 6 of the exercise window: two targets.
#pragma once
// Item 6: two pictures stand in the middle of a square of sixteen; each of the
// two is hidden once among the sixteen. The learner has 3 seconds to click the
// two buttons that show them, in either order.
#include "training/exerciseitem.h"

#include <array>

class PictureSetButton;
class QObject;

class TwinTargetsItem : public ExerciseItem {
public:
    explicit TwinTargetsItem(TForm3 *form);
    void Setup() override; // SetupTwinTargets
    QPoint TimeoutMarkPoint() const override;

    // A pick on one of the sixteen surrounding buttons.
    void Button13Click(QObject *sender);

    // Button3 .. Button18 (numbered 0-15), then the centre pair Button19, Button20.
    std::array<PictureSetButton *, 16> Surround{};
    PictureSetButton *Button19 = nullptr;
    PictureSetButton *Button20 = nullptr;
};
