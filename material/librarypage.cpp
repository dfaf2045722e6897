// The library page of the main window: category tree, article editor, opening in the viewer.
#include "material/librarypage.h"

#include "material/filedialog.h"
#include "material/importdialog.h"
#include "material/library.h"
#include "material/packages.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/viewer.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// This is the root node's text. Its node is refused by rename and by creating articles.
const QString kRootName = QStringLiteral("全部书籍");
// A category whose name contains this text can be neither renamed nor deleted.
const QString kProtected = QStringLiteral("000字以下文章");
// This is kept on every node so nodeChanged can tell a check change from other itemChanged causes
// such as a text change.
constexpr int kSeenCheck = Qt::UserRole + 1; // check state as last handled

void say(const QString &text) { platform::hint(text, platform::Icon::Information); }

bool confirm(const QString &text)
{
    return platform::messageBox(text, QString::fromUtf16(platform::kHintCaption), platform::Buttons::YesNo,
                                platform::Icon::Information) == platform::Answer::Yes;
}

// Runs a handler's body; a database error ends it with a box of its text.
template <typename F> void guarded(F &&f)
{
    try {
        f();
    } catch (const platform::DbError &e) {
        platform::showError(e.text());
    }
}

// Only direct children are searched, and the first match is returned. except lets a rename compare
// a node with its siblings without matching itself.
QTreeWidgetItem *childNamed(QTreeWidgetItem *parent, const QString &name, const QTreeWidgetItem *except = nullptr)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i) != except && parent->child(i)->text(0) == name)
            return parent->child(i);
    return nullptr;
}

// In-place edits of the tree end in the page's handler, which decides the text.
class RenameDelegate : public QStyledItemDelegate {
public:
    RenameDelegate(LibraryPage *page, QTreeWidget *tree) : QStyledItemDelegate(tree), m_page(page), m_tree(tree) {}
    // Nothing is written to the model here. TreeView1Edited sets the node text itself when it
    // accepts, so a refused rename leaves the node as it was.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        QTreeWidgetItem *node = m_tree->itemFromIndex(index);
        if (!edit || !node)
            return;
        QString text = edit->text();
        m_page->TreeView1Edited(node, text);
    }
    // A check box toggled from the keyboard changes only its own node.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The flag is raised only around the base call. itemChanged, emitted synchronously inside
        // it, sees true for key presses and false for mouse clicks.
        const bool key = event->type() == QEvent::KeyPress;
        m_page->setKeyboardToggle(key);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        m_page->setKeyboardToggle(false);
        return handled;
    }

private:
    LibraryPage *m_page;
    QTreeWidget *m_tree;
};

// strong gives a bold red label, which the editor uses for its value labels (category and count).
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &r, bool strong = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    QFont f = platform::mapFont(QStringLiteral("微软雅黑"), 14);
    f.setBold(strong);
    l->setFont(f);
    l->setStyleSheet(strong ? QStringLiteral("color: #d01f1f;") : QStringLiteral("color: #1d4f73;"));
    return l;
}

} // namespace

