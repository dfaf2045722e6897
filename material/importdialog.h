// The progress dialog of an import.
#pragma once
// The progress dialog of an import: a bar over the work and a cancel button.
// It blocks the window it belongs to (without an event loop of its own) and
// shows only when the import lasts long enough to be seen.
#include "material/importjob.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace material {

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(QWidget *parent, const QString &text);
    void setProgress(double fraction);

    QLabel *label = nullptr;
    QProgressBar *bar = nullptr;
    QPushButton *cancelButton = nullptr;

signals:
    void cancelled();

protected:
    void reject() override;
};

// Runs an import job behind the progress dialog, giving way to the event loop
// between its slices. False when the learner cancelled (or the window went
// away) before the job ended: the job then stores nothing. The job and the
// text must outlive the run.
// One import runs at a time: both imports write the same database in one
// transaction each. While it runs, importRunning() is true.
QCoro::Task<bool> runWithProgress(ImportJob &job, QWidget *parent, const QString *text);
bool importRunning();

} // namespace material
