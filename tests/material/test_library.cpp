// Tests of the library page.
// The library page: the tree and the tables change together; names are found
// again by name, quotes included; the editor loads, counts and saves; the
// viewer buttons hand the text over.
#include "material/library.h"
#include "material/librarypage.h"
#include "platform/database.h"
#include "reading/viewer.h"
#include "support/testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

using testing::TestEnv;

namespace {

// Runs the query with bound values and returns the first column of each row as text, in the order
// the rows come back; no rows gives an empty list.
QStringList column(const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    QSqlQuery q = platform::exec(sql, values);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The LibraryPage is a child of host, so Qt deletes it with host when a Page goes out of scope;
// the helpers all read TreeView1, whose top-level item 0 is the root.
struct Page {
    QWidget host;
    LibraryPage *page = new LibraryPage(&host);
    QTreeWidget *tree() { return page->TreeView1; }
    QTreeWidgetItem *root() { return tree()->topLevelItem(0); }
    // Linear search of the root's direct children by their column-0 text; the first match wins and
    // an unknown name gives nullptr.
    QTreeWidgetItem *category(const QString &name)
    {
        for (int i = 0; i < root()->childCount(); ++i)
            if (root()->child(i)->text(0) == name)
                return root()->child(i);
        return nullptr;
    }
    // Clears first so at most the given node is selected; a null node leaves nothing selected,
    // which is how the refusal rows test the no-selection case.
    void select(QTreeWidgetItem *node)
    {
        tree()->clearSelection();
        if (node) {
            tree()->setCurrentItem(node);
            node->setSelected(true);
        }
    }
    // Texts of the direct children in tree order, which the assertions compare against insert
    // order.
    QStringList children(QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
};

} // namespace

class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void treeShowsTablesAndEmptyLibraryHasRoot();
    void addRenameDeleteKeepTreeAndTablesInStep();
    void namesWithQuotes();
    void refusals_data();
    void refusals();
    void protectedCategory();
    void checkBoxesCascade();
    void editorLoadsCountsAndSaves();
    void newArticleOpensInEditor();
    void viewerButtons();
};

// An empty database shows a single root with no children. After the inserts, the categories follow
// their insert order. The orphan row (list -1) is neither a root child nor under 散文.
void TestLibrary::treeShowsTablesAndEmptyLibraryHasRoot()
{
    TestEnv env;
    Page p;
    p.page->openPage();
    QCOMPARE(p.tree()->topLevelItemCount(), 1);
    QCOMPARE(p.root()->text(0), QStringLiteral("全部书籍"));
    QCOMPARE(p.root()->childCount(), 0);

    env.sql("insert into list (txt_idx) values ('散文'); insert into list (txt_idx) values ('故事');"
            "insert into list_txt (title, txt, list, list_name) values ('乙', 'b', 1, '散文');"
            "insert into list_txt (title, txt, list, list_name) values ('甲', 'a', 1, '散文');"
            "insert into list_txt (title, txt, list, list_name) values ('孤儿', 'c', -1, '无');");
    // The second openPage rebuilds the tree from the tables, so rows inserted after the first open
    // show up.
    p.page->openPage();
    QCOMPARE(p.children(p.root()), (QStringList{"散文", "故事"}));
    QCOMPARE(p.children(p.category("散文")), (QStringList{"乙", "甲"})); // by id, not by name
    QVERIFY(p.root()->isExpanded());
    QVERIFY(p.tree()->selectedItems().isEmpty());
}

void TestLibrary::addRenameDeleteKeepTreeAndTablesInStep()
{
    TestEnv env;
    Page p;
    p.page->openPage();
    p.select(p.root());
    // With the root selected this button adds the category 新类别, both as a node and as a list row.
    p.page->ToolButton10Click();
    QCOMPARE(p.children(p.root()), QStringList{"新类别"});
    QCOMPARE(column("select txt_idx from list"), QStringList{"新类别"});

    // A second new category is refused until the first has its own name.
    env.boxes.expect("已存在同名项目,请修改名称后添加!");
    p.page->ToolButton10Click();
    QCOMPARE(env.count("list"), 1);

    // Rename in place: the handler receives the edited text.
    QTreeWidgetItem *cat = p.category("新类别");
    p.select(cat);
    // The same button with a category selected adds an article whose list column holds the
    // category id and whose list_name holds its name.
    p.page->ToolButton10Click(); // an article in it
    QCOMPARE(column("select title || '/' || list_name || '/' || list from list_txt"), QStringList{"新文章/新类别/1"});
    p.select(cat);
    QString edited = QStringLiteral("诗歌");
    // The edited text is passed by reference. On success it is left as given, and the new name
    // also reaches list_txt.list_name.
    p.page->TreeView1Edited(cat, edited);
    QCOMPARE(edited, QStringLiteral("诗歌"));
    QCOMPARE(cat->text(0), QStringLiteral("诗歌"));
    QCOMPARE(column("select txt_idx from list"), QStringList{"诗歌"});
    QCOMPARE(column("select list_name from list_txt"), QStringList{"诗歌"});

    // A rename onto a sibling's name goes back to the old name, tree and table.
    p.select(p.root());
    p.page->ToolButton10Click();
    QTreeWidgetItem *second = p.category("新类别");
    env.boxes.expect("已存在同名项目,请检查后进行修改!");
    edited = QStringLiteral("诗歌");
    // On a clash the handler writes the old name back into edited, so the tree keeps 新类别 and the
    // list table is not touched.
    p.page->TreeView1Edited(second, edited);
    QCOMPARE(edited, QStringLiteral("新类别"));
    QCOMPARE(column("select txt_idx from list order by id"), (QStringList{"诗歌", "新类别"}));

    // Deleting: a category with articles is refused; an article goes row first.
    p.select(p.category("诗歌"));
    env.boxes.expect("此项下还有子项,请删除子项后再进行操作!");
    p.page->ToolButton12Click();
    p.select(p.category("诗歌")->child(0));
    env.boxes.expect("你确定需要删除吗", platform::Answer::No);
    // A No answer keeps the row; the following Yes removes the row and then the node, so the
    // category is left with no children.
    p.page->ToolButton12Click();
    QCOMPARE(env.count("list_txt"), 1);
    env.boxes.expect("你确定需要删除吗", platform::Answer::Yes);
    p.page->ToolButton12Click();
    QCOMPARE(env.count("list_txt"), 0);
    QCOMPARE(p.category("诗歌")->childCount(), 0);
    p.select(p.category("诗歌"));
    env.boxes.expect("删除后就不能恢复,你确认删除吗?", platform::Answer::Yes);
    p.page->ToolButton12Click();
    QCOMPARE(p.children(p.root()), QStringList{"新类别"});
    QCOMPARE(column("select txt_idx from list"), QStringList{"新类别"});

    // Root selected: delete does nothing; reopening shows what is stored.
    p.select(p.root());
    // No box is expected here, so allExpectedShown below also proves that deleting with the root
    // selected shows nothing.
    p.page->ToolButton12Click();
    p.page->openPage();
    QCOMPARE(p.children(p.root()), QStringList{"新类别"});
    QVERIFY(env.boxes.allExpectedShown());
}

// A quote in a category name, an article title or a text survives rename, new article, save, a
// lookup by name and delete.
void TestLibrary::namesWithQuotes()
{
    TestEnv env;
    Page p;
    p.page->openPage();
    p.select(p.root());
    p.page->ToolButton10Click();
    QString name = QStringLiteral("It's 'quoted'");
    p.page->TreeView1Edited(p.category("新类别"), name);
    QTreeWidgetItem *cat = p.category(name);
    QVERIFY(cat);
    p.select(cat);
    p.page->ToolButton10Click();
    p.select(cat->child(0));
    // TreeView1Click loads the selected article into Edit1 and Memo1; the save below writes them
    // back under the quoted names.
    p.page->TreeView1Click();
    p.page->Edit1->setText(QStringLiteral("O'Brien"));
    p.page->Memo1->setPlainText(QStringLiteral("text with ' quote"));
    env.boxes.expect("文章保存成功！");
    p.page->SpeedButton4Click();
    QCOMPARE(cat->child(0)->text(0), QStringLiteral("O'Brien"));
    // LoadArticle finds the text by category name and title, so both quoted names must match the
    // stored row.
    QCOMPARE(material::LoadArticle(name, QStringLiteral("O'Brien")), QStringLiteral("text with ' quote"));
    env.boxes.expect("你确定需要删除吗", platform::Answer::Yes);
    p.page->ToolButton12Click();
    QCOMPARE(env.count("list_txt"), 0);
    QVERIFY(env.boxes.allExpectedShown());
}

void TestLibrary::refusals_data()
{
    QTest::addColumn<QString>("node"); // "", "root", "cat", "art"
    QTest::addColumn<int>("button");   // 10 new, 11 rename, 12 delete, 21 new article
    QTest::addColumn<QString>("message");
    QTest::newRow("new, nothing selected") << "" << 10 << "添加新建类别时,请先选择它所属的类别!";
    QTest::newRow("new under an article") << "art" << 10 << "不能在该项下面建立新项目!";
    QTest::newRow("rename, nothing selected") << "" << 11 << "修改名称时,请先选中它!";
    QTest::newRow("rename root") << "root" << 11 << "不能修改<全部书籍>此项目!";
    QTest::newRow("rename article") << "art" << 11 << "修改文章名称,请选中它,在右边的编辑框中修改并保存。";
    QTest::newRow("delete, nothing selected") << "" << 12 << "请先选择需要删除的项,请检查后重试!";
    QTest::newRow("new article, nothing selected") << "" << 21 << "请先选择需要导入的类别,再进行导入!";
    QTest::newRow("new article on an article") << "art" << 21 << "只能选择需要的类别,再进行导入!";
}

// Each row seeds one category and one article, selects a node and presses a button; after the
// refusal both tables must still hold one row.
void TestLibrary::refusals()
{
    QFETCH(QString, node);
    QFETCH(int, button);
    QFETCH(QString, message);
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('散文');"
            "insert into list_txt (title, txt, list, list_name) values ('甲', 'a', 1, '散文');");
    Page p;
    p.page->openPage();
    // Any tag other than root, cat or art, including the empty one, maps to nullptr, so select
    // leaves nothing selected.
    QTreeWidgetItem *target = node == "root" ? p.root()
                              : node == "cat" ? p.category("散文")
                              : node == "art" ? p.category("散文")->child(0)
                                              : nullptr;
    p.select(target);
    env.boxes.expect(message);
    // Button numbers follow the column comment above; 21 and any other value fall to the default
    // branch.
    switch (button) {
    case 10: p.page->ToolButton10Click(); break;
    case 11: p.page->ToolButton11Click(); break;
    case 12: p.page->ToolButton12Click(); break;
    default: p.page->ToolButton21Click(); break;
    }
    QVERIFY(env.boxes.allExpectedShown());
    QCOMPARE(env.count("list"), 1);
    QCOMPARE(env.count("list_txt"), 1);
}

