// The main window's statistics pages (TForm1): growth curves, step results and item scores.
// The statistics pages of the main window: the growth curves of all lessons
// and the three step results of one lesson ("成长记录"), and the item scores of
// one lesson ("本节成绩"). The charts show what is stored in area.ck, never the
// records in memory.
#include "app/mainwindow.h"

#include "course/model.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSqlError>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// kInk colours axis labels, bar value marks and the legend text; kTeal the axis titles and the
// captions at rest; kDeepBlue the chart titles and the caption of the chart in front; kGrid the
// grid lines.
const QColor kInk(0x1d, 0x4f, 0x73);
const QColor kTeal(0x13, 0x8c, 0x8c);
const QColor kDeepBlue(0x1f, 0x5f, 0xa8);
const QColor kGrid(0xd6, 0xe6, 0xf5);

constexpr int kItemBars = 22;        // items 1-18 and 20-23
constexpr int kItemPoints = 30;      // with the empty places that complete the third page
constexpr int kBarsPerPage = 10;
// Thirty places at ten per page give three pages, so showChart2Page() keeps the page between 0 and
// 2.
constexpr int kItemPages = kItemPoints / kBarsPerPage;

// Bottom-axis labels of the item-score chart, bar by bar. "综合闪卡" and
// "与众不同" stand one line lower than their neighbours: the axis draws its
// labels as rich text, where a leading line feed is lost, so they begin with
// a line break.
const char *const kItemLabels[kItemBars] = {
    "横之",     "纵之",     "8字形",    "对角线",   "小鹿乱撞", "一箭双雕", "数字闪卡", "字符闪卡",
    "字母闪卡", "<br>综合闪卡", "舒尔特表", "<br>与众不同", "曼陀罗卡", "物归原位", "句群挑一", "图组闪视",
    "色卡有序", "图片配对", "线式阅读", "直视阅读", "面式阅读", "自主阅读"};
// The item record shown by each bar: items 1-18, then items 20-23.
constexpr int recordOfBar(int bar) { return bar < 18 ? bar : bar + 1; }

// One colour per bar: the ten of a page all differ.
const QColor kBarColours[kBarsPerPage] = {
    QColor(90, 170, 247),  QColor(0x1f, 0x5f, 0xa8), QColor(0x13, 0x8c, 0x8c), QColor(255, 154, 64),
    QColor(0x4f, 0xb8, 0xb0), QColor(0x3f, 0x86, 0xd6), QColor(0xf2, 0xb1, 0x34), QColor(0x0e, 0x6b, 0x6b),
    QColor(0xf0, 0x7f, 0x5a), QColor(128, 128, 255)};

// The three step bars of one lesson; the third has its own fixed colour.
const char *const kStepLabels[3] = {"眼商训练", "方法实战", "自主运用"};
// FillCharts() fills these bars in label order with score, sz_score and zz_score of one lesson.
const QColor kStepColours[3] = {QColor(0x1f, 0x5f, 0xa8), QColor(0x13, 0x8c, 0x8c), QColor(128, 128, 255)};

// The growth curves in legend order, with the legend pictures of their colours.
const char *const kCurveTitles[3] = {"方法实战", "自主训练", "眼商训练"};
// Index s here matches Chart3Series[s], the legend picture s and the field FillCharts() writes: 0
// gets sz_score, 1 gets zz_score and 2 gets score.
const QColor kCurveColours[3] = {QColor(255, 0, 255), QColor(0, 0, 255), QColor(0, 128, 0)};

// The family goes through platform::mapFont at the given pixel size; boldness is set afterwards on
// the result.
QFont chartFont(int px, bool bold = false)
{
    QFont f = platform::mapFont(QStringLiteral("微软雅黑"), px);
    f.setBold(bold);
    return f;
}

