// Imports run in slices that give way to the event loop.
#pragma once
// Imports of files run in slices: each step does a bounded piece of the work,
// so that the window can give way to the event loop in between and stays
// responsive however large the file is. A job keeps everything it stores in
// one transaction until its last slice commits it: a job that is dropped
// before its end (cancelled, or stopped by an error) stores nothing.
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace material {

class ImportJob {
public:
    virtual ~ImportJob() = default;
    // Does the next slice; false once the job has ended. Throws
    // platform::DbError when the database fails (nothing is stored).
    virtual bool step() = 0;
    // How far the job has come, 0 to 1.
    virtual double progress() const = 0;
    // Runs every slice at once, without giving way.
    void runToEnd()
    {
        while (step()) {
        }
    }
};

// Runs the job to its end, giving way to the event loop after every slice and
// reporting its progress. False when `cancel` was set first: the job is left
// where it stood, and dropping it stores nothing. Everything passed in must
// outlive the run (the caller keeps them in named variables).
QCoro::Task<bool> runInSlices(ImportJob &job, platform::StopFlag *cancel,
                              const std::function<void(double)> *progress = nullptr);

} // namespace material