// The category 3000字以下文章 cannot be renamed or deleted, but its articles can be. With articles
// present, the child check answers before the protection check.
void TestLibrary::protectedCategory()
{
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('3000字以下文章');"
            "insert into list_txt (title, txt, list, list_name) values ('甲', 'a', 1, '3000字以下文章');");
    Page p;
    p.page->openPage();
    QTreeWidgetItem *cat = p.category("3000字以下文章");
    p.select(cat);
    // The expected text is only the start of the child-check message used elsewhere in these
    // tests.
    env.boxes.expect("此项下还有子项"); // the child check comes first
    p.page->ToolButton12Click();
    env.boxes.expect("<推荐文章>不能修改名称，请重新选择!");
    p.page->ToolButton11Click();
    p.select(cat->child(0));
    env.boxes.expect("你确定需要删除吗", platform::Answer::Yes);
    p.page->ToolButton12Click(); // its articles can go
    p.select(cat);
    env.boxes.expect("<推荐文章>不能删除，请重新选择!");
    p.page->ToolButton12Click();
    QCOMPARE(env.count("list"), 1);
    QVERIFY(env.boxes.allExpectedShown());
}

// Checking a node checks all its descendants, and unchecking one unchecks them too. A parent does
// not follow its child, a keyboard toggle changes only the current node, and a rebuild clears
// every check.
void TestLibrary::checkBoxesCascade()
{
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('A'); insert into list (txt_idx) values ('B');"
            "insert into list_txt (title, txt, list, list_name) values ('a1', '', 1, 'A');"
            "insert into list_txt (title, txt, list, list_name) values ('b1', '', 2, 'B');");
    Page p;
    p.page->openPage();
    // Setting the state from code stands in for a mouse click on the box, which cascades.
    p.root()->setCheckState(0, Qt::Checked); // as a click on its box does
    for (QTreeWidgetItem *n : {p.category("A"), p.category("A")->child(0), p.category("B")->child(0)})
        QVERIFY(LibraryPage::IsNodeChecked(n));
    p.category("A")->child(0)->setCheckState(0, Qt::Unchecked);
    QVERIFY(LibraryPage::IsNodeChecked(p.category("A"))); // a parent never follows
    p.category("B")->setCheckState(0, Qt::Unchecked);
    QVERIFY(!LibraryPage::IsNodeChecked(p.category("B")->child(0)));
    // A box toggled from the keyboard changes only its own node, both ways.
    p.select(p.category("B"));
    // Space toggles the current item: B goes from unchecked to checked while its article stays
    // unchecked; the second Space unchecks B and leaves its article checked.
    QTest::keyClick(p.tree(), Qt::Key_Space);
    QVERIFY(LibraryPage::IsNodeChecked(p.category("B")));
    QVERIFY(!LibraryPage::IsNodeChecked(p.category("B")->child(0)));
    p.category("B")->child(0)->setCheckState(0, Qt::Checked);
    QTest::keyClick(p.tree(), Qt::Key_Space);
    QVERIFY(!LibraryPage::IsNodeChecked(p.category("B")));
    QVERIFY(LibraryPage::IsNodeChecked(p.category("B")->child(0)));
    p.page->openPage(); // a rebuild drops the checks
    QVERIFY(!LibraryPage::IsNodeChecked(p.root()));
}

