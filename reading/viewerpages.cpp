// The viewer's page layouts (TForm6): book, newspaper and magazine columns, paging, the page's colours and fonts.
#include "platform/text.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/viewer.h"
#include "reading/viewer_parts.h"
#include "reading/viewer_run.h"
#include "reading/viewercolorbox.h"

#include <QComboBox>
#include <QFontDialog>
#include <QPushButton>

using namespace viewer_detail;

// --------------------------------------------------------------- measuring

int TForm6::GetTextHeight(ReadingBox *edit)
{
    // The text is measured wrapped to the box's width, raised to at least 1 so a box not yet laid
    // out still gives a width to wrap against.
    return ::GetTextHeight(edit->text(), edit->font(), std::max(1, edit->width()));
}

int TForm6::GetTextWidth(ReadingBox *edit) { return std::max(0, edit->width()); }

int TForm6::GetLinesPerPage(ReadingBox *edit)
{
    const int lh = RowHeight(edit->font(), std::max(1, edit->width()));
    // LineHeight and CharWidth both take the row height, so every call of this method also updates
    // these two fields.
    LineHeight = lh;
    CharWidth = lh;
    return LinesPerPage(edit->height(), lh);
}

int TForm6::GetTestWidth(ReadingBox *edit)
{
    // The length of the first wrapped row of this long test text is how many characters fit across
    // a column, and LineChars, hence each step's wait, follows from it; with no rows, value(0) is
    // an empty string and the count is 0.
    const QString test = QStringLiteral("测试宽度").repeated(50);
    return int(WrapRows(test, edit->font(), std::max(1, edit->width())).value(0).size());
}

// ------------------------------------------------------------ page layout

int TForm6::columnCount() const
{
    const int layout = ComboBox4->currentIndex();
    // Magazine gives 3 columns, newspaper 2, and any other index 1.
    return layout == lmMagazine ? 3 : layout == lmNewspaper ? 2 : 1;
}

// Any index other than 0 or 1 gives RichEdit3.
ReadingBox *TForm6::column(int i) const { return i == 0 ? RichEdit1 : i == 1 ? RichEdit2 : RichEdit3; }

void TForm6::applyColumnColors()
{
    // All three columns and sheets take the colours, hidden ones too, so a later layout change
    // shows them already coloured.
    for (int i = 0; i < 3; ++i) {
        column(i)->setColors(ColorBox2->selected(), ColorBox3->selected());
        auto *sheet = static_cast<Sheet *>(m_sheets[i]);
        sheet->color = ColorBox1->selected();
        sheet->update();
    }
}

void TForm6::lightWholePage(bool lit)
{
    // Unlit fades each column whole; lit blackens every row one by one.
    for (int i = 0; i < 3; ++i) {
        ReadingBox *c = column(i);
        if (!lit)
            c->fadeAll();
        else
            for (int r = 0; r < c->rowCount(); ++r)
                c->setRowBlack(r, true);
    }
}

void TForm6::LayoutPage(const QString &text)
{
    // A page of no row would never move on: at least one row a column.
    PageLines = std::max(1, GetLinesPerPage(RichEdit4));
    LineChars = GetTestWidth(RichEdit4);
    // The wrapped article is kept while its text, font and width stay the same.
    if (m_wrappedWidth < 0 || text != m_wrappedText || RichEdit4->font() != m_wrappedFont
        || RichEdit4->width() != m_wrappedWidth) {
        m_wrappedText = text;
        m_wrappedFont = RichEdit4->font();
        m_wrappedWidth = RichEdit4->width();
        m_wrappedRows = WrapRows(text, RichEdit4->font(), std::max(1, RichEdit4->width()));
    }
    RichEdit4->setRows(m_wrappedRows);
    const QStringList &rows = m_wrappedRows;
    const int count = int(rows.size());
    // RichEdit4Tag is the first wrapped row of the page, and the columns fill on from it in turn;
    // e.g. PageLines 20, 45 rows, start 40 in magazine layout: column 0 takes rows 40-44 and the
    // other two stay empty.
    int start = RichEdit4Tag;
    applyColumnColors();
    // Every column is emptied first, so columns past the article's end show nothing from the
    // previous page.
    for (int i = 0; i < 3; ++i)
        column(i)->setRows({});
    for (int i = 0; i < columnCount(); ++i) {
        if (start >= count || start < 0)
            break;
        const int take = std::min(PageLines, count - start);
        column(i)->setRows(rows.mid(start, take));
        start += take;
    }
}

void TForm6::OpenArticle(const QString &text)
{
    endRun(m_paced); // a new article, or the first page again: no run goes on
    endRun(m_follow);
    RichEdit4Tag = 0;
    // Only system paging clears ManualStop; goingOn keeps a paced run going only while it is zero.
    if (ComboBox1->currentIndex() == pmSystem)
        ManualStop = 0;
    // The pause button says what the opener left the pause at.
    Button1->setText(Button1Tag == 1 ? QStringLiteral("继续") : QStringLiteral("暂停"));
    ViewSpeed = std::max(1, SpeedOfItem(ComboBox2->currentText()));
    arrangePanels();
    ArticleText = text;
    // Geometry comes before the font, so the wrap below measures the final column width and face;
    // both handlers also go back to the first page.
    ComboBox4Change();
    ComboBox3Change();
    LayoutPage(ArticleText);
    lightWholePage(false);
    if (ComboBox1->currentIndex() == pmSystem)
        ComboBox5Change();
    else
        lightWholePage(true); // manual paging shows the page in the highlight colour
}

