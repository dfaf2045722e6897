// Test fixture: the main window with the windows it launches.
#include "support/mainwindowfixture.h"

#include "app/mainwindow.h"
#include "reading/readingwindow.h"
#include "training/afterimagewindow.h"
#include "training/countdownnotice.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QTest>

namespace testing {

MainWindowFixture::MainWindowFixture()
{
    Form4 = new TForm4;
    Form7 = new TForm7;
    Form3 = new TForm3;
    Form5 = new TForm5;
    Form8 = new TForm8;
    // Form1 and w name the same main window, and its hooks are installed only once every other
    // window exists.
    Form1 = w = new TForm1;
    w->installHooks();
}

MainWindowFixture::~MainWindowFixture()
{
    // The main window goes first, then the others in the reverse order of their creation; every
    // global is nulled so a later fixture never sees a deleted window.
    delete w;
    delete Form8;
    delete Form5;
    delete Form3;
    delete Form7;
    delete Form4;
    Form1 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
}

void MainWindowFixture::closeRunWindows()
{
    for (QWidget *f : {static_cast<QWidget *>(Form3), static_cast<QWidget *>(Form5), static_cast<QWidget *>(Form8)})
        if (f && f->isVisible())
            f->close();
    // Ten virtual milliseconds let the waits woken by the closes see the closed windows.
    env.clock.advance(10);
}

void MainWindowFixture::finish()
{
    // Lists every unexpected box text on failure, then fails again if an expected box never
    // showed.
    QVERIFY2(env.boxes.unexpected.isEmpty(), qPrintable(env.boxes.unexpected.join('\n')));
    QVERIFY(env.boxes.allExpectedShown());
}

} // namespace testing