// The article's title goes into Edit1 and its category into Label4. Memo1 shows its text with CRLF
// as LF, and Label2 counts the stored text.
void TestLibrary::editorLoadsCountsAndSaves()
{
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('散文');"
            "insert into list_txt (title, txt, list, list_name) values ('A', 'ab' || char(13,10) || 'c', 1, '散文');");
    Page p;
    p.page->openPage();
    QTreeWidgetItem *art = p.category("散文")->child(0);
    p.select(art);
    p.page->TreeView1Click();
    QCOMPARE(p.page->Edit1->text(), QStringLiteral("A"));
    QCOMPARE(p.page->Label4->text(), QStringLiteral("散文"));
    QCOMPARE(p.page->Memo1->toPlainText(), QStringLiteral("ab\nc"));
    // "ab\r\nc" is a, b, CR, LF, c, so the count is 5 although Memo1 shows four characters.
    QCOMPARE(p.page->Label2->text(), QStringLiteral("5")); // the line break counts 2

    // Rename through the editor: the row found under A gets B, the node reads B.
    p.page->Edit1->setText(QStringLiteral("B"));
    p.page->Memo1->setPlainText(QStringLiteral("new\ntext"));
    env.boxes.expect("文章保存成功！");
    p.page->SpeedButton4Click();
    QCOMPARE(art->text(0), QStringLiteral("B"));
    QCOMPARE(column("select title || '|' || txt from list_txt"), QStringList{"B|new\r\ntext"});
    env.boxes.expect("文章保存成功！");
    // The second save must find the row under its new title B; the row count staying at one shows
    // it updated rather than inserted.
    p.page->SpeedButton4Click(); // found again under B
    QCOMPARE(env.count("list_txt"), 1);

    // A title that another article of the category has is refused.
    env.sql("insert into list_txt (title, txt, list, list_name) values ('C', 'c', 1, '散文')");
    p.page->Edit1->setText(QStringLiteral("C"));
    env.boxes.expect("已存在同名项目,请检查后进行修改!");
    p.page->SpeedButton4Click();
    QCOMPARE(column("select title from list_txt order by id"), (QStringList{"B", "C"}));
    p.page->Edit1->setText(QStringLiteral("B"));

    // Checks: the text first, then the title.
    p.page->Memo1->clear();
    p.page->Edit1->clear();
    env.boxes.expect("文章内存不能为空，请检查后保存！");
    p.page->SpeedButton4Click();
    p.page->Memo1->setPlainText(QStringLiteral("x"));
    env.boxes.expect("标题不能为空，请检查后保存！");
    p.page->SpeedButton4Click();

    // A click on a category empties the editor; a save then finds no article.
    p.select(p.category("散文"));
    p.page->TreeView1Click();
    QCOMPARE(p.page->Label4->text(), QString());
    QCOMPARE(p.page->Label2->text(), QStringLiteral("0")); // the text that was there counted again
    // With the editor empty already, the count stays empty.
    p.select(p.root());
    p.page->TreeView1Click();
    QCOMPARE(p.page->Label2->text(), QString());
    p.page->Memo1->setPlainText(QStringLiteral("typed"));
    p.page->Edit1->setText(QStringLiteral("T"));
    // With no article loaded, a save shows the pick-an-article message and B's stored text stays
    // as saved before.
    env.boxes.expect("请先在左边选择要保存的文章！");
    p.page->SpeedButton4Click();
    QCOMPARE(column("select txt from list_txt where title = 'B'"), QStringList{"new\r\ntext"});

    // After the page is reopened (nothing selected) a save still finds its row.
    p.select(p.category("散文")->child(0));
    p.page->TreeView1Click();
    p.page->openPage();
    p.page->Memo1->setPlainText(QStringLiteral("kept"));
    env.boxes.expect("文章保存成功！");
    p.page->SpeedButton4Click();
    QCOMPARE(column("select txt from list_txt where title = 'B'"), QStringList{"kept"});
    QVERIFY(env.boxes.allExpectedShown());
}