bool TForm6::PageMove(bool forward)
{
    // One page spans all shown columns; e.g. PageLines 20 in newspaper layout moves 40 rows, and
    // from row 40 of 70 rows the next start, 80, is past the end, so the page stays and false
    // comes back.
    const int step = PageLines * columnCount();
    if (!forward) {
        // Going back stops at the first page.
        RichEdit4Tag = std::max(0, RichEdit4Tag - step);
    } else {
        const int next = RichEdit4Tag + step;
        if (next >= RichEdit4->rowCount())
            return false;
        RichEdit4Tag = next;
    }
    LayoutPage(ArticleText);
    if (ComboBox1->currentIndex() == pmSystem)
        ComboBox5Change();
    else
        lightWholePage(true);
    // True even when going back from the first page, where nothing moved.
    return true;
}

void TForm6::Button4Click() { PageMove(false); }
void TForm6::Button5Click() { PageMove(true); }

// ---------------------------------------------------- colours and fonts

void TForm6::ColorBox1Change() { applyColumnColors(); }

void TForm6::ColorBox2Change() { applyColumnColors(); }

void TForm6::ComboBox10Change()
{
    const int i = ComboBox10->currentIndex();
    // Only indexes 0 to 2 set colours; any other keeps the current ones but still applies them and
    // lights the page.
    if (i == 0) {
        ColorBox1->setSelected(ViewerColorBox::btnFace());
        ColorBox2->setSelected(kSilver);
        ColorBox3->setSelected(Qt::black);
    } else if (i == 1 || i == 2) {
        ColorBox1->setSelected(i == 1 ? QColor(0, 0, 128) : QColor(Qt::black));
        ColorBox2->setSelected(ViewerColorBox::medGray());
        ColorBox3->setSelected(Qt::white);
    }
    // The page takes the new colours, its whole text in the highlight colour.
    applyColumnColors();
    lightWholePage(true);
    viewer_detail::store(QStringLiteral("缺省模式"), i);
}

void TForm6::ComboBox3Change()
{
    const int px = FontPixels(ComboBox3->currentIndex());
    // RichEdit4 takes the size too, since it measures the rows and the wrap for the visible
    // columns.
    for (ReadingBox *e : {RichEdit1, RichEdit2, RichEdit3, RichEdit4}) {
        QFont f = e->font();
        f.setPixelSize(px);
        e->setFont(f);
    }
    // A new font size changes where rows break, so paging starts again at the first page.
    RichEdit4Tag = 0;
    LayoutPage(ArticleText);
    ComboBox5Change();
    viewer_detail::store(QStringLiteral("字体大小"), ComboBox3->currentIndex());
}

void TForm6::ComboBox4Change()
{
    const int W = Panel6->width(), H = Panel6->height();
    const int layout = ComboBox4->currentIndex();
    const int n = columnCount();
    // Each column is its share of the panel less 80 pixels; e.g. W 1200 gives 320 for magazine,
    // 520 for newspaper and 1120 for book.
    const int width = layout == lmMagazine ? W / 3 - 80 : layout == lmNewspaper ? W / 2 - 80 : W - 80;
    // Left edges: with W 1200, magazine gives 40, 440 and 840, newspaper 40 and 640; the third
    // entry is used only for three columns.
    const int lefts[3] = {40, W / (n == 2 ? 2 : 3) + 40, 2 * (W / 3) + 40};
    for (int i = 0; i < 3; ++i) {
        ReadingBox *c = column(i);
        const bool used = i < n;
        c->setVisible(used);
        m_sheets[i]->setVisible(used);
        if (used) {
            c->setGeometry(lefts[i], 30, std::max(1, width), std::max(1, H - 60));
            // The sheet is a slightly larger backdrop behind its column.
            m_sheets[i]->setGeometry(c->geometry().adjusted(-16, -12, 18, 14));
        }
    }
    // RichEdit4 is given one column's size, so its wrap and lines per page hold for each column.
    RichEdit4->setGeometry(RichEdit1->geometry());
    RichEdit4Tag = 0;
    LayoutPage(ArticleText);
    ComboBox5Change();
    viewer_detail::store(QStringLiteral("版面选择"), layout);
}

void TForm6::SetColumnFont(const QFont &font)
{
    // The wrapping takes the font too, so that lines are broken for the face shown.
    for (ReadingBox *e : {RichEdit1, RichEdit2, RichEdit3, RichEdit4})
        e->setFont(font);
    LayoutPage(ArticleText);
}

void TForm6::Button3Click()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, RichEdit1->font(), this, QStringLiteral("字体设置"));
    if (ok)
        SetColumnFont(f);
    else
        LayoutPage(ArticleText);
}
