// The reading window's runs (TForm5): start, the frame of the paced runs, line reading.
// The reading window's runs: start, dispatch, the frame of the paced runs with
// its intro, reading and questions, and the line-reading variants.
#include "course/model.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/radiogroup.h"
#include "reading/readingbox.h"
#include "reading/readingwindow.h"
#include "reading/readingwindow_run.h"
#include "reading/textengine.h"

#include <QLabel>
#include <QPushButton>

using reading_detail::NextTurn;

namespace {
constexpr float kDefaultSpeed = 2200.0f;
} // namespace

bool TForm5::isCurrent(const RunPtr &run) { return run && run->form && run->form->m_run == run; }

bool TForm5::goingOn(const RunPtr &run)
{
    if (!isCurrent(run) || run->stop || run->failed)
        return false;
    const TForm5 *f = run->form;
    return !f->StopFlag && f->ReadKind == run->kind;
}

int TForm5::StepWait(int words, double readSpeed, int rows, double f, int noWaitUpTo)
{
    if (rows <= 0)
        return 0; // a text without rows has no steps
    if (readSpeed <= 0)
        readSpeed = kDefaultSpeed;
    const double lineTime = double(words) / readSpeed * 60 * 1000 / rows;
    const int t = int(std::min(std::trunc(lineTime * f), 3600.0 * 1000)); // at most an hour a step
    return t > noWaitUpTo ? t : 0;
}

// ------------------------------------------------------------ start and end

void TForm5::StartReading(int kind)
{
    endCurrentRun(); // never a run inside another
    Score = 0;
    RightCount = 0;
    WrongCount = 0;
    if (kind >= rkLine && kind <= rkPage) {
        ButtonGroup1Image[kind - 1] = 0;
        drawKindBar();
    }
    AskedCount = 0;
    Button3Tag = 1;
    AnswerNo = 0;
    ReadKind = kind;

    auto run = std::make_shared<Run>();
    run->form = this;
    run->id = ++m_runCount;
    run->kind = kind;
    std::weak_ptr<Run> weak = run;
    run->closeWaiter = StopFlag.addWaiter([weak] {
        if (auto r = weak.lock()) {
            r->closeWaiter = 0;
            r->stop = true;
        }
    });
    m_run = run;
    runTask(run); // goes on by itself on the clock
}

void TForm5::endCurrentRun()
{
    if (!m_run)
        return;
    RunPtr old = std::move(m_run);
    m_run = nullptr;
    StopFlag.removeWaiter(old->closeWaiter);
    old->closeWaiter = 0;
    Timer1->stop();
    m_questionOpen = false;
    hideMark();
    old->stop = true; // wakes its waits; it finds itself replaced and leaves without a result
}

QCoro::Task<> TForm5::runTask(RunPtr run)
{
    co_await RunReading(run);
    if (!isCurrent(run))
        co_return; // replaced by a newer run, or the window is gone
    TForm5 *f = run->form;
    f->StopFlag.removeWaiter(run->closeWaiter);
    f->m_run = nullptr;
    f->Timer1->stop();
    f->m_questionOpen = false;
    f->hideMark();
    platform::setAlphaBlend(f, 255); // never left invisible
    f->Score = 0;
    emit f->runEnded();
}

QCoro::Task<> TForm5::RunReading(RunPtr run)
{
    Timer1->stop();
    Panel4->hide();
    Panel27->hide();
    Button3->hide();
    Button4->hide();
    Button5->hide();
    Paused = false;
    Button1->setText(QStringLiteral("暂停"));
    ButtonGroup1->show();
    const int lesson = std::max(0, CurLesson);
    switch (ReadKind) {
    case rkLine:
        if (lesson <= 4)
            co_await RunLineHalf(run);
        else if (lesson <= 9)
            co_await RunLineOne(run);
        else
            co_await RunLineTwo(run);
        break;
    case rkDirectView:
        if (lesson <= 9)
            co_await RunDirectOne(run);
        else
            co_await RunDirectTwo(run, rkDirectView);
        break;
    case rkPage:
        co_await RunPage(run);
        break;
    case rkFree:
        Button3->show();
        Button4->show();
        Button5->show();
        ButtonGroup1->hide();
        co_await RunFree(run);
        break;
    default:
        break;
    }
}

