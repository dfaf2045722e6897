// The library page of the main window: category tree, article editor, opening in the viewer.
#pragma once
// The library page of the main window: the category tree with its tool bar and
// popup menu on the left, the article editor on the right, and the two buttons
// that open the edited text in the free-reading viewer. Every tree change is
// stored at once; rows are found by category name and article title.
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform {
class PictureButton;
}

class LibraryPage : public QWidget {
    Q_OBJECT
public:
    // Builds the page's controls over `page` (the main window's library tab).
    explicit LibraryPage(QWidget *page);

    // Tree and its tool bar
    QWidget *ToolBar3 = nullptr;
    QToolButton *ToolButton10 = nullptr, *ToolButton11 = nullptr, *ToolButton12 = nullptr, *ToolButton21 = nullptr,
                *ToolButton15 = nullptr, *ToolButton13 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr, *N4 = nullptr;

    // Editor
    QWidget *Panel6 = nullptr;
    QLabel *Label1 = nullptr, *Label6 = nullptr, *Label5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QString Edit1Hint; // the title the editor's article was loaded or last saved under
    QLabel *Label4 = nullptr; // category of the loaded article
    QLabel *Label2 = nullptr; // character count
    QPlainTextEdit *Memo1 = nullptr;
    platform::PictureButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;

    // The page has been made the active page: rebuild the tree, root expanded.
    void openPage();
    void LoadLibraryTree();

    void ToolButton10Click(); // new category or article
    void ToolButton11Click(); // rename a category in place
    void ToolButton12Click(); // delete a category or article
    void ToolButton21Click(); // new article, opened in the editor
    void ToolButton15Click(); // package import
    void ToolButton13Click(); // package export
    // End of an in-place edit: `text` is what the node will read afterwards.
    void TreeView1Edited(QTreeWidgetItem *node, QString &text);
    void TreeView1Click();
    void Memo1Change();
    void SpeedButton4Click(); // save
    void SpeedButton5Click(); // read in the viewer's page panel
    void SpeedButton6Click(); // follow reading in the viewer's follow panel

    void SetNodeChecked(QTreeWidgetItem *node, bool checked);
    static bool IsNodeChecked(QTreeWidgetItem *node);
    // Set while the tree handles a key press on a check box.
    void setKeyboardToggle(bool on) { m_keyboardToggle = on; }
    static int level(const QTreeWidgetItem *node);
    QTreeWidgetItem *selectedNode() const;
    // The editor's text with CR LF between lines, as it is stored.
    QString memoText() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &text, int image);
    void nodeChanged(QTreeWidgetItem *node);
    void currentChanged(QTreeWidgetItem *current);
    void openInViewer(bool follow);
    bool m_cascading = false;
    bool m_keyboardToggle = false;
};
