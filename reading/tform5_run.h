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

// Paced steps keep to absolute deadlines (see platform::Pacer).
struct TForm5::Pacer : platform::Pacer {};

namespace reading_detail {
using NextTurn = platform::NextTurn;
} // namespace reading_detail
