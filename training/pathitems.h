// Items 1-5 of the exercise window: a picture jumping along a path, then the count.
#pragma once
// Items 1-5: a picture jumps along a path over the window; the learner counts
// how often the target picture appeared and picks the number.
#include "training/exerciseitem.h"

#include <QCoro/QCoroTask>
#include <QPoint>
#include <QVector>
#include <array>

class QRadioButton;

enum class PathKind { HorizontalZigzag = 1, VerticalZigzag, FigureEight, DiagonalPath, RandomJump };

// What a path is computed from: the window's width and height, the moving
// picture's width and height, and the bottom bar's height.
struct PathArea {
    int W = 0, H = 0;
    int w = 105, h = 105;
    int b = 41;
};

// Number of points of a path: 40, or 36 for the diagonal path.
int PathLength(PathKind kind);
// The points of a path (top-left corners of the picture, window client pixels).
// The random path draws from the program's random generator; on a window too
// small for its usual margins it keeps the picture inside the space there is.
QVector<QPoint> MakePath(PathKind kind, const PathArea &area);
// The four numbers offered for a true count: the count in one random slot and
// three different numbers of at least 1 in the others.
std::array<int, 4> CountChoices(int targetCount);

class PathItem : public ExerciseItem {
public:
    PathItem(TForm3 *form, PathKind kind);
    void Setup() override;
    QPoint TimeoutMarkPoint() const override;
    void Step() override;
    void AnswerClick(QObject *sender) override;

    // Shows the target for 3 s; false when the question was ended meanwhile.
    QCoro::Task<bool> ShowTargetPicture();
    void MoveStep();
    void AskCount();
    PathKind kind() const { return m_kind; }

private:
    QCoro::Task<> setupQuestion();
    void keepChosen();
    PathKind m_kind;
    // The number the learner answered the open question with.
    QRadioButton *m_chosen = nullptr;
};
