// The start window's update check and its "更新课件" button (TForm2), through the service dialog.
#include "app/startwindow_updates.h"

#include "app/startwindow.h"
#include "course/model.h"
#include "course/store.h"
#include "material/servicedialog.h"
#include "material/updateinfo.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/window.h"

#include <QPointer>

namespace {

// One service flow at a time: the check's offer is dropped while the button's
// flow runs, and the button does nothing while one is running.
bool g_busy = false;

// The edition to ask for: the one known, else the installation's (read once).
int editionToAsk()
{
    if (CurEdition < 0)
        CurEdition = LoadCurEdition();
    return CurEdition;
}

// Shows the service dialog with the panel that fits what the server offers,
// or says that the courseware is up to date.
QCoro::Task<> offer(QPointer<TForm2> window, QPointer<TForm9> dialog, UpdateInfo info)
{
    const int serverCount = CountFromText(info.count);
    int localCount = -1;
    try {
        localCount = GetLessonCount();
    } catch (const platform::DbError &e) {
        platform::showError(e.text());
        co_return;
    }
    if (info.version.isEmpty() || !window || !dialog)
        co_return;
    if (VersionNewer(info.version, ProgramVersion)) {
        platform::messageBox(QStringLiteral("有新版本了！"), window->windowTitle(), platform::Buttons::Ok,
                             platform::Icon::None, window);
        dialog->pl4->show();
        dialog->pl2->hide();
        co_await dialog->RunModal();
    } else if (serverCount > localCount) {
        const auto answer = platform::messageBox(QStringLiteral("课件已有新的版本，是否下载该课件？"),
                                                 QStringLiteral("温馨提示"), platform::Buttons::YesNo,
                                                 platform::Icon::Information, window);
        if (answer == platform::Answer::Yes && dialog) {
            dialog->pl2->show();
            dialog->pl4->hide();
            co_await dialog->RunModal();
        }
    } else {
        platform::messageBox(QStringLiteral("您的课件已是最新，暂时没有新的课件!"), QStringLiteral("温馨提示"),
                             platform::Buttons::Ok, platform::Icon::Information, window);
    }
}

} // namespace

void InstallStartWindowUpdates()
{
    TForm2::updateCheck = [](TForm2 *w) { StartUpdateCheck(w); };
    TForm2::updateCourseware = [](TForm2 *w) { UpdateCourseware(w); };
}

QCoro::Task<int> CheckUpdate(TForm2 *startWindow)
{
    if (ServerBase.isEmpty())
        co_return -1;
    QPointer<TForm2> window(startWindow);
    // A dialog of its own for the query, never shown.
    QPointer<TForm9> dialog = new TForm9(startWindow);
    const int edition = editionToAsk();
    if (edition < 0) {
        delete dialog;
        co_return -1;
    }
    const UpdateInfo info = co_await dialog->QueryUpdateInfo(edition);
    if (dialog)
        dialog->deleteLater();
    if (!window)
        co_return -1;
    const int serverCount = CountFromText(info.count);
    int localCount = -1;
    try {
        localCount = GetLessonCount();
    } catch (const platform::DbError &e) {
        qInfo("update check: %s", qPrintable(e.text()));
        co_return -1;
    }
    if (info.version.isEmpty())
        co_return -1;
    if (VersionNewer(info.version, ProgramVersion))
        co_return 1;
    co_return serverCount > localCount ? 2 : 0;
}

QCoro::Task<> StartUpdateCheck(TForm2 *startWindow)
{
    if (g_busy)
        co_return; // the learner has asked already
    QPointer<TForm2> window(startWindow);
    const int result = co_await CheckUpdate(startWindow);
    // The learner may have gone on meanwhile, or opened the service already.
    if (!window || !window->isVisible() || g_busy || (result != 1 && result != 2))
        co_return;
    const auto answer = platform::messageBox(
        QStringLiteral("已经给您准备了新版本的Dorwen快速阅读训练软件，是否立刻更新？"), QStringLiteral("更新提示"),
        platform::Buttons::YesNo, platform::Icon::Information, window);
    if (answer == platform::Answer::Yes && window && window->isVisible() && !g_busy)
        window->SpeedButton4Click();
}

QCoro::Task<> UpdateCourseware(TForm2 *startWindow)
{
    if (g_busy || ServerBase.isEmpty())
        co_return;
    g_busy = true;
    QPointer<TForm2> window(startWindow);
    QPointer<TForm9> dialog = new TForm9(startWindow);
    Form9 = dialog;
    // The start window steps back behind the service (it stays the modal
    // window of the start, so it is made transparent rather than hidden).
    platform::setAlphaBlend(startWindow, 0);
    startWindow->Timer1->setEnabled(false);

    const int edition = editionToAsk();
    if (edition >= 0) {
        dialog->SetEditionButtons(edition);
        const UpdateInfo info = co_await dialog->QueryUpdateInfo(edition);
        // The learner may have entered the program (or closed it) meanwhile.
        if (!window || !dialog || !window->isVisible()) {
            if (dialog)
                dialog->deleteLater();
            g_busy = false;
            co_return;
        }
        const FetchFailure failed = dialog->LastQueryFailure;
        if (failed != FetchFailure::None)
            // Not "up to date": the server was not heard, and the learner is told why.
            platform::messageBox(NetworkFailureText(failed, true), QStringLiteral("提示"), platform::Buttons::Ok,
                                 platform::Icon::Information, window);
        else
            co_await offer(window, dialog, info);
    }

    const bool programReplaced = dialog && dialog->ProgramReplaced;
    if (dialog)
        dialog->deleteLater();
    g_busy = false;
    if (!window)
        co_return;
    // A new program is in place: this one ends, as the close button ends it.
    if (programReplaced) {
        window->SpeedButton1Click();
        co_return;
    }
    platform::setAlphaBlend(window, 0);
    window->show();
    window->Timer1->setInterval(500);
    window->Timer1->setEnabled(true);
}