QCoro::Task<> TForm5::RunLineHalf(RunPtr run) { co_await RunTimed(run, Reader::LineHalf); }
QCoro::Task<> TForm5::RunLineOne(RunPtr run) { co_await RunTimed(run, Reader::LineOne); }
QCoro::Task<> TForm5::RunLineTwo(RunPtr run) { co_await RunTimed(run, Reader::LineTwo); }

std::optional<LessionRec> TForm5::nextRunText()
{
    LessionRec rec;
    try {
        rec = PickLessionText();
    } catch (const platform::DbError &) {
        platform::setAlphaBlend(this, 255);
        platform::hint(QStringLiteral("读取练习文章错误，请重试！"));
        return std::nullopt;
    }
    if (rec.title.isEmpty()) {
        noTextLeft();
        return std::nullopt;
    }
    return rec;
}

void TForm5::noTextLeft()
{
    // The window stays on screen and usable (exit, kind bar) behind the message.
    platform::setAlphaBlend(this, 255);
    Panel10->hide();
    Panel9->hide();
    Panel4->hide();
    Panel8->hide();
    Label2->setText(QStringLiteral("练习文章已使用完毕"));
    platform::hint(QStringLiteral("可以练习文章已使用完毕，请退出本练习重新开始，或者下载更多的练习文章!"));
}

// ---------------------------------------------------------- the run frame

QCoro::Task<> TForm5::RunTimed(RunPtr run, Reader reader)
{
    run->beatOpen = LoadBeepSound(); // a missing beat file only leaves the beat out
    CountUp = 0;
    // A step lasts its rows' time at the target speed: half a row, one, two or
    // three rows. A whole step this short or shorter (ms) is not waited for.
    StepTimes times;
    int noWaitUpTo = 40;
    switch (reader) {
    case Reader::LineHalf:
        times.factor = 0.5;
        break;
    case Reader::LineOne:
        break;
    case Reader::LineTwo:
        times.factor = 2.0;
        times.rowsPerStep = 2;
        break;
    case Reader::DirectOne:
        noWaitUpTo = 80;
        break;
    case Reader::DirectTwo:
        times.factor = 2.0;
        times.rowsPerStep = 2;
        noWaitUpTo = 105;
        break;
    case Reader::Page:
        times.factor = 3.0;
        times.rowsPerStep = 3;
        noWaitUpTo = 120;
        break;
    }
    const bool transparentFirst = reader != Reader::LineHalf;
    const bool oneParagraph = reader == Reader::LineOne || reader == Reader::LineTwo;

    for (int i = 0; i < TextsPerRun; ++i) {
        if (!goingOn(run))
            break;
        // The text. The window is see-through until its intro shows.
        if (transparentFirst)
            platform::setAlphaBlend(this, 0);
        const std::optional<LessionRec> picked = nextRunText();
        if (!picked) {
            run->failed = true;
            break;
        }
        const LessionRec &rec = *picked;
        if (!transparentFirst)
            platform::setAlphaBlend(this, 0);
        QString text = NormalizeLineBreaks(rec.txt);
        if (oneParagraph)
            text.remove(QLatin1Char('\n'));

        // Measuring.
        Panel1->show();
        Panel1Tag = 9;
        ShowCounter(9);
        Panel8->hide();
        bool isNumber = false;
        int words = rec.words.trimmed().toInt(&isNumber);
        if (!isNumber)
            words = int(text.size() + text.count(QLatin1Char('\n'))); // a line break counts two
        times.words = words;
        times.speed = ReadSpeed;
        times.rows = int(WrapRows(text, RichEdit1->font(), RichEdit1->width()).size());
        times.full = StepWait(words, ReadSpeed, times.rows, times.factor, noWaitUpTo);

        // Intro.
        const float speed = ReadSpeed > 0 ? ReadSpeed : kDefaultSpeed;
        Label2->setText(QStringLiteral("当前阅读速度为 %1/分钟").arg(int(speed)));
        Label6->setText(rec.title);
        Label4->setText(QStringLiteral("参考字数：") + rec.words);
        static const platform::ImageList kinds(QStringLiteral("kind"));
        KindIcon->setPixmap(kinds.picture(run->kind));
        Panel27->hide();
        Panel9->hide();
        Panel4->hide();
        Panel10->show();
        Panel10->raise();
        platform::setAlphaBlend(this, 255);
        int introMs = 3000;
        if (reader == Reader::LineHalf && !FirstIntroShown) {
            FirstIntroShown = true;
            introMs = 6000;
        }
        co_await platform::sleep(introMs, &run->stop);
        if (!goingOn(run))
            break;

        // Reading.
        Panel10->hide();
        Panel4->hide();
        Panel9->move((Panel1->width() - Panel9->width()) / 2, 15);
        Panel9->show();
        Panel9->raise();
        const int pageRows = std::max(1, RichEdit1->linesPerPage()); // less than a row counts as one
        co_await readText(run, reader, text, pageRows, times);
        if (!goingOn(run))
            break;

        // Questions.
        const bool answered = co_await askQuestions(run, rec.id);
        if (!answered)
            break;
    }

    // End.
    if (!isCurrent(run))
        co_return;
    AnswerNo = QuestionsPerText; // late clicks are not answers
    if (!goingOn(run))
        co_return;
    Timer1->stop();
    co_await ShowResult(run, QString::number(double(Score)));
}