// A chart on a light card over the page picture.
QChartView *chartView(QWidget *parent, const char *name, const QString &title, const QRect &geometry)
{
    // Animation stays off so that values written by FillCharts() show at once; the legend starts
    // hidden and only the growth-curve chart turns it on again.
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(chartFont(17, true));
    chart->setTitleBrush(kDeepBlue);
    chart->setBackgroundBrush(QColor(0xfc, 0xfe, 0xff));
    chart->setBackgroundPen(QPen(QColor(0xb9, 0xd7, 0xf3), 1));
    chart->setBackgroundRoundness(12);
    chart->setMargins(QMargins(8, 4, 12, 6));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();

    // The view becomes a child of the page at the given geometry, and the chart it draws is handed
    // to it.
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(geometry);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // The transparent view background lets the page picture show around the chart's rounded card;
    // the tooltip rule styles the hints that Chart3ClickSeries() shows over this view.
    view->setStyleSheet(QStringLiteral("QChartView { background: transparent; }"
                                       "QToolTip { color: #1d4f73; background: #fff7ec; border: 1px solid #ff9a40;"
                                       " padding: 2px 6px; font-size: 14px; }"));
    view->setBackgroundBrush(Qt::NoBrush);
    return view;
}

void styleAxis(QAbstractAxis *axis)
{
    axis->setLabelsFont(chartFont(13));
    axis->setLabelsColor(kInk);
    axis->setLinePen(QPen(QColor(0x8f, 0xb6, 0xdc), 1));
    axis->setGridLinePen(QPen(kGrid, 1));
    axis->setTitleFont(chartFont(14, true));
    axis->setTitleBrush(kTeal);
}

// Adds a left axis from 0 to max with evenly spaced ticks shown as whole numbers; for example max
// 100 with 6 ticks rules lines at 0, 20, 40, 60, 80 and 100.
QValueAxis *valueAxis(QChart *chart, double max, int ticks)
{
    auto *axis = new QValueAxis;
    axis->setRange(0, max);
    axis->setTickCount(ticks);
    axis->setLabelFormat(QStringLiteral("%d"));
    styleAxis(axis);
    chart->addAxis(axis, Qt::AlignLeft);
    return axis;
}

// Adds a bottom axis whose places follow the labels in order; vertical grid lines are off unless a
// caller turns them back on.
QBarCategoryAxis *categoryAxis(QChart *chart, const QStringList &labels)
{
    auto *axis = new QBarCategoryAxis;
    axis->append(labels);
    styleAxis(axis);
    axis->setGridLineVisible(false);
    chart->addAxis(axis, Qt::AlignBottom);
    return axis;
}

// Bars of one colour each: one set per bar, holding a value only at its own
// place, stacked so that every bar stands in the middle of its place. The
// values are written above the bars by a series of unseen points.
QStackedBarSeries *colouredBars(QChart *chart, const char *name, int bars, int places, const QColor *colours,
                                int colourCount, QAbstractAxis *x, QAbstractAxis *y)
{
    // The series object name links it to its marks series, which setBar() finds by this name plus
    // "Marks".
    auto *series = new QStackedBarSeries;
    series->setObjectName(QString::fromLatin1(name));
    series->setBarWidth(0.58);
    // Each set gets a zero at every place, so set b is nonzero only at place b once setBar()
    // writes it; with 22 bars over 30 places, places 22 to 29 stay empty in every set.
    for (int b = 0; b < bars; ++b) {
        auto *set = new QBarSet(QString::number(b + 1));
        for (int p = 0; p < places; ++p)
            set->append(0.0);
        // Colours wrap by colourCount: with ten colours, bar 12 takes colour 2 like bar 2, so the
        // ten bars of any one page all differ.
        const QColor c = colours[b % colourCount];
        set->setColor(c);
        set->setBorderColor(c.darker(115));
        series->append(set);
    }
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);

    // The marks are invisible one-pixel points whose labels print their y value; one point per bar
    // starts at (b, 0), and setBar() lifts it to the bar's top so the number sits over the bar.
    auto *marks = new QScatterSeries;
    marks->setObjectName(QString::fromLatin1(name) + QStringLiteral("Marks"));
    marks->setMarkerSize(1);
    marks->setColor(Qt::transparent);
    marks->setBorderColor(Qt::transparent);
    marks->setPointLabelsVisible(true);
    marks->setPointLabelsFormat(QStringLiteral("@yPoint"));
    marks->setPointLabelsFont(chartFont(13, true));
    marks->setPointLabelsColor(kInk);
    marks->setPointLabelsClipping(true);
    for (int b = 0; b < bars; ++b)
        marks->append(b, 0);
    chart->addSeries(marks);
    marks->attachAxis(x);
    marks->attachAxis(y);
    return series;
}

