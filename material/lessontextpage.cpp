// The lesson-text page: the texts and questions of a lesson, deleting, clearing, importing.
#include "material/lessontextpage.h"

#include "material/courseimport.h"
#include "material/coursetexts.h"
#include "material/filedialog.h"
#include "material/importdialog.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Only platform::DbError is caught. Other exceptions pass through, and work done before the throw
// (rows already put in a grid) stays done.
template <typename F> void guarded(F &&f)
{
    try {
        f();
    } catch (const platform::DbError &e) {
        platform::showError(e.text());
    }
}

// Returns true only for the Yes answer. Closing the box counts as No.
bool confirm(const QString &text)
{
    return platform::messageBox(text, QString::fromUtf16(platform::kHintCaption), platform::Buttons::YesNo,
                                platform::Icon::Exclamation) == platform::Answer::Yes;
}

const QString kGridStyle = QStringLiteral(
    "QTableWidget { background: white; border: 1px solid #a9c9e6; border-radius: 4px; gridline-color: #dbe8f3;"
    " selection-background-color: #1f5fa8; selection-color: white; }"
    "QHeaderView::section { background: #e3f1fb; color: #1d4f73; border: none; border-right: 1px solid #c9dff0;"
    " border-bottom: 1px solid #a9c9e6; padding: 2px 4px; }");

// This builds one of the page's blue buttons: the object name, the placement and the shared font
// and style.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &r)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 13));
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 1px solid #1f5fa8; border-radius: 4px;"
                                    " background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #5aa0e8, stop:1 #1f5fa8); }"
                                    "QPushButton:hover { background: #4a90d8; } QPushButton:pressed { background: #1f5fa8; }"));
    return b;
}

// CRLF is replaced before lone LF, so a Windows break becomes one space and not two. Text longer
// than 200 characters is cut to 200 plus an ellipsis: a 250-character text shows 201 characters.
QString cellText(const QVariant &v)
{
    QString s = v.toString();
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\n', u' ');
    return s.size() > 200 ? s.left(200) + QStringLiteral("…") : s;
}

} // namespace

LessonTextPage::LessonTextPage(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("LessonTextPage"));
    setGeometry(0, 0, 864, 405); // the page control's pages
    const QFont font = platform::mapFont(QStringLiteral("微软雅黑"), 13);
    setFont(font);

    // The column count and the headers are not fixed here. Button19Click rebuilds them from each
    // query result.
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 418, 173);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setStyleSheet(kGridStyle);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(DBGrid1);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N7 = PopupMenu2->addAction(QStringLiteral("删除"), this, &LessonTextPage::N7Click);
    N7->setObjectName(QStringLiteral("N7"));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, &LessonTextPage::DBGrid1CellClick);

    Button19 = button(this, "Button19", QStringLiteral("刷新"), QRect(430, 43, 75, 25));
    Button20 = button(this, "Button20", QStringLiteral("清空"), QRect(430, 123, 75, 25));
    lbl4 = new QLabel(QStringLiteral("导入到课程号："), this);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    lbl4->setGeometry(508, 8, 92, 20);
    lbl4->setStyleSheet(QStringLiteral("color: #1d4f73;"));
    cbb1 = new QComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setGeometry(600, 5, 65, 24);
    // The items read "1" to "20". lessonNo() turns index 0 into lesson 1.
    for (int i = 1; i <= 20; ++i)
        cbb1->addItem(QString::number(i));
    cbb1->setCurrentIndex(0);
    Button18 = button(this, "Button18", QStringLiteral("导入"), QRect(763, 3, 75, 25));
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(508, 33, 341, 145);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #a9c9e6; border-radius: 4px; }"));
    connect(Button19, &QPushButton::clicked, this, &LessonTextPage::Button19Click);
    connect(Button20, &QPushButton::clicked, this, &LessonTextPage::Button20Click);
    connect(Button18, &QPushButton::clicked, this, &LessonTextPage::Button18Click);

    // Five fixed columns match the question rows: id, number, question, answer and correct answer.
    // The id column is hidden but still read by questionEdited.
    DBGrid2 = new QTableWidget(0, 5, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // The grid is placed against the page bottom: 405 - 205 - 4 puts its top at 196, and it is 864
    // - 16 = 848 wide.
    DBGrid2->setGeometry(8, height() - 205 - 4, width() - 16, 205);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("序号"), QStringLiteral("问题"),
                                        QStringLiteral("答案"), QStringLiteral("正确答案")});
    DBGrid2->setColumnHidden(0, true);
    DBGrid2->setColumnWidth(1, 56);
    DBGrid2->setColumnWidth(2, 363);
    DBGrid2->setColumnWidth(3, 234);
    DBGrid2->setColumnWidth(4, 104);
    DBGrid2->verticalHeader()->setDefaultSectionSize(22);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setStyleSheet(kGridStyle);
    // cellChanged also fires while DBGrid1CellClick fills the grid. m_filling tells those fills
    // apart from the learner's edits.
    connect(DBGrid2, &QTableWidget::cellChanged, this, &LessonTextPage::questionEdited);
}

int LessonTextPage::lessonNo() const { return cbb1->currentIndex() + 1; }

// The id comes from the UserRole data that Button19Click puts on the column-0 item, not from any
// shown text. The result is -1 when there is no valid row or no item.
int LessonTextPage::currentTextId() const
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= DBGrid1->rowCount())
        return -1;
    QTableWidgetItem *idItem = DBGrid1->item(row, 0);
    return idItem ? idItem->data(Qt::UserRole).toInt() : -1;
}

