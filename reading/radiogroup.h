// A group of answer options, one radio button each.
#pragma once
// A group of answer options, one radio button per item, spread evenly over the
// group's height. Choosing an option emits clicked(index). Items are plain text.
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    void setItems(const QStringList &items);
    const QStringList &items() const { return m_items; }
    int itemIndex() const { return m_index; }
    // Selects an item without emitting clicked (-1: nothing chosen).
    void setItemIndex(int index);
    QRadioButton *button(int index) const;
    // The learner's choice, as a click on option `index` (tests use it too).
    void choose(int index);

signals:
    void clicked(int index);

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void place();
    QStringList m_items;
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
    int m_index = -1;
};