// Sets the value of one bar of colouredBars() and its mark.
void setBar(QAbstractBarSeries *series, int bar, double value)
{
    // Set bar changes only its own place, bar; the bar index must be below the number of sets, and
    // the series must already be added to a chart so chart() can be searched for the marks.
    series->barSets().at(bar)->replace(bar, value);
    const QString marksName = series->objectName() + QStringLiteral("Marks");
    for (QAbstractSeries *s : series->chart()->series())
        if (s->objectName() == marksName)
            static_cast<QXYSeries *>(s)->replace(bar, QPointF(bar, value));
}

// The point picture of a growth curve: a small ring in the curve's colour.
QImage ring(const QColor &colour)
{
    // An 18 by 18 transparent picture holding a ring 14 across with a 4-pixel pen in the curve
    // colour and a white middle, used as each curve's point marker.
    QImage img(18, 18, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 14, 14));
    return img;
}

// A rounded button in the look of the other pages' buttons.
QPushButton *pillButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(chartFont(15, true));
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 1px solid rgba(255,255,255,150);"
                                    " border-radius: %1px; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                    " stop:0 #5aa0e8, stop:1 #1f5fa8); }"
                                    "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                    " stop:0 #79b6f2, stop:1 #1f5fa8); }"
                                    "QPushButton:pressed { background: #1f5fa8; }"
                                    "QPushButton:disabled { color: rgba(255,255,255,170);"
                                    " background: #a9c7e6; border-color: #c9dcef; }")
                         .arg(geometry.height() / 2));
    return b;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setFont(chartFont(14));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kTeal);
    l->setPalette(pal);
    return l;
}

// The stored state of every lesson, as the statistics page shows it.
struct LessonSlot {
    // One lesson's three stored results; lessons with no row keep all three at zero.
    double score = 0, sz_score = 0, zz_score = 0;
};

std::array<LessonSlot, LessonCount> readLessonSlots()
{
    // Rows come ordered by lesson and then id, so when a lesson has several rows the one with the
    // highest id is written last and wins; lesson numbers outside 0 to LessonCount-1 are skipped.
    std::array<LessonSlot, LessonCount> stored{};
    QSqlQuery q = platform::exec(QStringLiteral("select lession_idx, score, sz_score, zz_score from lession_state"
                                                " where dj=? order by lession_idx asc, id asc"),
                                 {1});
    while (q.next()) {
        const int k = q.value(0).toInt();
        if (k < 0 || k >= LessonCount)
            continue;
        stored[k] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    }
    // A query error is only checked after reading and is thrown as DbError, which FillCharts()
    // turns into a message.
    if (q.lastError().isValid())
        throw platform::DbError(q.lastError().text());
    return stored;
}

// The scores of the 25 item records of one lesson, in record order.
std::array<double, 25> readItemScores(int lesson)
{
    // At most the first 25 rows by id are read; if fewer exist, the remaining records stay 0.
    std::array<double, 25> scores{};
    QSqlQuery q = platform::exec(
        QStringLiteral("select score from score where dj=? and lession_idx=? order by id asc limit 25"), {1, lesson});
    for (int r = 0; r < 25 && q.next(); ++r)
        scores[r] = q.value(0).toDouble();
    if (q.lastError().isValid())
        throw platform::DbError(q.lastError().text());
    return scores;
}

} // namespace