QCoro::Task<> TForm5::readText(RunPtr run, Reader reader, QString text, int pageRows, StepTimes times)
{
    switch (reader) {
    case Reader::LineHalf:
        co_await readLineHalf(run, text, pageRows, times);
        break;
    case Reader::LineOne:
    case Reader::LineTwo:
        co_await readLineOne(run, text, pageRows, times);
        break;
    case Reader::DirectOne: // the beat in lessons 1-5
        co_await readDirect(run, text, pageRows, times, run->beatOpen && CurLesson <= 4);
        break;
    case Reader::DirectTwo:
        co_await readDirect(run, text, pageRows, times, false);
        break;
    case Reader::Page: // three rows a step, the beat in lessons 1-5
        co_await readDirect(run, text, pageRows, times, run->beatOpen && CurLesson <= 4);
        break;
    }
}

QCoro::Task<> TForm5::pacedStep(RunPtr run, Pacer &pacer, int wait)
{
    if (wait <= 0) {
        co_await NextTurn{};
        co_return;
    }
    co_await platform::sleepUntil(pacer.next(wait), &run->stop);
}

QCoro::Task<> TForm5::pauseCheck(RunPtr run, Pacer &pacer, std::function<void(bool)> showLast)
{
    if (Paused && goingOn(run)) {
        showLast(true);
        while (goingOn(run) && Paused)
            co_await m_pauseChanged.wait(&run->stop);
        pacer.rebase(); // the next step waits its full time from now
    }
    if (isCurrent(run) && run->form->ReadKind == run->kind)
        showLast(false);
}

// Lessons 1-5: pages of rows, every row read in two halves with a beat each.
QCoro::Task<> TForm5::readLineHalf(RunPtr run, QString text, int pageRows, StepTimes times)
{
    const int wait = times.full; // each half of a row
    RichEdit2->setText(text);
    const QStringList all = RichEdit2->rows();
    Pacer pacer;
    for (int first = 0; first < all.size(); first += pageRows) {
        const QStringList page = all.mid(first, pageRows);
        RichEdit1->setRows(page);
        for (int k = 0; k < page.size(); ++k) {
            const int n = int(page.at(k).size());
            const int h = n > 11 ? n / 2 : std::min(n, 6);
            RichEdit1->setBlack(k, 0, h);
            PlayBeepSound();
            co_await pacedStep(run, pacer, wait);
            if (!goingOn(run))
                co_return;
            co_await pauseCheck(run, pacer, [this, k, h](bool black) { RichEdit1->setBlack(k, 0, h, black); });
            if (!goingOn(run))
                co_return;
            RichEdit1->setBlack(k, h, n - h);
            PlayBeepSound();
            co_await pacedStep(run, pacer, wait);
            if (!goingOn(run))
                co_return;
            RichEdit1->setBlack(k, h, n - h, false);
            co_await NextTurn{};
            if (!goingOn(run))
                co_return;
        }
        if (page.size() < pageRows)
            break;
    }
}

