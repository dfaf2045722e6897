// The program's start-up: single instance, the windows in their order, the event loop, the end.
#include "app/startup.h"

#include "app/mainwindow.h"
#include "app/startuptrace.h"
#include "app/startwindow_updates.h"
#include "material/servicedialog.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/singleinstance.h"
#include "platform/text.h"
#include "reading/readingwindow.h"
#include "reading/viewer.h"
#include "training/afterimagewindow.h"
#include "training/countdownnotice.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QApplication>

namespace {
// The windows go in the reverse order of their creation; the waits of their
// runs, woken as they go, end on a last turn of the clock.
void deleteWindows()
{
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form1; // with its start window
    Form9 = nullptr;
    Form8 = nullptr;
    Form7 = nullptr;
    Form6 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form1 = nullptr;
    platform::clock().settle();
}
} // namespace

int RunProgram()
{
    InstallStartupTrace();
    QApplication::setApplicationName(QStringLiteral("brenlo"));
    QApplication::setOrganizationName(QStringLiteral("lumvex"));
    QApplication::setQuitOnLastWindowClosed(false);
    // One face for every text the program shows, boxes and dialogs included.
    QApplication::setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));

    platform::SingleInstance instance;
    // One program per area.ck, whoever starts it from wherever.
    switch (instance.acquire(QStringLiteral("MyAPP"), platform::programPath(QStringLiteral("area.ck")))) {
    case platform::SingleInstance::Acquired:
        break;
    case platform::SingleInstance::AlreadyRunning:
        platform::messageBox(QStringLiteral("已经有一个培训系统在运行中，不能再重复运行！"), ApplicationTitle);
        return 0;
    case platform::SingleInstance::Failed:
        platform::messageBox(QStringLiteral("启动程序失败，请重新运行程序！"), QStringLiteral("温馨提示"));
        return 0;
    }

    InstallStartWindowUpdates();
    Form1 = new TForm1(nullptr, TForm1::Build::BehindStartWindow);
    const bool goOn = Form1->FormCreate();
    if (Form1->QuitRequested) {
        deleteWindows();
        return 0;
    }
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
    if (!goOn) {
        deleteWindows();
        return 0;
    }

    Form1->show();
    const int rc = QApplication::exec();
    deleteWindows();
    return rc;
}