void TForm1::buildChartPages()
{
    // ---- Statistics page: growth curves over the step bars.
    QWidget *stats = page(QStringLiteral("bskntbsht2"));
    // The picture lists are static, so they are loaded on the first build and reused after.
    static const platform::ImageList mainPics(QStringLiteral("tb_main"));
    static const platform::ImageList mainHover(QStringLiteral("tb_main_hover"));
    static const platform::ImageList stepPics(QStringLiteral("tb_step"));
    static const platform::ImageList stepHover(QStringLiteral("tb_step_hover"));
    SpeedButton9 = new platform::PictureButton(stats);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setGeometry(26, 26, 72, 72);
    SpeedButton9->setPictures(mainPics.picture(1), mainHover.picture(1));
    SpeedButton9->setCursor(Qt::PointingHandCursor);
    caption(stats, "Label67", QStringLiteral("成长曲线 "), QRect(10, 100, 104, 22));
    SpeedButton10 = new platform::PictureButton(stats);
    SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    SpeedButton10->setGeometry(26, 146, 72, 72);
    SpeedButton10->setPictures(stepPics.picture(4), stepHover.picture(4));
    SpeedButton10->setCursor(Qt::PointingHandCursor);
    caption(stats, "Label66", QStringLiteral("每课成绩 "), QRect(10, 220, 104, 22));
    // Both page buttons report the mouse leaving to the same handler as the toolbar buttons.
    for (platform::PictureButton *b : {SpeedButton9, SpeedButton10})
        connect(b, &platform::PictureButton::mouseLeft, this, &TForm1::ToolButton1MouseLeave);
    connect(SpeedButton9, &QAbstractButton::clicked, this, &TForm1::SpeedButton9Click);
    connect(SpeedButton10, &QAbstractButton::clicked, this, &TForm1::SpeedButton10Click);

    CheckBox3 = new QCheckBox(QStringLiteral("显示成绩"), stats);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(22, 266, 96, 26);
    CheckBox3->setFont(chartFont(14));
    CheckBox3->setCursor(Qt::PointingHandCursor);
    CheckBox3->setFocusPolicy(Qt::NoFocus);
    CheckBox3->setStyleSheet(QStringLiteral(
        "QCheckBox { color: #1f5fa8; background: transparent; spacing: 6px; }"
        "QCheckBox::indicator { width: 15px; height: 15px; border: 1px solid #5aa0e8; border-radius: 3px;"
        " background: white; }"
        "QCheckBox::indicator:checked { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #5aa0e8,"
        " stop:1 #1f5fa8); border-color: #1f5fa8; }"));
    connect(CheckBox3, &QAbstractButton::toggled, this, &TForm1::CheckBox3Click);

    // The step-bar chart and the growth-curve chart share one area and lie on top of each other;
    // which one is seen depends on which is raised or hidden.
    const QRect chartArea(126, 10, 728, 386);
    Chart1 = chartView(stats, "Chart1", QStringLiteral("每课成绩"), chartArea);
    {
        QChart *c = Chart1->chart();
        QStringList labels;
        for (const char *l : kStepLabels)
            labels << QString::fromUtf8(l);
        QBarCategoryAxis *x = categoryAxis(c, labels);
        x->setLabelsFont(chartFont(15, true));
        // A fixed scale up to the best possible 300, ruled every 50, with room
        // above it for the value mark of a full bar.
        QValueAxis *y = valueAxis(c, 340, 7);
        // Dynamic ticks anchored at 0 with interval 50 replace the even tick count, giving rules
        // at 0, 50, ... 300 on the 0 to 340 scale.
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(50);
        // Three bars at three places, one per step, each in its own kStepColours colour; the bar
        // width is narrowed after colouredBars() sets its default.
        Series1 = colouredBars(c, "Series1", 3, 3, kStepColours, 3, x, y);
        Series1->setBarWidth(0.42);
    }

    Chart3 = chartView(stats, "Chart3", QStringLiteral("成长曲线"), chartArea);
    {
        QChart *c = Chart3->chart();
        QStringList labels;
        for (int i = 0; i < LessonCount; ++i)
            labels << QString::number(i + 1);
        QBarCategoryAxis *x = categoryAxis(c, labels);
        x->setTitleText(QStringLiteral("课程"));
        x->setGridLineVisible(true);
        // The 0 to 100 range is only a start; FillCharts() resets it from the stored results.
        QValueAxis *y = valueAxis(c, 100, 6);
        static const platform::ImageList legendPics(QStringLiteral("legend"));
        for (int s = 0; s < 3; ++s) {
            auto *line = new QLineSeries;
            line->setObjectName(QString::fromUtf8(kCurveTitles[s]));
            line->setName(QString::fromUtf8(kCurveTitles[s]));
            QPen pen(kCurveColours[s], 2.2);
            line->setPen(pen);
            // Small rings at the points.
            line->setPointsVisible(true);
            line->setLightMarker(ring(kCurveColours[s]));
            line->setMarkerSize(9);
            line->setPointLabelsVisible(false);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            line->setPointLabelsFont(chartFont(12, true));
            line->setPointLabelsColor(kCurveColours[s].darker(120));
            line->setPointLabelsClipping(false);
            // One point per lesson at y 0, so that FillCharts() can replace point i for every
            // lesson.
            for (int i = 0; i < LessonCount; ++i)
                line->append(i, 0);
            c->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
            connect(line, &QXYSeries::clicked, this, [this, line](const QPointF &p) {
                // The click's x is rounded to the nearest lesson and clamped; a click at x 3.4
                // selects lesson index 3.
                Chart3ClickSeries(line, std::clamp(int(std::lround(p.x())), 0, LessonCount - 1));
            });
            Chart3Series[s] = line;
        }
        QLegend *legend = c->legend();
        legend->show();
        legend->setAlignment(Qt::AlignTop);
        legend->setFont(chartFont(14));
        legend->setLabelColor(kInk);
        legend->setMarkerShape(QLegend::MarkerShapeRectangle);
        // Legend markers come in series order, so marker s gets legend picture s; a missing
        // picture leaves the marker in the series colour.
        const QList<QLegendMarker *> markers = legend->markers();
        for (int s = 0; s < markers.size() && s < 3; ++s) {
            const QPixmap pic = legendPics.picture(s);
            if (!pic.isNull())
                markers[s]->setBrush(QBrush(pic));
        }
    }
    // The curves start in front, and markFrontChart() stresses their caption to match.
    Chart3->raise();
    markFrontChart();

    // ---- Item-score page.
    QWidget *items = page(QStringLiteral("bskntbsht9"));
    Chart2 = chartView(items, "Chart2", QStringLiteral("成绩统计"), QRect(10, 10, 844, 386));
    {
        QChart *c = Chart2->chart();
        // The larger bottom margin leaves room for the labels that start a line lower and for the
        // page buttons placed inside this view.
        c->setMargins(QMargins(8, 4, 12, 46));
        QStringList labels;
        for (const char *l : kItemLabels)
            labels << QString::fromUtf8(l);
        // The empty places of the third page: no bar, no label.
        for (int k = kItemBars; k < kItemPoints; ++k)
            labels << QString(k - kItemBars + 1, QChar(0x200b));
        QBarCategoryAxis *x = categoryAxis(c, labels);
        x->setLabelsFont(chartFont(14));
        QValueAxis *y = valueAxis(c, 120, 7);
        // Twenty-two bars over thirty places, coloured ten per page.
        BarSeries1 = colouredBars(c, "BarSeries1", kItemBars, kItemPoints, kBarColours, kBarsPerPage, x, y);
    }
    // The page and return buttons are children of the chart view, drawn over its lower right
    // corner.
    Button8 = pillButton(Chart2, "Button8", QStringLiteral("<<"), QRect(560, 340, 76, 32));
    Button9 = pillButton(Chart2, "Button9", QStringLiteral(">>"), QRect(648, 340, 76, 32));
    Button5 = pillButton(Chart2, "Button5", QStringLiteral("返回"), QRect(736, 340, 90, 32));
    connect(Button8, &QAbstractButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QAbstractButton::clicked, this, &TForm1::Button9Click);
    connect(Button5, &QAbstractButton::clicked, this, &TForm1::Button5Click);
    // Starts on page 0, which shows places 0 to 9 and disables the "<<" button.
    showChart2Page(0);
}