LibraryPage::LibraryPage(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("LibraryPage"));
    setGeometry(0, 0, 864, 405); // the page control's pages
    const QFont font = platform::mapFont(QStringLiteral("微软雅黑"), 13);

    // Left column: the tool bar above the tree.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("LibraryTreeWell"));
    left->setGeometry(10, 8, 276, 389);
    left->setAttribute(Qt::WA_StyledBackground);
    left->setStyleSheet(QStringLiteral("#LibraryTreeWell { background: rgba(255,255,255,225); border: 1px solid #a9c9e6;"
                                       " border-radius: 8px; }"));
    ToolBar3 = new QWidget(left);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setGeometry(8, 4, 260, 60);
    // Created once and shared by every page.
    static const platform::ImageList icons(QStringLiteral("lessons"));
    auto tool = [&](const char *name, const char *caption, int icon, int x) {
        auto *b = new QToolButton(ToolBar3);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        b->setIcon(QIcon(icons.picture(icon)));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFont(font);
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(x, 2, 64, 56);
        b->setStyleSheet(QStringLiteral("QToolButton { color: #138c8c; border: 1px solid transparent; border-radius: 6px; }"
                                        "QToolButton:hover { background: #e3f1fb; border-color: #a9c9e6; }"
                                        "QToolButton:pressed { background: #cfe5f6; }"));
        return b;
    };
    // The buttons are 65 px apart. The two hidden ones at 260 and 325 would lie past the
    // 260-px-wide tool bar.
    ToolButton10 = tool("ToolButton10", "新建项目", 2, 0);
    ToolButton11 = tool("ToolButton11", "修改名字", 1, 65);
    ToolButton12 = tool("ToolButton12", "删除项目", 0, 130);
    ToolButton21 = tool("ToolButton21", "新建文章", 7, 195);
    // The package buttons are there but not shown.
    ToolButton15 = tool("ToolButton15", "导入文章", 6, 260);
    ToolButton13 = tool("ToolButton13", "导出文章", 3, 325);
    ToolButton15->hide();
    ToolButton13->hide();
    connect(ToolButton10, &QToolButton::clicked, this, &LibraryPage::ToolButton10Click);
    connect(ToolButton11, &QToolButton::clicked, this, &LibraryPage::ToolButton11Click);
    connect(ToolButton12, &QToolButton::clicked, this, &LibraryPage::ToolButton12Click);
    connect(ToolButton21, &QToolButton::clicked, this, &LibraryPage::ToolButton21Click);
    connect(ToolButton15, &QToolButton::clicked, this, &LibraryPage::ToolButton15Click);
    connect(ToolButton13, &QToolButton::clicked, this, &LibraryPage::ToolButton13Click);

    auto *line = new QWidget(left);
    line->setGeometry(8, 66, 260, 1);
    line->setStyleSheet(QStringLiteral("background: #a9c9e6;"));

    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(4, 70, 268, 315);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIndentation(30);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setIconSize(QSize(21, 21));
    TreeView1->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));
    // Editing happens only through ToolButton11Click, which makes one node editable for a single
    // edit.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setMouseTracking(true);
    TreeView1->setFrameShape(QFrame::NoFrame);
    TreeView1->setItemDelegate(new RenameDelegate(this, TreeView1));
    // Colours by palette: a style sheet would replace the style's check boxes.
    QPalette treeColours = TreeView1->palette();
    treeColours.setColor(QPalette::Base, Qt::transparent);
    treeColours.setColor(QPalette::Text, QColor(0x1d, 0x3b, 0x57));
    treeColours.setColor(QPalette::Highlight, QColor(0x1f, 0x5f, 0xa8));
    treeColours.setColor(QPalette::HighlightedText, Qt::white);
    TreeView1->setPalette(treeColours);
    TreeView1->setUniformRowHeights(true);
    TreeView1->setAutoFillBackground(false);
    TreeView1->viewport()->setAutoFillBackground(false);
    // A mouse release on the viewport loads the clicked article into the editor (see eventFilter).
    TreeView1->viewport()->installEventFilter(this);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(TreeView1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("新建项目"), this, &LibraryPage::ToolButton10Click);
    N2 = PopupMenu1->addAction(QStringLiteral("修改名称"), this, &LibraryPage::ToolButton11Click);
    N4 = PopupMenu1->addAction(QStringLiteral("删除项目"), this, &LibraryPage::ToolButton12Click);
    N1->setObjectName(QStringLiteral("N1"));
    N2->setObjectName(QStringLiteral("N2"));
    N4->setObjectName(QStringLiteral("N4"));
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(p)); });
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) { nodeChanged(node); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { currentChanged(current); });
    // An edit ended (accepted or cancelled): the tree is read-only again.
    connect(TreeView1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // Every node loses its editable flag, whether the edit was accepted or cancelled.
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
            (*it)->setFlags((*it)->flags() & ~Qt::ItemIsEditable);
    });

    // Right: the article editor.
    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setGeometry(296, 8, 558, 389);
    Panel6->setAttribute(Qt::WA_StyledBackground);
    Panel6->setStyleSheet(QStringLiteral("#Panel6 { background: rgba(255,255,255,225); border: 1px solid #a9c9e6;"
                                         " border-radius: 8px; }"));
    Label1 = label(Panel6, "Label1", QStringLiteral("标题:"), QRect(14, 14, 44, 30));
    Edit1 = new QLineEdit(Panel6);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(60, 14, 370, 30);
    Edit1->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #a9c9e6; border-radius: 4px; padding: 0 6px;"
                                        " background: white; } QLineEdit:focus { border-color: #1f5fa8; }"));
    SpeedButton4 = new platform::PictureButton(Panel6);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setGeometry(446, 13, 96, 32);
    SpeedButton4->setPictures(platform::picture(QStringLiteral("edit_save.png")));
    SpeedButton4->setCursor(Qt::PointingHandCursor);
    SpeedButton4->setToolTip(QStringLiteral("保存"));
    Label6 = label(Panel6, "Label6", QStringLiteral("所属类别:"), QRect(14, 52, 72, 26));
    Label4 = label(Panel6, "Label4", QString(), QRect(88, 52, 290, 26), true);
    Label5 = label(Panel6, "Label5", QStringLiteral("字数:"), QRect(392, 52, 44, 26));
    Label2 = label(Panel6, "Label2", QString(), QRect(438, 52, 104, 26), true);
    Memo1 = new QPlainTextEdit(Panel6);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(14, 84, 530, 250);
    Memo1->setFont(platform::mapFont(QStringLiteral("宋体"), 15));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #a9c9e6; border-radius: 4px; background: white;"
                                        " color: #222; } QPlainTextEdit:focus { border-color: #1f5fa8; }"));
    connect(Memo1, &QPlainTextEdit::textChanged, this, &LibraryPage::Memo1Change);
    SpeedButton5 = new platform::PictureButton(Panel6);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setGeometry(290, 344, 120, 32);
    SpeedButton5->setPictures(platform::picture(QStringLiteral("edit_read.png")));
    SpeedButton5->setCursor(Qt::PointingHandCursor);
    SpeedButton6 = new platform::PictureButton(Panel6);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setGeometry(424, 344, 120, 32);
    SpeedButton6->setPictures(platform::picture(QStringLiteral("edit_follow.png")));
    SpeedButton6->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton4, &QAbstractButton::clicked, this, &LibraryPage::SpeedButton4Click);
    connect(SpeedButton5, &QAbstractButton::clicked, this, &LibraryPage::SpeedButton5Click);
    connect(SpeedButton6, &QAbstractButton::clicked, this, &LibraryPage::SpeedButton6Click);
}

