// The course model: lessons, items, the records in memory, the pass mark and the unlock rule.
#pragma once
// The course: 20 lessons of 23 items in three steps, the learner's records in
// memory, the pass mark, the unlock rule and the lesson order. Plain data and
// free functions, shared by every window; no widgets here.
#include <QString>
#include <functional>

constexpr int LessonCount = 20;
constexpr int ItemRecordCount = 25;
constexpr float PassMark = 80.0f;

struct TLessonState {
    float score = 0;    // eye-training total: items 1-18
    float sz_score = 0; // method practice: items 20 + 21 + 22
    float zz_score = 0; // free application: item 23
    int passed = 0;
};

struct TItemResult {
    float score = 0;
    int passed = 0;  // 1 when the score is the item's full mark
    QString lession; // label of the record's row, as last loaded
    int isok = 0;    // right answers
    int iserr = 0;   // wrong answers and time-outs
    int timer = 0;
};

extern TLessonState LessonState[LessonCount];
extern TItemResult ItemResult[ItemRecordCount]; // record k holds item k + 1

extern int CurLesson;     // 0-19, -1 while none is chosen
extern int ClickedLesson; // lesson button last clicked, -1 at start
extern int PracticePage;  // 1 while the eye-training practice page has been opened
extern int ChartLesson;   // lesson the charts show
extern int CurEdition;    // courseware edition 0-2, -1 while none is known

extern const QString ProgramVersion; // "2.01"
extern QString ServerBase;           // update server address ending in "/", empty: no updates
extern QString ConnStr;              // path of area.ck once it is known to exist, else empty

// Full mark of an item (1-23, or -1 for the exercise window's current item);
// its points per right answer go into `points`. Other items give 0 and leave
// `points` as it was.
int GetScoreRule(QString &points, int item);
// The exercise window tells which item it is running (for GetScoreRule(-1)).
extern std::function<int()> CurrentExerciseItem;

// Name of an item on the course panel ("横向之字" ... "自主阅读"); empty for 19.
QString ItemName(int item);
// Number of questions in one run of an item.
int ItemQuestionCount(int item);

// Clears the current lesson's results in memory and closes the two later steps.
void ResetLessonResults();
// Totals of LessonState[lesson] from the item records.
void RecomputeLessonTotals(int lesson);
// After an item result of the current lesson: totals, then the step buttons;
// the lesson passes when every step has reached the pass mark. Never clears a pass.
void ApplyUnlockAfterResult();
// When a lesson has just been loaded: step buttons from its stored results.
void ApplyUnlockOnSelection(int lesson);
// Lesson order: shown as open, and refused on entry.
bool LessonShownOpen(int lesson);
bool LessonRefused(int lesson);
