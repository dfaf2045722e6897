// Inside the viewer: what one run keeps, and the pacing of its steps.
#pragma once
#include "platform/clock.h"
#include "platform/settings.h"
#include "reading/viewer.h"

#include <coroutine>
#include <functional>

struct TForm6::Run {
    TForm6 *form = nullptr; // cleared when the window goes away
    int id = 0;
    platform::StopFlag stop; // set when the run must end: window closed or another run started
    quint64 closeWaiter = 0;
};

// Paced steps keep to absolute deadlines (see platform::Pacer).
struct TForm6::Pacer : platform::Pacer {};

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

using NextTurn = platform::NextTurn;
} // namespace viewer_detail
