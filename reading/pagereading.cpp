// Page reading (reading kind 3): four texts, each shown a page at a time with
// the page faded and three rows at a time drawn black at the lesson's speed,
// then ten questions per text. In lessons 1-5 every step sounds the beat of the
// media player while it is shown.
#include "course/model.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/tform5.h"
#include "reading/tform5_run.h"

#include <QLabel>

namespace {
constexpr int kPageStepConstant = 120; // ms a three-row step gives to drawing and the beat
constexpr double kPageStepRows = 3.0;
constexpr float kDefaultSpeed = 2200.0f;
constexpr int kRowsPerStep = 3;
} // namespace

QCoro::Task<> TForm5::RunPage(RunPtr run)
{
    // The beat file stays open for the run. Without it the steps are silent;
    // the run goes on all the same.
    LoadBeepSound();
    CountUp = 0;
    const bool beat = CurLesson <= 4;

    for (int i = 0; i < TextsPerRun; ++i) {
        if (!goingOn(run))
            break;
        // The text. The window is see-through until its intro shows.
        platform::setAlphaBlend(this, 0);
        LessionRec rec;
        try {
            rec = PickLessionText();
        } catch (const platform::DbError &) {
            platform::setAlphaBlend(this, 255);
            platform::hint(QStringLiteral("读取练习文章错误，请重试！"));
            run->failed = true;
            break;
        }
        if (rec.title.isEmpty()) {
            noTextLeft();
            run->failed = true;
            break;
        }
        const QString text = NormalizeLineBreaks(rec.txt);

        // Measuring: the step time is the time of three rows at the target speed.
        Panel1->show();
        Panel1Tag = 9;
        ShowCounter(9);
        Panel8->hide();
        bool isNumber = false;
        int words = rec.words.trimmed().toInt(&isNumber);
        if (!isNumber)
            words = int(text.size() + text.count(QLatin1Char('\n'))); // a line break counts two
        const int rows = int(WrapRows(text, RichEdit1->font(), RichEdit1->width()).size());
        const int wait = StepWait(words, ReadSpeed, rows, kPageStepRows, kPageStepConstant);

        // Intro.
        const float speed = ReadSpeed > 0 ? ReadSpeed : kDefaultSpeed;
        Label2->setText(QStringLiteral("当前阅读速度为 %1/分钟").arg(int(speed)));
        Label6->setText(rec.title);
        Label4->setText(QStringLiteral("参考字数：") + rec.words);
        static const platform::ImageList kinds(QStringLiteral("kind"));
        KindIcon->setPixmap(kinds.picture(rkPage));
        Panel27->hide();
        Panel9->hide();
        Panel4->hide();
        Panel10->show();
        Panel10->raise();
        platform::setAlphaBlend(this, 255);
        co_await platform::sleep(3000, &run->stop);
        if (!goingOn(run))
            break;

        // Reading.
        Panel10->hide();
        Panel4->hide();
        Panel9->move((Panel1->width() - Panel9->width()) / 2, 15);
        Panel9->show();
        Panel9->raise();
        const int pageRows = std::max(1, RichEdit1->linesPerPage()); // less than a row counts as one
        co_await readPages(run, text, pageRows, wait, beat);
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

// The pages of one text. The first page is filled up with empty rows, so a text
// shorter than a page still takes a page's time; every page after it holds
// what is left, up to a full page. A step shows up to three rows and never
// reaches over the end of a page.
QCoro::Task<> TForm5::readPages(RunPtr run, QString text, int pageRows, int wait, bool beat)
{
    RichEdit2->setText(text);
    const QStringList all = RichEdit2->rows();
    const int total = int(all.size());

    QStringList page;
    for (int k = 0; k < pageRows; ++k)
        page << (k < total ? all.at(k) : QString());
    int lastPlaced = pageRows - 1; // last row of the text placed on a page
    RichEdit1->setRows(page);

    int shownFirst = 0, shownLast = -1; // rows of the step on screen
    auto showStep = [this, &shownFirst, &shownLast](bool black) {
        for (int r = shownFirst; r <= shownLast; ++r)
            RichEdit1->setRowBlack(r, black);
    };
    Pacer pacer;
    int j = 0;
    int bound = RichEdit1->rowCount();
    while (j < bound) {
        // A pause holds the run before the step, with the last step shown.
        co_await pauseCheck(run, pacer, showStep);
        if (!goingOn(run))
            co_return;

        int last = j;
        for (int extra = 1; extra < kRowsPerStep && last + 2 <= pageRows; ++extra)
            ++last;
        shownFirst = j;
        shownLast = last;
        showStep(true);
        if (beat)
            PlayMedia();
        co_await pacedStep(run, pacer, wait);
        if (beat)
            StopMedia(); // also when the run has just been stopped
        if (!goingOn(run))
            co_return;
        showStep(false);

        int next = last + 1;
        if (next >= pageRows) {
            // The next page: what is left of the text, up to a full page.
            QStringList rest;
            if (lastPlaced < total - 1)
                rest = all.mid(lastPlaced + 1, pageRows);
            lastPlaced += int(rest.size());
            RichEdit1->setRows(rest);
            shownLast = -1;
            bound = RichEdit1->rowCount();
            next = 0;
        }
        j = next;
    }
}