// Lessons 6-10: one row at a time in the middle of a blank box, with a beat;
// from lesson 11: two rows at a time, without a beat.
QCoro::Task<> TForm5::readLineOne(RunPtr run, QString text, int pageRows, StepTimes times)
{
    RichEdit2->setText(text);
    const QStringList all = RichEdit2->rows();
    RichEdit1->setRows(QStringList(pageRows, QStringLiteral(" ")));
    const int m = pageRows / 2;
    const int rowsPerStep = times.rowsPerStep;
    const bool pairs = rowsPerStep == 2;
    bool shown = false;
    auto showStep = [this, m, rowsPerStep, &shown](bool black) {
        if (!shown)
            return;
        for (int r = 0; r < rowsPerStep; ++r)
            RichEdit1->setRowBlack(m + r, black);
    };
    Pacer pacer;
    for (int k = 0; k < all.size(); k += rowsPerStep) {
        co_await pauseCheck(run, pacer, showStep);
        if (!goingOn(run))
            co_return;
        RichEdit1->setRow(m, all.at(k));
        if (pairs)
            RichEdit1->setRow(m + 1, k + 1 < all.size() ? all.at(k + 1) : QString());
        shown = true;
        showStep(true);
        if (!pairs)
            PlayBeepSound();
        // The text's last row alone, when it has an odd number, takes one row's time.
        co_await pacedStep(run, pacer, times.forRows(std::min(rowsPerStep, int(all.size()) - k)));
        if (!goingOn(run))
            co_return;
        showStep(false);
        co_await NextTurn{};
        if (!goingOn(run))
            co_return;
    }
}

// ------------------------------------------------------------- questions

QCoro::Task<bool> TForm5::askQuestions(RunPtr run, int textId)
{
    Panel9->hide();
    Panel10->hide();
    Panel8->show();
    Panel4->move((Panel3->width() - Panel4->width()) / 2, (Panel3->height() - Panel4->height()) / 2);
    Panel4->show();
    Panel4->raise();
    RadioGroup1Tag = 0;
    int q = 0;
    while (goingOn(run) && q < QuestionsPerText) {
        if (RadioGroup1Tag == 0) {
            LessionRec question;
            try {
                question = LoadQuestion(textId, q);
            } catch (const platform::DbError &e) {
                // The clock never starts for a question that cannot be read.
                Timer1->stop();
                m_questionOpen = false;
                Panel4->hide();
                Panel8->hide();
                run->failed = true;
                platform::showError(e.text());
                co_return false;
            }
            RadioGroup1Tag = 100;
            Label3->setText(QStringLiteral("   ") + question.question);
            RadioGroup1->setItems(question.answer.isEmpty() ? QStringList()
                                                            : question.answer.split(QLatin1Char(',')));
            RadioGroup1->setItemIndex(-1);
            RadioGroup1Hint = question.isok;
            Panel1->show();
            Panel1Tag = 9;
            ShowCounter(9);
            m_questionOpen = true;
            Timer1->start();
            ++q;
            continue;
        }
        co_await m_quizChanged.wait(&run->stop);
    }
    // goingOn first: it also tells whether the window still exists.
    while (goingOn(run) && AnswerNo < QuestionsPerText)
        co_await m_quizChanged.wait(&run->stop);
    if (!goingOn(run))
        co_return false;
    AnswerNo = 0;
    co_return true;
}
