// Tests of the main window's statistics pages.
// The statistics pages: the growth curves and step bars ("成长记录") and the
// item scores of one lesson ("本节成绩"), filled from the stored results only,
// with the item chart's paging, the value marks, the hint of a clicked curve
// point and what a database error leaves behind.
#include "app/mainwindow.h"
#include "course/model.h"
#include "course/store.h"
#include "platform/widgets.h"
#include "reading/readingwindow.h"
#include "support/mainwindowfixture.h"
#include "support/testenv.h"
#include "training/exercisewindow.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QStackedWidget>
#include <QValueAxis>
#include <QtTest>
#include <array>
#include <memory>

namespace {

// The height of bar j (each bar is drawn by a set of its own).
double bar(QAbstractBarSeries *s, int j)
{
    double v = 0;
    for (QBarSet *set : s->barSets())
        v += set->at(j);
    return v;
}

// The value written above bar j.
double mark(QAbstractBarSeries *s, int j)
{
    for (QAbstractSeries *m : s->chart()->series())
        if (m->objectName() == s->objectName() + QStringLiteral("Marks"))
            return static_cast<QXYSeries *>(m)->at(j).y();
    return -1;
}

QBarCategoryAxis *bottomAxis(QChartView *v)
{
    return qobject_cast<QBarCategoryAxis *>(v->chart()->axes(Qt::Horizontal).value(0));
}

// Stores a lesson as a finished run would: its 25 item records and its state.
void store(int lesson, const std::array<float, 25> &records)
{
    for (int k = 0; k < 25; ++k)
        ItemResult[k] = TItemResult{records[k], 0, QString(), 0, 0, 0};
    LessonState[lesson] = {};
    for (int k = 0; k < 18; ++k)
        LessonState[lesson].score += records[k];
    LessonState[lesson].sz_score = records[19] + records[20] + records[21];
    LessonState[lesson].zz_score = records[22];
    SaveLessonResult(1, lesson);
}

// Item records whose values tell them apart: record k holds k + 1.5, the
// spare records 19 and 25 hold values that no bar may show.
std::array<float, 25> distinctRecords()
{
    std::array<float, 25> r{};
    for (int k = 0; k < 25; ++k)
        r[k] = float(k) + 1.5f;
    r[18] = 99;
    r[24] = 98;
    return r;
}

// The chart as it is on screen, and a rectangle of its scene in the picture's pixels.
QImage drawn(QChartView *v)
{
    QCoreApplication::processEvents(); // lets the chart lay itself out
    return v->grab().toImage();
}

QRect inView(QChartView *v, const QRectF &scene) { return v->mapFromScene(scene).boundingRect(); }

// The rows of a band of the picture (columns left..right, rows top..bottom)
// that hold ink: a pixel darker than the light card, its grid and its axes.
QList<int> inkRows(const QImage &img, int left, int right, int top, int bottom)
{
    QList<int> rows;
    for (int y = std::max(top, 0); y <= bottom && y < img.height(); ++y)
        for (int x = std::max(left, 0); x <= right && x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 110) {
                rows << y;
                break;
            }
    return rows;
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::MainWindowFixture> fx;
    testing::TestEnv *env = nullptr;
    TForm1 *w = nullptr;

    QLineSeries *curve(const char *title) const
    {
        for (QLineSeries *s : w->Chart3Series)
            if (s->name() == QString::fromUtf8(title))
                return s;
        return nullptr;
    }
    QAbstractButton *button(const char *name) const
    {
        return w->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }

private slots:
    void init()
    {
        fx = std::make_unique<testing::MainWindowFixture>();
        env = &fx->env;
        w = fx->w;
        w->showCoursePanel();
    }

    void cleanup()
    {
        fx->finish();
        fx.reset();
    }

    void growthCurvesAndStepBars()
    {
        env->sql("insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) values(1,0,84,257.5,100,1);"
                 "insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) values(1,2,92.5,277.5,95,1);"
                 // rows the records have no place for, and rows of another learner
                 "insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) values(1,20,50,50,50,0);"
                 "insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) values(1,-1,50,50,50,0);"
                 "insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) values(2,5,60,60,60,0)");
        button("ToolButton2")->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht2"));
        QVERIFY(w->Panel12->isHidden());
        QVERIFY(!w->PageControl1->isHidden());

        // Legend order, 20 points each, labelled 1 to 20.
        const char *titles[3] = {"方法实战", "自主训练", "眼商训练"};
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(w->Chart3Series[s]->name(), QString::fromUtf8(titles[s]));
            QCOMPARE(w->Chart3Series[s]->count(), 20);
        }
        QCOMPARE(bottomAxis(w->Chart3)->categories().first(), QStringLiteral("1"));
        QCOMPARE(bottomAxis(w->Chart3)->categories().last(), QStringLiteral("20"));
        QCOMPARE(bottomAxis(w->Chart3)->titleText(), QStringLiteral("课程"));
        QCOMPARE(curve("眼商训练")->at(2).y(), 92.5);
        QCOMPARE(curve("方法实战")->at(2).y(), 277.5);
        QCOMPARE(curve("自主训练")->at(2).y(), 95.0);
        QCOMPARE(curve("眼商训练")->at(0).y(), 84.0);
        for (int i : {1, 3, 5, 19})
            for (QLineSeries *s : w->Chart3Series)
                QCOMPARE(s->at(i).y(), 0.0);
        auto *y = qobject_cast<QValueAxis *>(w->Chart3->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(y->max() >= 277.5);

        // Before any lesson was clicked the bars are lesson 1's; later those of ChartLesson.
        QCOMPARE(bar(w->Series1, 0), 84.0);
        QCOMPARE(bar(w->Series1, 1), 257.5);
        QCOMPARE(bar(w->Series1, 2), 100.0);
        QCOMPARE(mark(w->Series1, 1), 257.5);
        ChartLesson = 2;
        button("ToolButton2")->click();
        QCOMPARE(bar(w->Series1, 0), 92.5);
        QCOMPARE(bar(w->Series1, 1), 277.5);
        QCOMPARE(bar(w->Series1, 2), 95.0);
        ChartLesson = 7;
        button("ToolButton2")->click();
        for (int j = 0; j < 3; ++j)
            QCOMPARE(bar(w->Series1, j), 0.0);
    }

    void itemScoresOfOneLessonByPages()
    {
        store(0, distinctRecords());
        // A lesson's results in memory that were never saved do not show.
        ItemResult[0].score = 6;
        ItemResult[22].score = 100;
        LessonState[0].score = 100;
        button("ToolButton19")->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht9"));
        for (int j = 0; j < 18; ++j)
            QCOMPARE(bar(w->BarSeries1, j), j + 1.5);
        for (int j = 18; j < 22; ++j) // items 20-23: records 20-23
            QCOMPARE(bar(w->BarSeries1, j), j + 2.5);
        QCOMPARE(mark(w->BarSeries1, 21), 23.5);
        QCOMPARE(w->BarSeries1->barSets().size(), 22); // the spare records stay out
        for (int j = 22; j < 30; ++j)
            QCOMPARE(bar(w->BarSeries1, j), 0.0);

        // Pages of ten: items 1-10, items 11-18 with two reading items, the last two.
        QBarCategoryAxis *x = bottomAxis(w->Chart2);
        QCOMPARE(x->count(), 30);
        QCOMPARE(x->min(), QStringLiteral("横之"));
        button("Button8")->click();
        QCOMPARE(w->chart2Page(), 0);
        QCOMPARE(x->min(), QStringLiteral("横之"));
        button("Button9")->click();
        QCOMPARE(x->min(), QStringLiteral("舒尔特表"));
        QCOMPARE(x->max(), QStringLiteral("直视阅读"));
        button("Button9")->click();
        QCOMPARE(x->min(), QStringLiteral("面式阅读"));
        button("Button9")->click();
        QCOMPARE(w->chart2Page(), 2);
        QCOMPARE(x->min(), QStringLiteral("面式阅读"));
        // A new fill keeps the page shown.
        button("ToolButton19")->click();
        QCOMPARE(w->chart2Page(), 2);
        button("Button8")->click();
        QCOMPARE(w->chart2Page(), 1);

        button("Button5")->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1"));
    }

    void emptyDatabaseShowsZeroes()
    {
        button("ToolButton19")->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht9"));
        for (int j = 0; j < 22; ++j) {
            QCOMPARE(bar(w->BarSeries1, j), 0.0);
            QCOMPARE(mark(w->BarSeries1, j), 0.0);
        }
        button("ToolButton2")->click();
        for (QLineSeries *s : w->Chart3Series)
            for (int i = 0; i < 20; ++i)
                QCOMPARE(s->at(i).y(), 0.0);
        for (int j = 0; j < 3; ++j)
            QCOMPARE(bar(w->Series1, j), 0.0);
    }

    void curvesOrBarsAndTheirMarks()
    {
        env->sql("insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) values(1,2,82.5,240,90,0)");
        env->boxes.allow(QStringLiteral("背景音乐")); // the first activation starts the music
        w->resize(1280, 800);
        w->show();
        button("ToolButton2")->click();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->Chart3->isVisible());

        // The marks of all 60 points come and go together.
        w->CheckBox3->click();
        for (QLineSeries *s : w->Chart3Series)
            QVERIFY(s->pointLabelsVisible());
        w->CheckBox3->click();
        for (QLineSeries *s : w->Chart3Series)
            QVERIFY(!s->pointLabelsVisible());

        // A click on the point of lesson 3 on the green curve gives its value as the hint.
        QLineSeries *green = curve("眼商训练");
        const QPointF scene = w->Chart3->chart()->mapToPosition(QPointF(2, 82.5), green);
        const QPoint at = w->Chart3->mapFromScene(scene);
        QTest::mouseClick(w->Chart3->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w->Chart3->toolTip(), QStringLiteral("82.5"));
        w->Chart3ClickSeries(curve("自主训练"), 2);
        QCOMPARE(w->Chart3->toolTip(), QStringLiteral("90"));

        // The bars stay in front until the curves are asked for, across visits.
        w->SpeedButton10->click();
        QVERIFY(w->Chart3->isHidden());
        QVERIFY(w->Chart1->isVisible());
        button("ToolButton1")->click();
        button("ToolButton2")->click();
        QVERIFY(w->Chart3->isHidden());
        w->SpeedButton9->click();
        QVERIFY(w->Chart3->isVisible());
    }

