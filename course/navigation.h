// The hooks through which the exercise and reading windows call back on the main window.
#pragma once
// What the exercise and reading windows call back on the main window after a
// result. The main window installs its handlers; until then the calls do nothing.
#include <functional>

namespace course {

struct MainWindowHooks {
    std::function<void()> updateLessonButtons;
    std::function<void()> returnFromForm3;
    std::function<void()> returnFromForm5;
    std::function<void()> applyLessonParams;
    std::function<void()> resetItemButtons;
};

MainWindowHooks &mainWindowHooks();

} // namespace course

void UpdateLessonButtons();
void ReturnFromForm3();
void ReturnFromForm5();
void ApplyLessonParams();
void ResetItemButtons();
