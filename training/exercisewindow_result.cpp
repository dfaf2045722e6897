// The exercise window's result panel (TForm3): its controls, the result of a run with its save, and its buttons.
#include "training/exercisewindow.h"

#include "course/model.h"
#include "course/navigation.h"
#include "course/store.h"
#include "platform/database.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "training/exercisewindow_parts.h"

#include <QPointer>
#include <QPushButton>

using namespace exercise_detail;

namespace {

// Names on the result panel.
const char *const kResultNames[18] = {"横之测试", "纵之测试", "8字形测试", "对角线测试", "小鹿乱撞", "一箭双雕",
                                      "数字闪卡", "字符闪卡", "字母闪卡",   "综合闪卡",   "舒尔特表", "与众不同",
                                      "曼陀罗卡", "物归原位", "句群挑一",   "图组闪视",   "色卡有序", "图片配对"};

QPushButton *makeResultButton(QWidget *parent, const char *name, const QString &text, const QColor &from,
                              const QColor &to)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(makeFont("微软雅黑", 18, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    // A rounded button with a vertical gradient from the first colour to the second: hover fills
    // it with the second colour, and press fills it with the first and shifts the text 2 px down.
    b->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;border-radius:19px;"
                                    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);}"
                                    "QPushButton:hover{background:%2;}"
                                    "QPushButton:pressed{background:%1;padding-top:2px;}")
                         .arg(from.name(), to.name()));
    return b;
}

} // namespace

// ------------------------------------------------------------------ result panel

void TForm3::buildResultPanel()
{
    Panel27 = new QWidget(this);
    Panel27->setObjectName(QStringLiteral("Panel27"));
    // The result panel stays hidden until ShowResult sizes, positions and shows it.
    Panel27->hide();
    Image8 = new platform::PicturePanel(Panel27, QStringLiteral("result_bg.jpg"));
    Image8->setObjectName(QStringLiteral("Image8"));
    Panel28 = new platform::PicturePanel(Panel27, QStringLiteral("result_box.png"));
    Panel28->setObjectName(QStringLiteral("Panel28"));
    // This fixed size is what ShowResult centres on and what the button row at y 279 (40 high,
    // ending at 319) fits within.
    Panel28->resize(469, 349);
    Label20 = makeLabel(Panel28, "Label20", QString(), makeFont("微软雅黑", 21, true), kDeepBlue, Qt::AlignCenter);
    Label20->setGeometry(84, 14, 301, 36);
    const QFont rowFont = makeFont("微软雅黑", 18);
    const QColor rowColour(0x33, 0x44, 0x55);
    Label19 = makeLabel(Panel28, "Label19", QStringLiteral("你的成绩:"), rowFont, rowColour,
                        Qt::AlignRight | Qt::AlignVCenter);
    Label19->setGeometry(40, 82, 140, 36);
    Label21 = makeLabel(Panel28, "Label21", QString(), makeFont("微软雅黑", 22, true), Qt::red,
                        Qt::AlignLeft | Qt::AlignVCenter);
    Label21->setGeometry(196, 82, 230, 36);
    Label23 = makeLabel(Panel28, "Label23", QStringLiteral("正确数:"), rowFont, rowColour,
                        Qt::AlignRight | Qt::AlignVCenter);
    Label23->setGeometry(40, 126, 140, 36);
    Label24 = makeLabel(Panel28, "Label24", QString(), rowFont, QColor(0x13, 0x8C, 0x8C),
                        Qt::AlignLeft | Qt::AlignVCenter);
    Label24->setGeometry(196, 126, 230, 36);
    Label25 = makeLabel(Panel28, "Label25", QStringLiteral("错误数:"), rowFont, rowColour,
                        Qt::AlignRight | Qt::AlignVCenter);
    Label25->setGeometry(40, 170, 140, 36);
    Label26 = makeLabel(Panel28, "Label26", QString(), rowFont, QColor(0xC0, 0x39, 0x2B),
                        Qt::AlignLeft | Qt::AlignVCenter);
    Label26->setGeometry(196, 170, 230, 36);
    Label22 = makeLabel(Panel28, "Label22", QString(), makeFont("微软雅黑", 14), Qt::gray, Qt::AlignCenter);
    Label22->setWordWrap(true);
    Label22->setGeometry(30, 214, 409, 48);
    // Button83 is shown only for a single item, so in the course run the only way on is Button84.
    Button83 = makeResultButton(Panel28, "Button83", QStringLiteral("再练一次"), QColor(0x2E, 0x8B, 0xE6),
                                QColor(0x1F, 0x5F, 0xA8));
    Button84 = makeResultButton(Panel28, "Button84", QStringLiteral("下个训练"), QColor(0xFF, 0xA6, 0x4D),
                                QColor(0xF0, 0x7C, 0x1E));
    connect(Button83, &QPushButton::clicked, this, &TForm3::Button83Click);
    connect(Button84, &QPushButton::clicked, this, &TForm3::Button84Click);

    Timer1 = new platform::Timer(this, 500);
}

