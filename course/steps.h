// The state of the course entry page's three step buttons.
#pragma once
// The three step buttons of the course entry page (eye training, method
// practice, free application). The state lives here; the main window shows it.
#include <functional>

void SetEyeTrainingEnabled(bool enabled);
void SetMethodPracticeEnabled(bool enabled);
void SetFreeApplicationEnabled(bool enabled);

namespace course {

struct StepState {
    bool eyeTraining = true; // all three are open until a lesson or a result sets them
    bool methodPractice = true;
    bool freeApplication = true;
};

const StepState &steps();
void resetSteps();
// Called after every change (the main window updates its buttons).
void setStepListener(std::function<void()> listener);

} // namespace course
