// Inside the reading window: what one run keeps, and the pacing of its steps.
#pragma once
#include "platform/clock.h"
#include "reading/readingwindow.h"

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

// The waits of the steps of one text. A step lasts the whole time of the rows
// it shows at the target speed (a half-row step half a row's time), so the
// text takes its words over the speed from its first step to the end of its
// last; drawing a step happens inside that time. A step that shows fewer rows
// than a whole one (at the end of a page or of the text) lasts only their
// time. When a whole step would be too short to wait for, no step waits.
struct TForm5::StepTimes {
    int words = 0;
    double speed = 0;
    int rows = 0;
    double factor = 1;   // rows' time of a whole step
    int rowsPerStep = 1; // rows a whole step shows
    int full = 0;        // the wait of a whole step

    int forRows(int shown) const
    {
        if (full <= 0 || shown >= rowsPerStep)
            return full;
        return TForm5::StepWait(words, speed, rows, factor * shown / rowsPerStep, 0);
    }
};

namespace reading_detail {
using NextTurn = platform::NextTurn;
} // namespace reading_detail
