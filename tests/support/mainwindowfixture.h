// Test fixture: the main window with the windows it launches.
#pragma once
// The main window with the windows it launches, on a fresh TestEnv: what the
// tests of the main window's pages, lessons, launchers and charts stand on.
#include "support/testenv.h"

class TForm1;

namespace testing {

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();
    // Closes the run windows a test left open and lets their runs end.
    void closeRunWindows();
    // Fails the test when a message box was unexpected or an expected one never showed.
    void finish();

    TestEnv env;
    TForm1 *w = nullptr;
};

} // namespace testing