// The count of ancestors: the root is 0, a category 1 and an article 2.
int LibraryPage::level(const QTreeWidgetItem *node)
{
    int l = 0;
    for (; node && node->parent(); node = node->parent())
        ++l;
    return l;
}

QTreeWidgetItem *LibraryPage::selectedNode() const
{
    const QList<QTreeWidgetItem *> s = TreeView1->selectedItems();
    return s.isEmpty() ? nullptr : s.constFirst();
}

// The editor uses LF. The text is stored and counted with CRLF: "ab\ncd" becomes "ab\r\ncd", 7
// characters.
QString LibraryPage::memoText() const
{
    QString t = Memo1->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

// Every node can be checked and starts unchecked, with kSeenCheck matching, so its first real
// toggle is seen as a change.
QTreeWidgetItem *LibraryPage::addNode(QTreeWidgetItem *parent, const QString &text, int image)
{
    static const platform::ImageList pictures(QStringLiteral("tree"));
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, QIcon(pictures.picture(image)));
    node->setFlags((node->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    node->setCheckState(0, Qt::Unchecked);
    node->setData(0, kSeenCheck, int(Qt::Unchecked));
    if (parent)
        parent->addChild(node);
    else
        TreeView1->addTopLevelItem(node);
    return node;
}

void LibraryPage::openPage()
{
    // The library is read before the tree is cleared, so a failed read leaves the tree as it was.
    guarded([this] { LoadLibraryTree(); });
    if (QTreeWidgetItem *root = TreeView1->topLevelItem(0))
        root->setExpanded(true);
}

void LibraryPage::LoadLibraryTree()
{
    const QList<material::LibraryCategory> library = material::readLibrary();
    // itemChanged from building the nodes is not delivered while the tree is rebuilt.
    const QSignalBlocker block(TreeView1);
    TreeView1->clear();
    QTreeWidgetItem *root = addNode(nullptr, kRootName, 0);
    for (const material::LibraryCategory &c : library) {
        QTreeWidgetItem *category = addNode(root, c.name, 3);
        for (const QString &title : c.titles)
            addNode(category, title, 2);
    }
}

// ------------------------------------------------------------ tree changes

void LibraryPage::ToolButton10Click()
{
    // The root gets a new category and a category gets a new article. An article node is refused.
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return say(QStringLiteral("添加新建类别时,请先选择它所属的类别!"));
    const int l = level(node);
    if (l >= 2)
        return say(QStringLiteral("不能在该项下面建立新项目!"));
    const QString name = l == 0 ? QStringLiteral("新类别") : QStringLiteral("新文章");
    // Only the tree is checked. Each placeholder must be renamed before another one can be added
    // under the same node.
    if (childNamed(node, name))
        return say(QStringLiteral("已存在同名项目,请修改名称后添加!"));
    guarded([&] {
        if (l == 0)
            material::saveCategory(name, name);
        else
            material::saveArticleNode(node->text(0), name, name);
        // Added only after the database write succeeded. A throw skips this.
        addNode(node, name, 2);
        node->setExpanded(true);
        TreeView1->expandRecursively(TreeView1->indexFromItem(node));
    });
}

void LibraryPage::ToolButton11Click()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return say(QStringLiteral("修改名称时,请先选中它!"));
    if (!node->parent())
        return say(QStringLiteral("不能修改<全部书籍>此项目!"));
    if (level(node) == 1 && node->text(0).contains(kProtected))
        return say(QStringLiteral("<推荐文章>不能修改名称，请重新选择!"));
    if (level(node) >= 2)
        return say(QStringLiteral("修改文章名称,请选中它,在右边的编辑框中修改并保存。"));
    // The edit flag is set for this edit only. The closeEditor handler clears it again.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    TreeView1->editItem(node, 0);
}

// text is in and out: on refusal it is set back to the current name.
void LibraryPage::TreeView1Edited(QTreeWidgetItem *node, QString &text)
{
    if (!node->parent()) {
        say(QStringLiteral("不能修改<全部书籍>项目,请检查后进行修改!"));
        text = node->text(0);
        return;
    }
    const QString old = node->text(0);
    // Siblings are checked but the node itself is not, so keeping the same name passes and is
    // saved again.
    if (childNamed(node->parent(), text, node)) {
        say(QStringLiteral("已存在同名项目,请检查后进行修改!"));
        text = old;
        return;
    }
    const QString name = text;
    // A category is renamed together with its articles' list_name. An article is found by its
    // parent's name and its old title. On DbError the node keeps its old text.
    guarded([&] {
        if (level(node) == 1)
            material::saveCategory(old, name);
        else
            material::saveArticleNode(node->parent()->text(0), old, name);
        const QSignalBlocker block(TreeView1);
        node->setText(0, name);
    });
    node->setFlags(node->flags() & ~Qt::ItemIsEditable);
    text = node->text(0);
}

// The root (level 0) falls through both branches and nothing happens.
void LibraryPage::ToolButton12Click()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return say(QStringLiteral("请先选择需要删除的项,请检查后重试!"));
    const int l = level(node);
    if (l == 1) {
        if (node->childCount() > 0)
            return say(QStringLiteral("此项下还有子项,请删除子项后再进行操作!"));
        if (node->text(0).contains(kProtected))
            return say(QStringLiteral("<推荐文章>不能删除，请重新选择!"));
        if (!confirm(QStringLiteral("删除后就不能恢复,你确认删除吗?")))
            return;
        const QString name = node->text(0);
        guarded([&] {
            material::removeCategory(name);
            // The node is deleted only after the database delete succeeded. Deleting the item
            // removes it from the tree.
            delete node;
        });
    } else if (l >= 2) {
        if (!confirm(QStringLiteral("删除后就不能恢复,你确定需要删除吗?")))
            return;
        guarded([&] {
            // This removes every article of that title in the category, and only the clicked node.
            material::DeleteArticle(node->parent()->text(0), node->text(0));
            delete node;
        });
    }
}