bool TForm1::FillCharts(int lesson, int mode)
{
    // An out-of-range lesson falls back to lesson 0 rather than failing.
    if (lesson < 0 || lesson >= LessonCount)
        lesson = 0;
    // Mode 1 fills the curves and step bars, mode 2 the item bars; any other mode changes nothing
    // and still returns true.
    try {
        if (mode == 1) {
            const std::array<LessonSlot, LessonCount> stored = readLessonSlots();
            double top = 0;
            for (int i = 0; i < LessonCount; ++i) {
                Chart3Series[0]->replace(i, QPointF(i, stored[i].sz_score));
                Chart3Series[1]->replace(i, QPointF(i, stored[i].zz_score));
                Chart3Series[2]->replace(i, QPointF(i, stored[i].score));
                // top is the highest of all three results over all lessons.
                top = std::max({top, stored[i].score, stored[i].sz_score, stored[i].zz_score});
            }
            // The value axis follows the highest result, with room for the marks.
            auto *y = qobject_cast<QValueAxis *>(Chart3->chart()->axes(Qt::Vertical).value(0));
            if (y) {
                // For a top of 80 the range first becomes 0 to 84.8, and applyNiceNumbers then
                // widens it to tidy tick values; with every result 0 the range is 0 to 100.
                y->setRange(0, top > 0 ? top * 1.06 : 100);
                y->applyNiceNumbers();
            }
            // The step bars show only the chosen lesson, while the curves show every lesson.
            const LessonSlot &s = stored[lesson];
            setBar(Series1, 0, s.score);
            setBar(Series1, 1, s.sz_score);
            setBar(Series1, 2, s.zz_score);
        } else if (mode == 2) {
            const std::array<double, 25> scores = readItemScores(lesson);
            // recordOfBar() skips record 18: bar 17 shows record 17, bar 18 shows record 19 and
            // bar 21 shows record 22.
            for (int b = 0; b < kItemBars; ++b)
                setBar(BarSeries1, b, scores[recordOfBar(b)]);
        }
    } catch (const platform::DbError &e) {
        platform::showError(e.text());
        return false;
    }
    return true;
}

