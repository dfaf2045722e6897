// The course model: lessons, items, the records in memory, the score and unlock rules.
#include "course/model.h"

#include "course/steps.h"

// Keeps the learner's records in shared arrays and the rules of the 23 items in one fixed table,
// read with index item - 1; outside items 1-23 the lookups give 0 or an empty name.
// RecomputeLessonTotals sums the item records into a lesson's totals, and ApplyUnlockAfterResult
// calls it first so the checks read fresh totals. Both unlock functions check the steps in order
// (eye training, then the three reading items, then item 23) and stop at the first one below
// PassMark, leaving later buttons as they were.
TLessonState LessonState[LessonCount];
TItemResult ItemResult[ItemRecordCount];

int CurLesson = -1;
int ClickedLesson = -1;
int PracticePage = -1;
int ChartLesson = 0;
int CurEdition = -1;

const QString ProgramVersion = QStringLiteral("2.01");
QString ServerBase;
QString ConnStr;

std::function<int()> CurrentExerciseItem;

namespace {

struct ItemRule {
    const char *points;
    int full;
    int questions;
    const char *name;
};

// Items 1-23: points per right answer, full mark, questions per run, name.
const ItemRule kItems[23] = {
    {"1.5", 6, 4, "横向之字"}, {"1.5", 6, 4, "纵向之字"}, {"1.5", 6, 4, "8  字 形"},
    {"1.5", 6, 4, "对 角 线"}, {"1.5", 6, 4, "小鹿乱撞"}, {"1.5", 6, 4, "一箭双雕"},
    {"1", 7, 7, "数字闪卡"},   {"1", 7, 7, "字符闪卡"},   {"1", 7, 7, "字母闪卡"},
    {"1", 7, 7, "综合闪卡"},   {"2", 4, 2, "舒尔特表"},   {"1", 5, 5, "与众不同"},
    {"2", 4, 2, "曼陀罗卡"},   {"2", 4, 2, "物归原位"},   {"1", 7, 7, "句群挑一"},
    {"1", 6, 6, "图组闪视"},   {"1", 2, 2, "色卡还序"},   {"1", 4, 4, "图片配对"},
    {"1", 100, 0, ""},         {"2.5", 100, 40, "线式阅读"}, {"2.5", 100, 40, "直式阅读"},
    {"2.5", 100, 40, "面式阅读"}, {"5", 100, 20, "自主阅读"},
};

bool atLeastPass(float v) { return v >= PassMark; }

bool readingItemsPassed()
{
    // Records 19-21 hold items 20-22; each must pass on its own, so a high sz_score with one weak
    // item does not count.
    return atLeastPass(ItemResult[19].score) && atLeastPass(ItemResult[20].score) &&
           atLeastPass(ItemResult[21].score);
}

} // namespace

int GetScoreRule(QString &points, int item)
{
    // With no hook installed, item 0 fails the range check below, so the call returns 0 and
    // `points` is untouched.
    if (item == -1)
        item = CurrentExerciseItem ? CurrentExerciseItem() : 0;
    if (item < 1 || item > 23)
        return 0;
    // For example, item 20 gives points "2.5" and full mark 100.
    points = QString::fromLatin1(kItems[item - 1].points);
    return kItems[item - 1].full;
}

QString ItemName(int item)
{
    return item >= 1 && item <= 23 ? QString::fromUtf8(kItems[item - 1].name) : QString();
}

int ItemQuestionCount(int item) { return item >= 1 && item <= 23 ? kItems[item - 1].questions : 0; }

void ResetLessonResults()
{
    // The row label `lession` is kept.
    for (TItemResult &r : ItemResult) {
        r.score = 0;
        r.passed = 0;
        r.isok = 0;
        r.iserr = 0;
        r.timer = 0;
    }
    if (CurLesson >= 0 && CurLesson < LessonCount)
        LessonState[CurLesson] = TLessonState{};
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(false);
}

void RecomputeLessonTotals(int lesson)
{
    if (lesson < 0 || lesson >= LessonCount)
        return;
    float eye = 0;
    // Records 0-17 are items 1-18; record 18 (item 19) enters no total.
    for (int k = 0; k < 18; ++k)
        eye += ItemResult[k].score;
    LessonState[lesson].score = eye;
    LessonState[lesson].sz_score = ItemResult[19].score + ItemResult[20].score + ItemResult[21].score;
    LessonState[lesson].zz_score = ItemResult[22].score;
}

void ApplyUnlockAfterResult()
{
    if (CurLesson < 0 || CurLesson >= LessonCount)
        return;
    RecomputeLessonTotals(CurLesson);
    TLessonState &st = LessonState[CurLesson];
    if (!atLeastPass(st.score))
        return;
    SetEyeTrainingEnabled(false);
    SetMethodPracticeEnabled(true);
    SetFreeApplicationEnabled(false);
    if (!readingItemsPassed())
        return;
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(true);
    if (!atLeastPass(ItemResult[22].score))
        return;
    // passed is only ever set to 1 here, never back to 0.
    st.passed = 1;
    SetEyeTrainingEnabled(true);
    SetMethodPracticeEnabled(true);
    SetFreeApplicationEnabled(true);
}

void ApplyUnlockOnSelection(int lesson)
{
    if (lesson < 0 || lesson >= LessonCount)
        return;
    const TLessonState &st = LessonState[lesson];
    // A passed lesson opens all three steps, whatever its stored scores.
    if (st.passed == 1) {
        SetEyeTrainingEnabled(true);
        SetMethodPracticeEnabled(true);
        SetFreeApplicationEnabled(true);
        return;
    }
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(false);
    if (!atLeastPass(st.score))
        return;
    SetEyeTrainingEnabled(false);
    SetMethodPracticeEnabled(true);
    if (!readingItemsPassed())
        return;
    SetMethodPracticeEnabled(false);
    SetFreeApplicationEnabled(true);
}

bool LessonShownOpen(int lesson)
{
    // Lesson 0 is always open; negative lessons never are.
    if (lesson <= 0)
        return lesson == 0;
    if (lesson >= LessonCount)
        return false;
    return LessonState[lesson].passed != 0 || LessonState[lesson - 1].passed != 0;
}

bool LessonRefused(int lesson)
{
    // Lesson 0 and out-of-range lessons are never refused; any other needs the previous lesson's
    // passed to be exactly 1.
    return lesson > 0 && lesson < LessonCount && LessonState[lesson - 1].passed != 1;
}