void LessonTextPage::Button19Click()
{
    guarded([this] {
        const material::Rows rows = material::lessonTexts(lessonNo());
        // clear() drops the items and the header labels, so the grid takes whatever columns the
        // query returns.
        DBGrid1->clear();
        DBGrid1->setColumnCount(rows.columns.size());
        DBGrid1->setHorizontalHeaderLabels(rows.columns);
        DBGrid1->setRowCount(rows.rows.size());
        const int idColumn = rows.columns.indexOf(QStringLiteral("id"));
        for (int r = 0; r < rows.rows.size(); ++r) {
            for (int c = 0; c < rows.columns.size(); ++c) {
                auto *item = new QTableWidgetItem(cellText(rows.rows[r][c]));
                // The row's id is stored on column 0 whichever column the query named "id".
                // currentTextId reads it from there.
                if (c == 0)
                    item->setData(Qt::UserRole, rows.rows[r][idColumn]);
                DBGrid1->setItem(r, c, item);
            }
        }
        if (idColumn >= 0)
            DBGrid1->setColumnWidth(idColumn, 44);
        // Only the first cell is selected, which emits no cellClicked, so DBGrid2 still shows the
        // questions of the text clicked before.
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(0, 0);
    });
}

void LessonTextPage::DBGrid1CellClick()
{
    const int id = currentTextId();
    if (id < 0)
        return;
    guarded([&] {
        const material::Rows rows = material::questionsOf(id);
        // The flag makes questionEdited ignore the cellChanged signals that setItem emits below.
        m_filling = true;
        // setRowCount drops rows beyond the new count. Rows that remain get their items replaced
        // by setItem.
        DBGrid2->setRowCount(rows.rows.size());
        for (int r = 0; r < rows.rows.size(); ++r) {
            for (int c = 0; c < 5; ++c) {
                auto *item = new QTableWidgetItem(rows.rows[r][c].toString());
                // The id and the sequence number are read-only. Only columns 2 to 4 can be edited
                // and written back.
                if (c < 2)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                DBGrid2->setItem(r, c, item);
            }
        }
        m_filling = false;
    });
}

// A question cell edited in the grid is written back to its row.
void LessonTextPage::questionEdited(int row, int column)
{
    // This skips fills and the read-only columns, so kColumns is only ever indexed with 2, 3 or 4.
    if (m_filling || column < 2)
        return;
    // The column number picks the field: 2 is question, 3 is answer and 4 is isok.
    static const char *kColumns[] = {"", "", "question", "answer", "isok"};
    const int id = DBGrid2->item(row, 0) ? DBGrid2->item(row, 0)->text().toInt() : -1;
    if (id < 0 || !DBGrid2->item(row, column))
        return;
    guarded([&] {
        material::updateQuestion(id, QString::fromLatin1(kColumns[column]), DBGrid2->item(row, column)->text());
    });
}

// The database row is deleted first. If it throws, the guarded body ends before removeRow, so the
// grid keeps the row.
void LessonTextPage::N7Click()
{
    const int id = currentTextId();
    if (id < 0)
        return;
    if (!confirm(QStringLiteral("此操作会删除所选记录,且不能恢复,确定删除吗?")))
        return;
    guarded([&] {
        material::deleteLessionText(id);
        DBGrid1->removeRow(DBGrid1->currentRow());
    });
}

// The lesson is cleared in the database only. Both grids keep showing the old rows until 刷新.
void LessonTextPage::Button20Click()
{
    const int n = lessonNo();
    if (!confirm(QStringLiteral("此操作会清空<课程%1>的所有记录,且不能恢复,确定清空数据吗?").arg(n)))
        return;
    guarded([&] { material::clearLesson(n); });
}

namespace {
// The course-text import behind its progress dialog; the page may go away meanwhile.
QCoro::Task<> importCourse(QPointer<LessonTextPage> page, QString path, int lessonNo)
{
    // The job is owned by the coroutine frame. Resetting it drops the job, and a job dropped
    // before its end stores nothing.
    auto job = std::make_unique<material::CourseImportJob>(path, lessonNo);
    // The log fills as the articles are read, a slice at a time.
    job->setLogSink([page](bool reset, const QStringList &lines) {
        if (!page)
            return;
        if (reset)
            page->Memo2->clear();
        else
            page->Memo2->appendPlainText(lines.join(u'\n'));
    });
    // This is read before the first suspension, while the page is known to exist. The caller
    // passes a live page.
    QWidget *window = page->window();
    // Kept in the frame because runWithProgress takes its address for the whole run.
    const QString text = QStringLiteral("正在导入课文……");
    bool finished = false;
    try {
        finished = co_await material::runWithProgress(*job, window, &text);
    } catch (const platform::DbError &e) {
        job.reset(); // nothing stays stored
        platform::showError(e.text());
        co_return;
    }
    // The page may have been destroyed while the import ran.
    if (!page)
        co_return;
    // On cancelling, the job is dropped before anything else, and the log notes that no article
    // was saved.
    if (!finished) {
        job.reset();
        page->Memo2->appendPlainText(QStringLiteral("导入已取消，本次没有保存任何文章。"));
        co_return;
    }
    // Problems that still let the import finish come back in the result and are shown as an
    // information hint.
    if (!job->result().error.isEmpty())
        platform::hint(job->result().error, platform::Icon::Information);
}
} // namespace

void LessonTextPage::Button18Click()
{
    // The flag is shared with the library page's package import, so a click during either run does
    // nothing.
    if (material::importRunning())
        return;
    const QString path = material::OpenTextFileDialog1(this, QStringLiteral("*.txt"), material::FileDialogMode::Open);
    if (path.isEmpty())
        return;
    // The coroutine is started and not awaited. It runs up to its first suspension and then
    // continues from the event loop.
    importCourse(this, path, lessonNo());
}