// Each run writes one result: it fills the box, records the item, applies the unlock rule, saves
// the lesson in the course run and signals resultShown.
void TForm3::ShowResult(const QString &scoreText)
{
    // One result per run, however often the end of the run is reached.
    if (m_resultRun == m_run)
        return;
    // m_resultRun starts at all ones, so the first call always passes. After that, a second call
    // passes only once m_run has moved on.
    m_resultRun = m_run;

    // In single mode the two buttons sit side by side at x 64–224 and 245–405. Otherwise Button84
    // alone is centred at (469 − 160) / 2 = 154.
    Button83->setVisible(SingleMode != 0);
    if (SingleMode != 0) {
        Button83->setGeometry(64, 279, 160, 40);
        Button84->setGeometry(245, 279, 160, 40);
    } else {
        Button84->setGeometry((Panel28->width() - 160) / 2, 279, 160, 40);
    }
    QString points;
    // GetScoreRule returns the full mark and fills points with the per-question points.
    const int full = GetScoreRule(points, ItemNo);

    // The panel covers the whole window above the bottom bar, and the box is centred in it.
    Panel27->setGeometry(0, 0, width(), height() - Panel1->height());
    Image8->setGeometry(Panel27->rect());
    Panel28->move((Panel27->width() - Panel28->width()) / 2, (Panel27->height() - Panel28->height()) / 2);
    Panel27->show();
    Panel27->raise();

    // ItemNo is checked first because it indexes both kResultNames and ItemResult.
    const bool known = ItemNo >= 1 && ItemNo <= 18;
    Label20->setText(known ? QString::fromUtf8(kResultNames[ItemNo - 1]) : QString());
    Label21->setText(scoreText + QStringLiteral("分"));
    Label22->setText(QStringLiteral("达标: 分数达到") + QString::number(full) + QStringLiteral("分为满分,(每题") +
                     points + QStringLiteral("分)"));
    Label24->setText(QString::number(RightCount) + QStringLiteral("次 (每题") + points + QStringLiteral("分)"));
    Label26->setText(QString::number(WrongCount) + QStringLiteral("次"));

    if (known) {
        TItemResult &r = ItemResult[ItemNo - 1];
        r.score = Score;
        r.isok = RightCount;
        r.iserr = WrongCount;
        ApplyUnlockAfterResult();
        // An item passes only when Score equals the full mark exactly; for example, 100 of 100
        // passes and 99 does not.
        r.passed = Score == float(full) ? 1 : 0;
        // Item bar picture 1 is the full-mark picture.
        if (r.passed)
            ButtonGroup1->setPicture(ItemNo, 1);
    }
    // The lesson is saved only in the course run with a valid CurLesson. A database error is shown
    // to the learner rather than propagated.
    if (SingleMode == 0 && CurLesson >= 0 && CurLesson < LessonCount) {
        try {
            SaveLessonResult(1, CurLesson);
        } catch (const platform::DbError &e) {
            ShowSaveFailure(e.text());
        }
    }
    UpdateLessonButtons();
    emit resultShown();
    // After item 18 the window leaves on its own two seconds later.
    if (ItemNo == 18)
        leaveAfterLastItem(m_run);
}

QCoro::Task<> TForm3::leaveAfterLastItem(quint64 run)
{
    QPointer<TForm3> self(this);
    // The wait ends early when the stop flag is set. The run check then drops the leave if a new
    // run has started or the window is closing.
    co_await platform::sleep(2000, &StopFlag);
    if (!self || !StillCurrent(run))
        co_return;
    // self is checked again after ReturnFromForm3, before the window is closed.
    ReturnFromForm3();
    if (self && self->isVisible())
        self->close();
}

// ------------------------------------------------------------ result buttons

void TForm3::Button83Click()
{
    // Both used lists are emptied before either result button starts an item.
    UsedMandalas.clear();
    UsedPicSets.clear();
    StartExercise(ItemNo);
}

void TForm3::Button84Click()
{
    UsedMandalas.clear();
    UsedPicSets.clear();
    // Item 18 has no next item, and an ItemNo outside 1–18 starts nothing.
    if (ItemNo >= 18 || ItemNo < 1)
        return;
    const int next = ItemNo + 1;
    if (next == 11) {
        if (CurLesson < 0 || CurLesson >= LessonCount)
            return;
        // The Schulte size follows the lesson: lessons 0–1 give 12, 2–4 give 16, 5–9 give 25,
        // 10–14 give 30, and later lessons give 36. For example, CurLesson 6 gives 25, and an
        // invalid lesson starts nothing.
        SchulteSize = CurLesson <= 1 ? 12 : CurLesson <= 4 ? 16 : CurLesson <= 9 ? 25 : CurLesson <= 14 ? 30 : 36;
    }
    StartExercise(next);
}