    // Every value mark of the step bars stands whole inside the chart, the
    // best possible 300 included: none is cut at the top of the plot.
    void stepMarksShowWhole_data()
    {
        QTest::addColumn<double>("eye");
        QTest::addColumn<double>("method");
        QTest::addColumn<double>("free");
        QTest::newRow("full marks") << 100.0 << 300.0 << 100.0;
        QTest::newRow("near the top") << 92.5 << 290.0 << 87.5;
        QTest::newRow("low") << 6.0 << 12.5 << 0.0;
    }

    void stepMarksShowWhole()
    {
        QFETCH(double, eye);
        QFETCH(double, method);
        QFETCH(double, free);
        env->sql(QStringLiteral("insert into lession_state(dj,lession_idx,score,sz_score,zz_score,passed) "
                                "values(1,0,%1,%2,%3,1)")
                     .arg(eye)
                     .arg(method)
                     .arg(free));
        env->boxes.allow(QStringLiteral("背景音乐"));
        w->resize(1280, 800);
        w->show();
        button("ToolButton2")->click();
        w->SpeedButton10->click();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QChart *chart = w->Chart1->chart();
        const QImage img = drawn(w->Chart1);
        const QRect plot = inView(w->Chart1, chart->mapToScene(chart->plotArea()).boundingRect());
        QFont markFont;
        for (QAbstractSeries *m : chart->series())
            if (m->objectName() == QStringLiteral("Series1Marks"))
                markFont = static_cast<QXYSeries *>(m)->pointLabelsFont();
        const double values[3] = {eye, method, free};
        for (int b = 0; b < 3; ++b) {
            const QPoint top = w->Chart1->mapFromScene(chart->mapToPosition(QPointF(b, values[b]), w->Series1));
            // The ink between the plot's top edge and the bar's top is the mark.
            const QList<int> rows = inkRows(img, top.x() - 24, top.x() + 24, plot.top(), top.y() - 2);
            const QString text = QString::number(values[b]);
            QVERIFY2(!rows.isEmpty(), qPrintable("no mark over " + text));
            QVERIFY2(rows.first() > plot.top() + 1, qPrintable("the mark of " + text + " is cut at the top"));
            const int height = QFontMetrics(markFont).tightBoundingRect(text).height();
            QVERIFY2(rows.last() - rows.first() + 1 >= height - 1,
                     qPrintable(QString("the mark of %1 is %2 of %3 rows high")
                                    .arg(text)
                                    .arg(rows.last() - rows.first() + 1)
                                    .arg(height)));
        }
    }

