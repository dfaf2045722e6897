// Item 11 of the exercise window: the Schulte table.
#include "training/schultetableitem.h"

#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

int SchulteExtra = 0;

namespace {
const QColor kCellColour(Qt::black);
const QColor kCellHover(21, 21, 21);
const QColor kNumberColour(Qt::yellow);

void setCellColour(QLabel *cell, const QColor &background)
{
    // A thin grey line between the cells shows the grid on the black table.
    cell->setStyleSheet(QStringLiteral("QLabel{background-color:%1;color:%2;border:1px solid #3C3C3C;}")
                            .arg(background.name(), kNumberColour.name()));
}
} // namespace

bool SchulteGridOf(int size, SchulteGrid &grid)
{
    switch (size) {
    case 12: grid = {4, 3, 0}; return true;
    case 16: grid = {4, 4, 4}; return true;
    case 25: grid = {5, 5, 13}; return true;
    case 30: grid = {6, 5, 18}; return true;
    case 36: grid = {6, 6, 24}; return true;
    case 49: grid = {7, 7, 37}; return true;
    case 64: grid = {8, 8, 52}; return true;
    default: return false;
    }
}

QString SchulteOrderText(int n)
{
    QString order;
    for (int i = 1; i <= n; ++i)
        order += QString::number(i);
    return order;
}

QVector<int> ShuffledNumbers(int n)
{
    QVector<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers << i;
    if (n <= 0)
        return numbers;
    for (int k = 0; k < n + 10; ++k) {
        const int a = platform::random(n);
        const int b = platform::random(n);
        std::swap(numbers[a], numbers[b]);
    }
    return numbers;
}

bool SchulteClicksInOrder(const QVector<int> &clicked, int n)
{
    // Number by number: the joined digits alone would take 12, 3, 4, ..., 11,
    // 1, 2 for 1 to 12.
    if (clicked.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (clicked[i] != i + 1)
            return false;
    return true;
}

// Mouse events of the cells: enter, leave and click.
class SchulteTableItem::CellEvents : public QObject {
public:
    explicit CellEvents(SchulteTableItem *item) : m_item(item) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *cell = qobject_cast<QLabel *>(watched);
        if (!cell)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
            SchulteTableItem::Label6MouseEnter(cell);
            break;
        case QEvent::Leave:
            SchulteTableItem::Label6MouseLeave(cell);
            break;
        case QEvent::MouseButtonPress:
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton ? cell : nullptr;
            return true;
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            const bool click = m_pressed == cell && e->button() == Qt::LeftButton &&
                               cell->rect().contains(e->position().toPoint());
            m_pressed = nullptr;
            if (click && cell->isEnabled())
                m_item->Label6Click(cell);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    SchulteTableItem *m_item;
    QLabel *m_pressed = nullptr;
};

SchulteTableItem::SchulteTableItem(TForm3 *form) : ExerciseItem(form), m_events(std::make_unique<CellEvents>(this))
{
    Form->Panel6->setFill(kCellColour);
}

SchulteTableItem::~SchulteTableItem() = default;

void SchulteTableItem::Setup() { SetupSchulteTable(); }

void SchulteTableItem::alignPanel6()
{
    const int top = Form->Panel7->isHidden() ? 0 : Form->Panel7->height();
    Form->Panel6->setGeometry(0, top, Form->width(), Form->height() - top - Form->Panel1->height());
}

void SchulteTableItem::SetupSchulteTable()
{
    const int n = Form->SchulteSize;
    QWidget *panel = Form->Panel6;
    panel->setEnabled(true);
    panel->show();
    alignPanel6();
    for (QLabel *cell : Form->SchulteCells)
        cell->hide();

    // The rows fill the height that is left once the top bar shows.
    SchulteGrid grid;
    const bool known = SchulteGridOf(n, grid);
    m_size = known ? n : 0;
    if (known) {
        SchulteExtra = grid.extra;
        const int w = panel->width() / grid.columns;
        const int h = (Form->height() - Form->Panel1->height() - Form->Panel7->height()) / grid.rows;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c)
                Form->SchulteCells[r * grid.columns + c]->setGeometry(c * w, r * h, w, h);
    }

    Form->SchulteOrder = SchulteOrderText(n);
    const QVector<int> numbers = ShuffledNumbers(m_size);
    const QFont font = platform::mapFont(QStringLiteral("Tahoma"), 32); // 24 points
    for (int i = 0; i < m_size; ++i) {
        QLabel *cell = Form->SchulteCells[i];
        cell->setTextFormat(Qt::PlainText);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(font);
        setCellColour(cell, kCellColour);
        cell->setText(QString::asprintf("%i", numbers[i]));
        cell->setCursor(Qt::PointingHandCursor);
        cell->installEventFilter(m_events.get());
        cell->show();
    }

    Form->StepNo = 0;
    Form->OpenAnswerTime(12 + SchulteExtra);
    alignPanel6();
}

void SchulteTableItem::Label6MouseEnter(QLabel *cell) { setCellColour(cell, kCellHover); }

void SchulteTableItem::Label6MouseLeave(QLabel *cell) { setCellColour(cell, kCellColour); }

void SchulteTableItem::Label6Click(QObject *sender)
{
    auto *cell = qobject_cast<QLabel *>(sender);
    if (!cell || Form->QuestionNo >= 2)
        return;
    ++Form->StepNo;
    // Clicks beyond the record's room (only during the mark) beep but are not kept.
    if (Form->StepNo < int(Form->History.size()))
        Form->History[Form->StepNo] = cell->text().toInt();
    PlayBeepSound();
    if (Form->StepNo != m_size || m_size == 0 || Form->Panel7->Tag == 0)
        return;
    if (!Form->BeginAnswer())
        return;
    const QVector<int> clicked(Form->History.begin() + 1, Form->History.begin() + 1 + m_size);
    const bool right = SchulteClicksInOrder(clicked, m_size);
    const int w = Form4 ? Form4->width() : 128;
    const QWidget *panel = Form->Panel6;
    const QPoint mark(panel->x() + (panel->width() - w) / 2,
                      panel->y() - Form->Panel7->height() + panel->height() / 2);
    Form->FinishAnswer(mark, right);
}

QPoint SchulteTableItem::TimeoutMarkPoint() const { return Form->CentredMarkPoint(Form->Panel6); }
