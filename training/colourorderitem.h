// Item 17 of the exercise window: colour order.
#pragma once
// Item 17: five colour cards appear one after another in the middle, a second
// each; then they stand in a row in random order and the learner has 5
// seconds to click them in the order in which they appeared.
#include "training/exerciseitem.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <array>

class ColourPanel;

class ColourOrderItem : public ExerciseItem {
public:
    explicit ColourOrderItem(TForm3 *form);
    void Setup() override; // SetupColourOrder
    QPoint TimeoutMarkPoint() const override;
    void TimedOut() override;

    void Panel21Click(ColourPanel *card);

    std::array<ColourPanel *, 5> Cards{}; // Panel21 .. Panel25, Tag 1-5: shown in that order
    // The numbers of the clicked cards in click order.
    QString OrderText;
    // The row stands: the cards take clicks.
    bool RowShown = false;

private:
    QCoro::Task<> setupQuestion();
};