// ToolButton21 on a category stores 新文章 and opens it in the editor with a zero count, selecting
// its new node. A second press shows the duplicate message and adds no row.
void TestLibrary::newArticleOpensInEditor()
{
    TestEnv env;
    env.sql("insert into list (txt_idx) values ('散文');");
    Page p;
    p.page->openPage();
    p.select(p.category("散文"));
    p.page->ToolButton21Click();
    QCOMPARE(p.page->Edit1->text(), QStringLiteral("新文章"));
    QCOMPARE(p.page->Label4->text(), QStringLiteral("散文"));
    QCOMPARE(p.page->Label2->text(), QStringLiteral("0"));
    QCOMPARE(p.page->selectedNode()->text(0), QStringLiteral("新文章"));
    // A second one: the duplicate message, and the first one is selected.
    p.select(p.category("散文"));
    env.boxes.expect("已存在同名项目,请修改名称后添加!");
    p.page->ToolButton21Click();
    QCOMPARE(p.page->Edit1->text(), QStringLiteral("新文章"));
    QCOMPARE(env.count("list_txt"), 1);
}

// The page reaches the viewer through the global Form6, so the test points it at a local viewer
// and sets it back to nullptr before the viewer is destroyed.
void TestLibrary::viewerButtons()
{
    TestEnv env;
    TForm6 viewer;
    Form6 = &viewer;
    Page p;
    env.boxes.expect("请先选择需要阅读的文章！");
    // With Memo1 empty the read button refuses and the viewer stays hidden.
    p.page->SpeedButton5Click();
    QVERIFY(!viewer.isVisible());

    p.page->Memo1->setPlainText(QStringLiteral("一\n二"));
    // Both fields are set to non-default values first, so the asserts below show the button
    // resetting them.
    viewer.StopFlag = true;
    viewer.Button1Tag = 1;
    p.page->SpeedButton5Click();
    QVERIFY(viewer.isVisible());
    // The viewer receives the editor text with LF turned into CRLF.
    QCOMPARE(viewer.ArticleText, QStringLiteral("一\r\n二"));
    QVERIFY(!viewer.Panel1->isHidden());
    QVERIFY(viewer.Panel9->isHidden());
    QCOMPARE(viewer.Button1Tag, 0);
    QVERIFY(!viewer.StopFlag);

    viewer.StopFlag = true;
    // The second button shows the viewer with Panel9 instead of Panel1 and also clears StopFlag.
    p.page->SpeedButton6Click();
    QVERIFY(viewer.Panel1->isHidden());
    QVERIFY(!viewer.Panel9->isHidden());
    QVERIFY(!viewer.StopFlag);
    viewer.hide();
    Form6 = nullptr;
    QVERIFY(env.boxes.allExpectedShown());
}

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLibrary)
#include "test_library.moc"
