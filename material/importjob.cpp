// Imports run in slices that give way to the event loop.
#include "material/importjob.h"

namespace material {

QCoro::Task<bool> runInSlices(ImportJob &job, platform::StopFlag *cancel, const std::function<void(double)> *progress)
{
    for (;;) {
        if (cancel && cancel->isSet())
            co_return false;
        if (!job.step())
            break;
        if (progress && *progress)
            (*progress)(job.progress());
        co_await platform::NextTurn{};
    }
    co_return true;
}

} // namespace material
