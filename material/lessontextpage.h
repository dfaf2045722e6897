// The lesson-text page: the texts and questions of a lesson, deleting, clearing, importing.
#pragma once
// The lesson-text page: the course texts of one lesson, the questions of the
// text last clicked, deleting a text, clearing a lesson, and the course-text
// import with its log.
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class LessonTextPage : public QWidget {
    Q_OBJECT
public:
    explicit LessonTextPage(QWidget *page);

    QTableWidget *DBGrid1 = nullptr; // texts of the lesson
    QTableWidget *DBGrid2 = nullptr; // questions of the text last clicked
    QMenu *PopupMenu2 = nullptr;
    QAction *N7 = nullptr;
    QPushButton *Button19 = nullptr; // 刷新
    QPushButton *Button20 = nullptr; // 清空
    QLabel *lbl4 = nullptr;
    QComboBox *cbb1 = nullptr;
    QPushButton *Button18 = nullptr; // 导入
    QPlainTextEdit *Memo2 = nullptr;

    void Button19Click();
    void DBGrid1CellClick();
    void N7Click();
    void Button20Click();
    void Button18Click();

private:
    int lessonNo() const;
    int currentTextId() const; // -1 when the text list has no current row
    void questionEdited(int row, int column);
    bool m_filling = false;
};