void TForm1::ToolButton2Click()
{
    StopMedia();
    // The page is shown only once its charts could be filled.
    if (!FillCharts(ChartLesson, 1))
        return;
    // The page control is shown before the statistics page is made active.
    showPageControl();
    setActivePage(QStringLiteral("bskntbsht2"));
}

void TForm1::ToolButton19Click()
{
    StopMedia();
    // As with the statistics page, a failed read leaves the current page as it is.
    if (!FillCharts(ChartLesson, 2))
        return;
    setActivePage(QStringLiteral("bskntbsht9"));
}

void TForm1::showChart2Page(int page)
{
    // The page is clamped to 0 to 2, so stepping past either end repeats the end page.
    m_chart2Page = std::clamp(page, 0, kItemPages - 1);
    auto *x = qobject_cast<QBarCategoryAxis *>(Chart2->chart()->axes(Qt::Horizontal).value(0));
    const QStringList labels = x->categories();
    // The range runs from place 10p to 10p+9; page 2 shows places 20 to 29, that is bars 20 and 21
    // and the eight empty places.
    x->setRange(labels.at(m_chart2Page * kBarsPerPage), labels.at(m_chart2Page * kBarsPerPage + kBarsPerPage - 1));
    // "<<" is disabled on the first page and ">>" on the last.
    Button8->setEnabled(m_chart2Page > 0);
    Button9->setEnabled(m_chart2Page < kItemPages - 1);
}

void TForm1::Button8Click() { showChart2Page(m_chart2Page - 1); }
void TForm1::Button9Click() { showChart2Page(m_chart2Page + 1); }
// Returns to the page named bskntbsht1.
void TForm1::Button5Click() { setActivePage(QStringLiteral("bskntbsht1")); }

// The caption of the chart in front stands out.
void TForm1::markFrontChart()
{
    // The curves count as in front while Chart3 is not hidden; Label67 belongs to the curves and
    // Label66 to the step bars.
    const bool curves = !Chart3->isHidden();
    for (auto [name, front] : {std::pair{"Label67", curves}, std::pair{"Label66", !curves}}) {
        // Labels are looked up by name on the statistics page; a label not found is skipped.
        if (QLabel *l = page(QStringLiteral("bskntbsht2"))->findChild<QLabel *>(QString::fromLatin1(name))) {
            QFont f = l->font();
            f.setBold(front);
            l->setFont(f);
            QPalette pal = l->palette();
            // The front caption turns bold and deep blue, the other back to normal weight and
            // teal.
            pal.setColor(QPalette::WindowText, front ? kDeepBlue : kTeal);
            l->setPalette(pal);
        }
    }
}

void TForm1::SpeedButton9Click()
{
    // Chart3 must be shown again after SpeedButton10Click() hid it, and raised over Chart1.
    Chart3->show();
    Chart3->raise();
    markFrontChart();
}

void TForm1::SpeedButton10Click()
{
    // Hiding Chart3 uncovers Chart1 beneath it, and markFrontChart() then sees Chart3 hidden.
    Chart1->show();
    Chart3->hide();
    markFrontChart();
}

void TForm1::CheckBox3Click()
{
    const bool on = CheckBox3->isChecked();
    // The check box shows or hides the value labels on all three curves at once.
    for (QLineSeries *s : Chart3Series)
        s->setPointLabelsVisible(on);
}

void TForm1::Chart3ClickSeries(QXYSeries *series, int index)
{
    // A missing series or an index outside its points shows nothing.
    if (!series || index < 0 || index >= series->count())
        return;
    // The value is printed in the shortest general form, so 72.5 shows as "72.5" and 80 as "80".
    const QString hint = QString::number(series->at(index).y(), 'g');
    // The old hint is hidden first so that the new one appears at the current cursor position.
    QToolTip::hideText();
    Chart3->setToolTip(hint);
    QToolTip::showText(QCursor::pos(), hint, Chart3);
}
