// What the flash cards and the phrase pick share: the card, four choices and their answer.
#pragma once
// What the flash cards (items 7-10) and the phrase pick (item 15) share: the
// card StaticText1 and the four choices StaticText2..5 on Panel5, their hover
// colours and the one answer handler of the four choices.
#include "training/exerciseitem.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

// A line of text on a plain background, as the card and the choices are: one
// font, text centred, no automatic size. The text is drawn as plain text.
class CardText : public QWidget {
    Q_OBJECT
public:
    explicit CardText(QWidget *parent = nullptr);
    void setCaption(const QString &text);
    QString caption() const { return m_caption; }
    void setBackground(const QColor &c);
    QColor background() const { return m_background; }

signals:
    void clicked(CardText *self);
    void mouseEntered(CardText *self);
    void mouseLeft(CardText *self);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QString m_caption;
    QColor m_background;
    bool m_pressed = false;
};

class CardItem : public ExerciseItem {
public:
    explicit CardItem(TForm3 *form);

    // The card and the choices of a window, made once on its Panel5:
    // n = 1 the card, 2-5 the four choices.
    static CardText *StaticText(TForm3 *form, int n);
    static constexpr int kCardHeight = 79;
    // Designed tops of the four choices within Panel5.
    static constexpr std::array<int, 4> kChoiceTops{15, 100, 186, 271};

    // The answer of the four choices (sender: the clicked choice).
    void StaticText2Click(QObject *sender);
    static void StaticText2MouseEnter(CardText *choice);
    static void StaticText2MouseLeave(CardText *choice);

    void AnswerClick(QObject *sender) override { StaticText2Click(sender); }

protected:
    // Panel5 enabled, shown and filling the client area; the card placed,
    // empty and shown; the choices hidden.
    void PlaceCard();
    // Panel5 fills what the visible top bar and the bottom bar leave free.
    void AlignPanel5();
    // Choice i (0-3) across Panel5 with its caption.
    void PlaceChoice(int i, const QString &caption);
    // Shows the four choices and opens the answer time.
    void AskChoice();
    // Whether the clicked choice is the right answer.
    virtual bool IsRight(const CardText *choice) const = 0;

    CardText *card() const { return StaticText(Form, 1); }
    CardText *choice(int i) const { return StaticText(Form, i + 2); }
};