// ------------------------------------------------------------ check boxes

bool LibraryPage::IsNodeChecked(QTreeWidgetItem *node) { return node->checkState(0) != Qt::Unchecked; }

void LibraryPage::SetNodeChecked(QTreeWidgetItem *node, bool checked)
{
    // Only the outermost call clears the flag, so the itemChanged signals from setCheckState
    // during the whole recursion are ignored by nodeChanged.
    const bool outer = !m_cascading;
    m_cascading = true;
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    node->setCheckState(0, state);
    node->setData(0, kSeenCheck, int(state));
    for (int i = 0; i < node->childCount(); ++i)
        SetNodeChecked(node->child(i), checked);
    if (outer)
        m_cascading = false;
}

// A check box the learner clicked carries its state to everything below it;
// one toggled from the keyboard changes only its own node.
void LibraryPage::nodeChanged(QTreeWidgetItem *node)
{
    if (m_cascading)
        return;
    // The state equals the last one handled, so this itemChanged came from something else, such as
    // a text change.
    if (node->checkState(0) == Qt::CheckState(node->data(0, kSeenCheck).toInt()))
        return;
    if (m_keyboardToggle) {
        // The blocker is needed because setData emits itemChanged again.
        const QSignalBlocker block(TreeView1);
        node->setData(0, kSeenCheck, int(node->checkState(0)));
        return;
    }
    // A mouse toggle spreads to the subtree. Checking a category checks all of its articles.
    SetNodeChecked(node, IsNodeChecked(node));
}