    // The labels "综合闪卡" and "与众不同" stand one line lower than their neighbours.
    void twoItemLabelsOneLineLower()
    {
        store(0, distinctRecords());
        env->boxes.allow(QStringLiteral("背景音乐"));
        w->resize(1280, 800);
        w->show();
        button("ToolButton19")->click();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QChart *chart = w->Chart2->chart();
        QBarCategoryAxis *x = bottomAxis(w->Chart2);
        const int line = QFontMetrics(x->labelsFont()).lineSpacing();
        // The top row of the ink of the label under bar j on the page shown.
        auto labelTop = [&](const QImage &img, int j) {
            const QRect plot = inView(w->Chart2, chart->mapToScene(chart->plotArea()).boundingRect());
            const int cx = w->Chart2->mapFromScene(chart->mapToPosition(QPointF(j, 0), w->BarSeries1)).x();
            const QList<int> rows = inkRows(img, cx - 28, cx + 28, plot.bottom() + 4, w->Button8->y() - 2);
            return rows.isEmpty() ? -1 : rows.first();
        };
        const struct {
            int page, lower, neighbour;
        } cases[] = {{0, 9, 8}, {1, 11, 10}, {1, 11, 12}};
        for (const auto &c : cases) {
            while (w->chart2Page() < c.page)
                button("Button9")->click();
            const QImage img = drawn(w->Chart2);
            const int lower = labelTop(img, c.lower), neighbour = labelTop(img, c.neighbour);
            QVERIFY(lower > 0 && neighbour > 0);
            QVERIFY2(qAbs(lower - neighbour - line) <= 3,
                     qPrintable(QString("label %1 starts at %2, label %3 at %4, a line is %5")
                                    .arg(c.lower)
                                    .arg(lower)
                                    .arg(c.neighbour)
                                    .arg(neighbour)
                                    .arg(line)));
        }
    }

    void databaseErrorLeavesPageAndCharts()
    {
        store(0, distinctRecords());
        button("ToolButton19")->click();
        w->Button5Click(); // back to the entry page
        env->sql("drop table score");
        env->boxes.expect(QStringLiteral("score"));
        button("ToolButton19")->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1"));
        QCOMPARE(bar(w->BarSeries1, 3), 4.5);

        env->sql("drop table lession_state");
        w->showCoursePanel();
        env->boxes.expect(QStringLiteral("lession_state"));
        button("ToolButton2")->click();
        QVERIFY(!w->Panel12->isHidden());
        QVERIFY(w->PageControl1->isHidden());
    }
};

QTEST_MAIN(TestCharts)
#include "test_charts.moc"
