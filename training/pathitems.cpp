// Items 1-5 of the exercise window: a picture jumping along a path, then the count.
#include "training/pathitems.h"

#include "course/model.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "training/exercisewindow.h"
#include "training/imagelistpicture.h"

#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

// A random whole number in lo..hi-1; the whole span 0..limit-1 when the
// usual margins leave no room (a very small window).
int randomWithin(int lo, int hi, int limit)
{
    // Example: lo 201 and hi 500 give 201-499. With hi 150 the whole span 0..limit-1 is used, and
    // a limit of 0 or less gives 0.
    if (hi > lo)
        return lo + platform::random(hi - lo);
    return platform::random(std::max(1, limit));
}

} // namespace

// The diagonal path is three legs of 12 points; every other kind fills 40 points.
int PathLength(PathKind kind) { return kind == PathKind::DiagonalPath ? 36 : 40; }

QVector<QPoint> MakePath(PathKind kind, const PathArea &a)
{
    QVector<QPoint> p(PathLength(kind));
    switch (kind) {
    case PathKind::HorizontalZigzag: {
        // x alternates between 100 and R on rows d apart for 13 steps down. The path then climbs
        // back, shifted up by the picture height, and finally repeats the first leg. Example: W
        // 800 and w 64 give R = 616.
        const int R = a.W - a.w - 120;
        const int d = (a.H - 20 - a.b - a.h) / 14;
        p[0] = QPoint(100, 20);
        for (int i = 1; i <= 13; ++i)
            p[i] = QPoint(i % 2 ? R : 100, 20 + i * d);
        for (int m = 1; m <= 13; ++m)
            p[13 + m] = QPoint(m % 2 ? 100 : R, 20 + (15 - m) * d - a.h);
        for (int m = 1; m <= 13; ++m)
            p[26 + m] = p[m];
        break;
    }
    case PathKind::VerticalZigzag: {
        // The vertical zigzag mirrors the horizontal one: y alternates between 50 and B while x
        // advances by d, with the return leg shifted left by twice the picture width.
        const int B = a.H - 70 - a.b - a.h;
        const int d = (a.W - 20 - a.w) / 14;
        p[0] = QPoint(20, 50);
        for (int i = 1; i <= 13; ++i)
            p[i] = QPoint(20 + i * d, i % 2 ? B : 50);
        for (int m = 1; m <= 13; ++m)
            p[13 + m] = QPoint(20 + (15 - m) * d - 2 * a.w, m % 2 ? 50 : B);
        for (int m = 1; m <= 13; ++m)
            p[26 + m] = p[m];
        break;
    }
    case PathKind::FigureEight: {
        const int R = a.W - a.w - 70;
        const int B = a.H - 70 - a.b - a.h;
        // The four corners are visited in the order top-left, top-right, bottom-left,
        // bottom-right, ten times over.
        for (int k = 0; k < 10; ++k) {
            p[4 * k] = QPoint(50, 50);
            p[4 * k + 1] = QPoint(R, 50);
            p[4 * k + 2] = QPoint(50, B);
            p[4 * k + 3] = QPoint(R, B);
        }
        break;
    }
    case PathKind::DiagonalPath: {
        // Points lie at growing distances j*d on either side of the centre (cx, cy). The first leg
        // follows one diagonal of the A x V area and the second the other, and the first leg is
        // then repeated. e(j) scales the vertical offset by V/A. Example: A = 700 gives d = 50.
        const int A = a.W - a.w - 20;
        const int V = a.H - 20 - a.b - a.h;
        const int d = A / 14;
        const int cx = A / 2;
        const int cy = V / 2;
        const double k = V != 0 ? double(A) / double(V) : 1.0;
        auto e = [&](int j) { return k != 0 ? j * d / k : 0.0; };
        for (int j = 1; j <= 6; ++j) {
            p[2 * j - 2] = QPoint(cx + j * d, int(cy - e(j)));
            p[2 * j - 1] = QPoint(cx - j * d, int(cy + e(j)));
        }
        for (int j = 1; j <= 6; ++j) {
            p[10 + 2 * j] = QPoint(cx - j * d, int(cy - e(j)));
            p[11 + 2 * j] = QPoint(cx + j * d, int(cy + e(j)));
        }
        for (int i = 0; i < 12; ++i)
            p[24 + i] = p[i];
        break;
    }
    case PathKind::RandomJump: {
        // Each point is random, with x in 201..MX-1 and y in 151..MY-1.
        const int MX = a.W - a.w - 220;
        const int MY = a.H - 170 - a.b - a.h;
        for (QPoint &pt : p) {
            const int x = randomWithin(201, MX, a.W - a.w);
            const int y = randomWithin(151, MY, a.H - a.b - a.h);
            pt = QPoint(x, y);
        }
        break;
    }
    }
    return p;
}

