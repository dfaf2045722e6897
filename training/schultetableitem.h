// Item 11 of the exercise window: the Schulte table.
#pragma once
// Item 11: the numbers 1 to N stand shuffled in a grid of N cells; the learner
// clicks them in ascending order against a countdown of N seconds. Two tables
// a run; a table is judged as a whole at its N-th click.
#include "training/exerciseitem.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class QLabel;

// Grid of a table size: columns and rows, and the seconds added to a base of
// 12 for its countdown. Sizes other than 12, 16, 25, 30, 36, 49, 64 have none.
struct SchulteGrid {
    int columns = 0;
    int rows = 0;
    int extra = 0;
};
bool SchulteGridOf(int size, SchulteGrid &grid);

// The seconds added to 12 for the countdown of the last table set up.
extern int SchulteExtra;

// The numbers 1 to n in decimal, written one after another.
QString SchulteOrderText(int n);
// The numbers 1 to n shuffled by n + 10 random swaps.
QVector<int> ShuffledNumbers(int n);
// Whether the clicks of a table (its numbers in click order) took the cells in
// ascending order 1 to n.
bool SchulteClicksInOrder(const QVector<int> &clicked, int n);

class SchulteTableItem : public ExerciseItem {
public:
    explicit SchulteTableItem(TForm3 *form);
    ~SchulteTableItem() override;
    void Setup() override;
    QPoint TimeoutMarkPoint() const override;

    void SetupSchulteTable();
    void Label6Click(QObject *sender);
    static void Label6MouseEnter(QLabel *cell);
    static void Label6MouseLeave(QLabel *cell);

private:
    // Panel6 fills what the visible top bar and the bottom bar leave free.
    void alignPanel6();
    class CellEvents;
    std::unique_ptr<CellEvents> m_events;
    int m_size = 0; // cells of the table now set up
};
