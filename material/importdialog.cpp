// The progress dialog of an import.
#include "material/importdialog.h"

#include "platform/text.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace material {

namespace {
// An import this short is over before a dialog would be seen.
constexpr qint64 kShowAfterMs = 300;
// Set only by the Running guard in runWithProgress, for as long as one run's coroutine frame
// lives. Both pages read it through importRunning() and refuse to start a second import.
bool g_running = false;
} // namespace

bool importRunning() { return g_running; }

ImportDialog::ImportDialog(QWidget *parent, const QString &text) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("导入文章"));
    // Only the parent's window is blocked. The dialog is shown with show() and not exec(), so no
    // nested event loop runs, and the coroutine keeps stepping the job from the main loop.
    setWindowModality(Qt::WindowModal);
    setFixedSize(380, 132);
    setStyleSheet(QStringLiteral(
        "QDialog { background: #f4f9fd; }"
        "QLabel { color: #1d4f73; }"
        "QProgressBar { border: 1px solid #a9c9e6; border-radius: 4px; background: white; height: 14px; }"
        "QProgressBar::chunk { background: #1f5fa8; border-radius: 3px; }"
        "QPushButton { color: white; border: 1px solid #1f5fa8; border-radius: 4px; padding: 3px 16px;"
        " background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #5aa0e8, stop:1 #1f5fa8); }"
        "QPushButton:hover { background: #4a90d8; }"));
    const QFont font = platform::mapFont(QStringLiteral("微软雅黑"), 13);
    label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("ImportText"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setGeometry(20, 14, 340, 24);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("ImportBar"));
    // The range is counted in thousandths, so setProgress can map a fraction onto it with integer
    // steps.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setGeometry(20, 48, 340, 16);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("ImportCancel"));
    cancelButton->setFont(font);
    cancelButton->setCursor(Qt::PointingHandCursor);
    cancelButton->setGeometry(280, 86, 80, 28);
    connect(cancelButton, &QPushButton::clicked, this, &ImportDialog::reject);
}

void ImportDialog::setProgress(double fraction) { bar->setValue(int(std::clamp(fraction, 0.0, 1.0) * 1000)); }

// The cancel button (connected below), Escape and closing the window all end here. cancelled is
// emitted before the dialog hides, so the run's stop flag is already set when the next slice
// checks it.
void ImportDialog::reject()
{
    emit cancelled();
    QDialog::reject();
}

QCoro::Task<bool> runWithProgress(ImportJob &job, QWidget *parent, const QString *text)
{
    // The lambdas below capture this flag by reference. shown is declared later, so it is
    // destroyed first, and its destructor removes both connections that refer to the flag.
    platform::StopFlag cancel;
    // As a guard object, it clears g_running however the frame ends, including when step() throws
    // a DbError through the co_await.
    struct Running {
        Running() { g_running = true; }
        ~Running() { g_running = false; }
    } running;
    // The dialog goes when the import ends, however it ends.
    struct Shown {
        QPointer<ImportDialog> dialog;
        QMetaObject::Connection gone;
        quint64 showing = 0;
        ~Shown()
        {
            // A run shorter than kShowAfterMs cancels the pending show here, so the dialog never
            // appears. The destroyed handler is disconnected before the delete, so deleting the
            // dialog does not run it.
            platform::clock().cancel(showing);
            QObject::disconnect(gone);
            // If the parent window already destroyed the dialog, the QPointer is null and deleting
            // null does nothing.
            delete dialog.data();
        }
    } shown;
    shown.dialog = new ImportDialog(parent, *text);
    // The dialog is the context object, so this connection ends when the dialog is deleted.
    QObject::connect(shown.dialog, &ImportDialog::cancelled, shown.dialog, [&cancel] { cancel = true; });
    // The window that the dialog belongs to went away: the import ends with it.
    shown.gone = QObject::connect(shown.dialog, &QObject::destroyed, [&cancel] { cancel = true; });
    // The timer holds only a QPointer. If the window (and the dialog with it) is gone when it
    // fires, nothing is shown.
    shown.showing = platform::clock().schedule(platform::clock().now() + kShowAfterMs,
                                               [dialog = shown.dialog] {
                                                   if (dialog)
                                                       dialog->show();
                                               });
    // This is kept in a named variable because runInSlices takes its address and needs it for the
    // whole run.
    const std::function<void(double)> progress = [dialog = shown.dialog](double p) {
        if (dialog)
            dialog->setProgress(p);
    };
    // A DbError from a slice leaves through this co_await to the caller. The guards above still
    // end the run's state.
    const bool finished = co_await runInSlices(job, &cancel, &progress);
    co_return finished;
}

} // namespace material