// Selecting a node expands it and collapses the branch open before.
void LibraryPage::currentChanged(QTreeWidgetItem *current)
{
    if (!current)
        return;
    QTreeWidgetItem *root = TreeView1->topLevelItem(0);
    if (root) {
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem *c = root->child(i);
            // The current node's parent stays open, so selecting an article keeps its category
            // expanded.
            if (c != current && c != current->parent())
                c->setExpanded(false);
        }
    }
    current->setExpanded(true);
}

bool LibraryPage::eventFilter(QObject *o, QEvent *e)
{
    // Release comes after the press has moved the selection, so TreeView1Click sees the new node.
    // The event still goes on to the tree.
    if (o == TreeView1->viewport() && e->type() == QEvent::MouseButtonRelease)
        TreeView1Click();
    return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------ editor

void LibraryPage::TreeView1Click()
{
    QTreeWidgetItem *node = selectedNode();
    // Only article nodes load the editor. Any other selection, or none, empties it.
    if (node && level(node) == 2) {
        guarded([&] {
            const QString category = node->parent()->text(0);
            QString stored;
            bool found = false;
            QString text = material::LoadArticle(category, node->text(0), &stored, &found);
            if (!found)
                stored = node->text(0); // the row is gone: a save will find nothing
            // CRLF and lone CR both become LF for the editor, and memoText turns them back into
            // CRLF.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(u'\r', u'\n');
            Memo1->setPlainText(text);
            Memo1Change();
            Label4->setText(category);
            Edit1->setText(stored);
            // This keeps the stored title. SaveArticleText looks the row up by it, and a changed
            // title is compared against it.
            Edit1Hint = stored;
        });
        return;
    }
    // Emptying a text area that held text counts it again ("0"); an empty one is
    // left alone, so the count stays empty.
    Label2->clear();
    Edit1->clear();
    if (!Memo1->toPlainText().isEmpty())
        Memo1->clear();
    Label4->clear();
}

// The count uses the CRLF form, so each line break counts as two.
void LibraryPage::Memo1Change() { Label2->setText(QString::number(memoText().size())); }

void LibraryPage::SpeedButton4Click()
{
    if (Memo1->toPlainText().isEmpty())
        return say(QStringLiteral("文章内存不能为空，请检查后保存！"));
    if (Edit1->text().isEmpty())
        return say(QStringLiteral("标题不能为空，请检查后保存！"));
    guarded([&] {
        const QString category = Label4->text();
        const QString title = Edit1->text();
        // Two articles of one title could no longer be told apart.
        if (!category.isEmpty() && title != Edit1Hint && material::articleExists(category, title)) {
            say(QStringLiteral("已存在同名项目,请检查后进行修改!"));
            return;
        }
        // An empty category means no article was loaded. False means no row had the stored title.
        if (category.isEmpty() || !material::SaveArticleText(category, Edit1Hint, title, memoText())) {
            say(QStringLiteral("请先在左边选择要保存的文章！"));
            return;
        }
        // The article's own node follows the new title.
        QTreeWidgetItem *node = nullptr;
        // The tree node is found by its old title, with the first match under the first category
        // of that name.
        if (QTreeWidgetItem *root = TreeView1->topLevelItem(0))
            if (QTreeWidgetItem *c = childNamed(root, category))
                node = childNamed(c, Edit1Hint);
        const QString old = Edit1Hint;
        // The next save looks the row up by the new title.
        Edit1Hint = title;
        say(QStringLiteral("文章保存成功！"));
        if (node && old != title) {
            const QSignalBlocker block(TreeView1);
            node->setText(0, title);
        }
    });
}

void LibraryPage::ToolButton21Click()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return say(QStringLiteral("请先选择需要导入的类别,再进行导入!"));
    if (level(node) != 1)
        return say(QStringLiteral("只能选择需要的类别,再进行导入!"));
    // If the placeholder already exists, this shows a hint, adds nothing, and the existing
    // placeholder is selected below.
    ToolButton10Click();
    node->setExpanded(true);
    // The iterator starts at the category and walks on in tree order. Its own children come first,
    // so the first match there wins.
    for (QTreeWidgetItemIterator it(node); *it; ++it) {
        if ((*it)->text(0) == QStringLiteral("新文章")) {
            TreeView1->setCurrentItem(*it);
            break;
        }
    }
    TreeView1Click();
}

