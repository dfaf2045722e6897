// The hooks through which the exercise and reading windows call back on the main window.
#include "course/navigation.h"

namespace course {
MainWindowHooks &mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}
} // namespace course

namespace {
void call(const std::function<void()> &f)
{
    if (f)
        f();
}
} // namespace

void UpdateLessonButtons() { call(course::mainWindowHooks().updateLessonButtons); }
void ReturnFromForm3() { call(course::mainWindowHooks().returnFromForm3); }
void ReturnFromForm5() { call(course::mainWindowHooks().returnFromForm5); }
void ApplyLessonParams() { call(course::mainWindowHooks().applyLessonParams); }
void ResetItemButtons() { call(course::mainWindowHooks().resetItemButtons); }
