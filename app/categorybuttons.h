// The lesson list of the main window (CategoryButtons).
#pragma once
// The lesson list: one category of buttons with a picture each; clicking a
// button reports its index, and the selected button is highlighted.
#include <QListWidget>

class CategoryButtons : public QListWidget {
    Q_OBJECT
public:
    explicit CategoryButtons(QWidget *parent = nullptr);
    void addButton(const QString &caption);
    void setImageIndex(int button, int image, const QPixmap &picture);
    int imageIndex(int button) const;
    QString caption(int button) const;
    int selectedIndex() const { return currentRow(); }
    void selectButton(int button);
    // No button selected.
    void clearSelectedButton();
    // Clicks a button as the learner would (also for tests).
    void clickButton(int button);

signals:
    void buttonClicked(int index);
    void selectedItemChange(int index);
    void mouseEntered();

protected:
    void enterEvent(QEnterEvent *e) override;
};