// Media is stopped even when there is no viewer. The viewer gets the text before the empty check,
// so an empty editor still overwrites its ArticleText.
void LibraryPage::openInViewer(bool follow)
{
    StopMedia();
    if (!Form6)
        return;
    Form6->ArticleText = memoText();
    if (Memo1->toPlainText().isEmpty())
        return say(QStringLiteral("请先选择需要阅读的文章！"));
    platform::fillWorkArea(Form6);
    Form6->show();
    Form6->Panel1->setGeometry(Form6->rect());
    Form6->Panel9->setGeometry(Form6->rect());
    // Follow mode shows Panel9 and reading shows Panel1. Both are first sized to the whole viewer.
    Form6->Panel1->setVisible(!follow);
    Form6->Panel9->setVisible(follow);
    if (!follow)
        Form6->Button1Tag = 0;
    Form6->StopFlag = false;
    if (follow)
        Form6->OpenFollow();
    else
        Form6->OpenArticle(Form6->ArticleText);
}

void LibraryPage::SpeedButton5Click() { openInViewer(false); }
void LibraryPage::SpeedButton6Click() { openInViewer(true); }

// ------------------------------------------------------------ packages

namespace {
// The package import behind its progress dialog; the page may go away meanwhile.
QCoro::Task<> importPackage(QPointer<LibraryPage> page, QString path)
{
    // The job is owned by the frame. Resetting it drops the job before its end, so nothing stays
    // stored.
    auto job = std::make_unique<material::PackageImportJob>(path);
    QWidget *window = page->window();
    const QString text = QStringLiteral("正在导入文章……");
    bool finished = false;
    try {
        finished = co_await material::runWithProgress(*job, window, &text);
    } catch (const platform::DbError &e) {
        job.reset(); // nothing stays stored
        platform::showError(e.text());
        co_return;
    }
    // A cancelled run or a closed page ends silently. Only a finished run reports the job's
    // message.
    if (finished && page)
        say(job->message());
}
} // namespace

void LibraryPage::ToolButton15Click()
{
    // The guard is shared with the lesson-text import, so only one import runs at a time.
    if (material::importRunning())
        return;
    const QString path = material::OpenTextFileDialog1(this, QStringLiteral("*.epp"), material::FileDialogMode::Open);
    if (path.isEmpty())
        return;
    importPackage(this, path);
}

void LibraryPage::ToolButton13Click()
{
    const QString path =
        material::OpenTextFileDialog1(this, QStringLiteral("导出文章.epp"), material::FileDialogMode::Save);
    if (path.isEmpty())
        return;
    // Only checked article nodes are collected, as (category, title) pairs. A category's own check
    // box is not read.
    QList<std::pair<QString, QString>> checked;
    if (QTreeWidgetItem *root = TreeView1->topLevelItem(0)) {
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem *category = root->child(i);
            for (int j = 0; j < category->childCount(); ++j)
                if (IsNodeChecked(category->child(j)))
                    checked.append({category->text(0), category->child(j)->text(0)});
        }
    }
    guarded([&] {
        QString fileError;
        // A non-empty fileError means a file problem. Otherwise the failure is reported as a
        // general one.
        if (material::ExportCheckedArticles(path, checked, &fileError))
            say(QStringLiteral("导出文章成功!"));
        else if (!fileError.isEmpty())
            platform::showError(fileError);
        else
            say(QStringLiteral("导出文章失败!请检查导出文件数量,保存路径！"));
    });
}
