#pragma once
// Inside the reading window: what one run keeps, and the pacing of its steps.
#include "platform/clock.h"
#include "reading/tform5.h"

#include <coroutine>

struct TForm5::Run {
    TForm5 *form = nullptr; // cleared when the window goes away
    int id = 0;
    int kind = 0;
    platform::StopFlag stop; // set when the run must end: window closed or another run started
    quint64 closeWaiter = 0;
    bool failed = false; // ended by an error: no result
    bool beatOpen = false; // the beat file is open in the media player
};

// Paced steps keep to absolute deadlines: each step ends one wait after the
// previous step's deadline, so the run does not drift. A pause, or falling a
// whole step behind, starts the count again from now.
struct TForm5::Pacer {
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

namespace reading_detail {
// Lets the event loop run once (a wait of nothing still gives way to input).
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const
    {
        platform::clock().schedule(platform::clock().now(), [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};
} // namespace reading_detail
