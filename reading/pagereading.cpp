// The reading window's page reading (item 22): three rows a step over the pages.
// Page reading (item 22): the frame of the paced runs with the pages of
// direct-view reading, three rows a step. A step lasts the time of its rows at
// the lesson's speed; in lessons 1-5 the beat sounds under it.
#include "reading/readingwindow.h"
#include "reading/readingwindow_run.h"

QCoro::Task<> TForm5::RunPage(RunPtr run) { co_await RunTimed(run, Reader::Page); }