// The right count sits in a random slot. The others are drawn from 0..target+7 when the target is
// at most 4, and from 0..trunc(1.5*target)-1 otherwise; zero and repeats are redrawn. Example: a
// target of 10 gives wrong counts from 1-14.
std::array<int, 4> CountChoices(int targetCount)
{
    // -1 marks an empty slot, and since every drawn value is positive, the repeat search never
    // matches one.
    std::array<int, 4> choices{-1, -1, -1, -1};
    const int s = platform::random(4);
    choices[s] = targetCount;
    auto draw = [targetCount] {
        return targetCount <= 4 ? platform::random(targetCount + 8)
                                : platform::random(int(std::trunc(targetCount * 1.5)));
    };
    for (int i = 0; i < 4; ++i) {
        if (i == s)
            continue;
        int v = draw();
        while (v <= 0 || std::find(choices.begin(), choices.end(), v) != choices.end())
            v = draw();
        choices[i] = v;
    }
    return choices;
}

// ------------------------------------------------------------------ PathItem

PathItem::PathItem(TForm3 *form, PathKind kind) : ExerciseItem(form), m_kind(kind) {}

void PathItem::Setup() { setupQuestion(); }

QCoro::Task<> PathItem::setupQuestion()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    Form->Panel7->hide();
    const bool shown = co_await ShowTargetPicture();
    if (!form || !shown || !form->StillCurrent(run))
        co_return;
    PathArea area;
    area.W = form->width();
    area.H = form->height();
    area.w = form->Image1->width();
    area.h = form->Image1->height();
    area.b = form->Panel1->height();
    const QVector<QPoint> points = MakePath(m_kind, area);
    // The window's Path must hold at least PathLength(m_kind) points. StepsLeft counts down in
    // MoveStep, while StepNo indexes Path and History.
    std::copy(points.begin(), points.end(), form->Path.begin());
    form->StepsLeft = PathLength(m_kind);
    form->StepNo = 0;
    form->Timer1->setInterval(form->Speed);
    form->Timer1->start();
}

QCoro::Task<bool> PathItem::ShowTargetPicture()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();
    Form->CentreAboveBottomBar(Form->Panel2);
    LoadImageListPicture(*Form->PicSet, Form->TargetPic, Form->Image2);
    Form->Panel2->show();
    Form->Panel2->raise();
    co_await platform::sleep(3000, &Form->StopFlag);
    if (!form || form->Run() != run)
        co_return false;
    form->Panel2->hide();
    // Returns false when the wait ended because of the stop flag, so no path is started.
    co_return !form->StopFlag.isSet();
}

QPoint PathItem::TimeoutMarkPoint() const { return Form->CentredMarkPoint(Form->Panel3); }

void PathItem::Step() { MoveStep(); }

// Each tick shows a random picture 0-8 at the next path point and records it in History. When no
// steps are left, the picture is hidden, the timer is stopped and the count is asked.
void PathItem::MoveStep()
{
    if (Form->StepsLeft <= 0) {
        Form->Image1->hide();
        Form->Timer1->stop();
        AskCount();
        return;
    }
    const int p = platform::random(9);
    const int n = Form->StepNo;
    if (n >= 0 && n < int(Form->History.size()))
        Form->History[n] = p;
    if (n >= 0 && n < int(Form->Path.size()))
        Form->Image1->move(Form->Path[n]);
    Form->Image1->show();
    Form->Image1->raise();
    LoadImageListPicture(*Form->PicSet, p, Form->Image1);
    if (CurLesson >= 0 && CurLesson <= 4)
        PlayBeepSound();
    --Form->StepsLeft;
    ++Form->StepNo;
}

void PathItem::AskCount()
{
    Form->Panel3->setEnabled(true);
    Form->CentreAboveBottomBar(Form->Panel3);
    Form->Panel3->show();
    Form->Panel3->raise();
    // The count covers the first 50 entries of History, so History must hold at least 50.
    Form->TargetCount = int(std::count(Form->History.begin(), Form->History.begin() + 50, Form->TargetPic));
    const std::array<int, 4> choices = CountChoices(Form->TargetCount);
    m_chosen = nullptr;
    for (int i = 0; i < 4; ++i) {
        QRadioButton *r = Form->RadioButtons[i];
        // Auto-exclusive is switched off because an exclusive radio button cannot otherwise be
        // unchecked with setChecked(false).
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
        r->setText(QString::number(choices[i]));
    }
    Form->OpenAnswerTime(Form->AnswerSeconds);
}

void PathItem::AnswerClick(QObject *sender)
{
    auto *button = qobject_cast<QRadioButton *>(sender);
    if (!button)
        return;
    // BeginAnswer is reached only while Panel7's Tag is nonzero. A click that is refused restores
    // the previous check state.
    if (Form->Panel7->Tag == 0 || !Form->BeginAnswer() || Form->QuestionNo > 3) {
        keepChosen();
        return;
    }
    // Remembered so that keepChosen can restore this button after later ignored clicks.
    m_chosen = button;
    bool ok = false;
    // A caption that fails to parse counts as a wrong answer.
    const int chosen = button->text().toInt(&ok);
    Form->FinishAnswer(Form->CentredMarkPoint(Form->Panel3), ok && chosen == Form->TargetCount);
}

void PathItem::keepChosen()
{
    // An ignored click must not look like a new answer: the number answered
    // (or none) stays the checked one.
    if (m_chosen) {
        m_chosen->setChecked(true);
        return;
    }
    for (QRadioButton *r : Form->RadioButtons) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}
