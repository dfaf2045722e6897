// The state of the course entry page's three step buttons.
#include "course/steps.h"

namespace course {
namespace {
StepState g_steps;
std::function<void()> g_listener;

void changed()
{
    if (g_listener)
        g_listener();
}
} // namespace

const StepState &steps() { return g_steps; }
void resetSteps()
{
    g_steps = StepState{};
    changed();
}
void setStepListener(std::function<void()> listener) { g_listener = std::move(listener); }

} // namespace course

void SetEyeTrainingEnabled(bool enabled)
{
    course::g_steps.eyeTraining = enabled;
    course::changed();
}

void SetMethodPracticeEnabled(bool enabled)
{
    course::g_steps.methodPractice = enabled;
    course::changed();
}

void SetFreeApplicationEnabled(bool enabled)
{
    course::g_steps.freeApplication = enabled;
    course::changed();
}
