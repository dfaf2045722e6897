// The reading window's direct-view reading (item 21): pages whose rows turn black one by one.
// Direct-view reading (item 21): the text stands in pages that fill the reading
// box, and the rows of a page turn black one after the other, each in its own
// place, at the lesson's speed. Lessons 1-10 read one row a step, with a beat
// under every row in lessons 1-5; from lesson 11 a step reads two rows.
// Everything else (choice of the text, intro, questions, result) is the frame
// of the paced runs.
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/readingwindow.h"
#include "reading/readingwindow_run.h"

using reading_detail::NextTurn;

QCoro::Task<> TForm5::RunDirectOne(RunPtr run) { co_await RunTimed(run, Reader::DirectOne); }

// `kind` is the reading kind the run belongs to; the dispatcher passes the
// direct-view kind, which the run already carries.
QCoro::Task<> TForm5::RunDirectTwo(RunPtr run, int kind)
{
    if (kind != run->kind)
        co_return; // a run of another kind is no direct-view run: nothing to read
    co_await RunTimed(run, Reader::DirectTwo);
}

QCoro::Task<> TForm5::readDirect(RunPtr run, QString text, int pageRows, StepTimes times, bool beat)
{
    const int rowsPerStep = times.rowsPerStep;
    RichEdit2->setText(text);
    const QStringList all = RichEdit2->rows();

    // The step shown last on the current page (its first row), -1 before the
    // first step of a page: a pause shows it black until the run goes on.
    int shown = -1;
    auto showStep = [this, &shown, rowsPerStep](bool black) {
        if (shown < 0)
            return;
        for (int r = shown; r < shown + rowsPerStep; ++r)
            RichEdit1->setRowBlack(r, black); // a row past the page is no row
    };

    Pacer pacer;
    for (int first = 0; first < all.size(); first += pageRows) {
        // A page: the next rows of the text, at most a box full, all faded.
        const QStringList page = all.mid(first, pageRows);
        RichEdit1->setRows(page);
        shown = -1;
        // Steps never reach over into the next page.
        for (int k = 0; k < page.size(); k += rowsPerStep) {
            if (!goingOn(run))
                co_return;
            co_await pauseCheck(run, pacer, showStep);
            if (!goingOn(run))
                co_return;
            shown = k;
            showStep(true);
            if (beat)
                PlayMedia();
            // A step of fewer rows at the end of a page lasts only their time.
            co_await pacedStep(run, pacer, times.forRows(std::min(rowsPerStep, int(page.size()) - k)));
            if (beat)
                StopMedia(); // also when the run ends in the wait: the beat never outlasts its row
            if (!goingOn(run))
                co_return;
            showStep(false);
            co_await NextTurn{};
        }
        if (page.size() < pageRows)
            break; // the text's last page
    }
}
