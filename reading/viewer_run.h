#pragma once
// Inside the viewer: what one run keeps, and the pacing of its steps.
#include "platform/clock.h"
#include "platform/settings.h"
#include "reading/tform6.h"

#include <coroutine>
#include <functional>

struct TForm6::Run {
    TForm6 *form = nullptr; // cleared when the window goes away
    int id = 0;
    platform::StopFlag stop; // set when the run must end: window closed or another run started
    quint64 closeWaiter = 0;
};

// Steps keep to absolute deadlines: each ends one wait after the deadline of
// the step before, so a long run does not drift. After a pause, or when a
// whole step has been lost, the count starts again from now.
struct TForm6::Pacer {
    qint64 deadline = -1;
    void rebase() { deadline = -1; }
    qint64 next(int wait)
    {
        const qint64 now = platform::clock().now();
        if (deadline < 0 || deadline + wait < now)
            deadline = now + wait;
        else
            deadline += wait;
        return deadline;
    }
};

namespace viewer_detail {
// Stores a setting of the viewer as decimal text. A value already stored as it
// stands is not written again (a page turn would otherwise wait on the disk).
inline void store(const QString &name, int value)
{
    const QString text = QString::number(value);
    if (ReadRegString(name) != text)
        WriteRegString(name, text);
}
// Calls fn when a run's coroutine ends, however it ends.
struct RunEnd {
    std::function<void()> fn;
    ~RunEnd() { fn(); }
};

// Lets the event loop run once (a wait of nothing still gives way to input).
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const
    {
        platform::clock().schedule(platform::clock().now(), [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};
} // namespace viewer_detail
