// Tests of the free-reading viewer.
// The free-reading viewer on the virtual clock: page layouts and paging on a
// known window, every highlight mode's steps and waits, pause and stop, the
// follow modes, and the settings kept between runs of the program.
#include "platform/settings.h"
#include "platform/sound.h"
#include "reading/readingbox.h"
#include "reading/textengine.h"
#include "reading/viewer.h"
#include "reading/viewercolorbox.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Sound that also notes what the viewer shows at every beat.
class BeatLog : public platform::RecordingSound {
public:
    void playEffect(const QString &name) override
    {
        RecordingSound::playEffect(name);
        if (name == QLatin1String("mybeep") && onBeat)
            onBeat();
    }
    std::function<void()> onBeat;
};

struct Beat {
    qint64 at;
    QString lit; // the lit characters of the column, rows joined by "|"
};

struct Box {
    qint64 at;
    QRect geometry;
    QStringList rows;
};

// n rows of `chars` characters each, one paragraph a row.
QString shortLines(int n, int chars = 4)
{
    const QString pool = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥");
    QStringList lines;
    for (int r = 0; r < n; ++r) {
        QString line;
        for (int c = 0; c < chars; ++c)
            line += pool.at((r * chars + c) % pool.size());
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString litText(const ReadingBox *box)
{
    QStringList parts;
    for (int r = 0; r < box->rowCount(); ++r)
        parts << box->blackText(r);
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestViewer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layouts_data();
    void layouts();
    void pagingAndColours();
    void highlightSteps_data();
    void highlightSteps();
    void halfLinesKeepTheSpeed_data();
    void halfLinesKeepTheSpeed();
    void runThroughPagesKeepsDeadlines();
    void pauseStopAndManualSwitch();
    void followModes_data();
    void followModes();
    void followPauseAndBoxSize();
    void rhythmTickShows();
    void settingsFirstStart();
    void settingsRestored();

private:
    void open(const QString &text, int layout = lmBook, int sizeIndex = 1, int speedIndex = 0, int mode = 4);
    void openFollow(const QString &text, int mode, int speedIndex = 3);
    std::unique_ptr<testing::TestEnv> env;
    BeatLog log;
    TForm6 *v = nullptr;
};

void TestViewer::init()
{
    env = std::make_unique<testing::TestEnv>(false);
    platform::setSoundBackend(&log);
    log.events.clear();
    log.onBeat = nullptr;
    Form6 = v = new TForm6;
    v->resize(1280, 800); // text area 1079 x 759
}

void TestViewer::cleanup()
{
    delete v;
    Form6 = v = nullptr;
    env->clock.advance(10); // the runs find their window gone
    platform::setSoundBackend(&env->sound);
    QVERIFY(env->boxes.unexpected.isEmpty());
    env.reset();
}

void TestViewer::open(const QString &text, int layout, int sizeIndex, int speedIndex, int mode)
{
    v->ComboBox4->setCurrentIndex(layout);
    v->ComboBox3->setCurrentIndex(sizeIndex);
    v->ComboBox2->setCurrentIndex(speedIndex);
    v->ComboBox5->setCurrentIndex(mode);
    // What the library does before it opens an article.
    v->ArticleText = text;
    v->show();
    v->Panel1->show();
    v->Panel9->hide();
    v->Button1Tag = 0;
    v->StopFlag = false;
    v->OpenArticle(v->ArticleText);
}

void TestViewer::openFollow(const QString &text, int mode, int speedIndex)
{
    v->ComboBox6->setCurrentIndex(mode);
    v->ComboBox7->setCurrentIndex(speedIndex);
    v->ComboBox7Change();
    v->ArticleText = text;
    v->show();
    v->Panel9->show();
    v->Panel1->hide();
    v->StopFlag = false;
    v->OpenFollow();
}

// ------------------------------------------------------------ page panel

void TestViewer::layouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("width");
    QTest::newRow("book") << int(lmBook) << QList<int>{40} << 1079 - 80;
    QTest::newRow("newspaper") << int(lmNewspaper) << QList<int>{40, 539 + 40} << 539 - 80;
    QTest::newRow("magazine") << int(lmMagazine) << QList<int>{40, 359 + 40, 718 + 40} << 359 - 80;
}

void TestViewer::layouts()
{
    QFETCH(int, layout);
    QFETCH(QList<int>, lefts);
    QFETCH(int, width);
    // Long enough for two pages and a bit; a character outside GBK survives.
    const QString text = QStringLiteral("𠀀") + shortLines(200);
    open(text, layout);
    ReadingBox *cols[3] = {v->RichEdit1, v->RichEdit2, v->RichEdit3};
    const int n = int(lefts.size());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cols[i]->isVisible(), i < n);
        if (i < n)
            QCOMPARE(cols[i]->geometry(), QRect(lefts[i], 30, width, 759 - 60));
    }
    QCOMPARE(v->RichEdit4->size(), v->RichEdit1->size());
    // Lines per page and per line as the one text engine measures them.
    const QFont font = v->RichEdit4->font();
    QCOMPARE(font.pixelSize(), 32); // "普通字号", 24 points
    QCOMPARE(v->PageLines, GetLinesPerPage(font, width, 699));
    QCOMPARE(v->LineChars, int(WrapRows(QStringLiteral("测试宽度").repeated(50), font, width).value(0).size()));
    const QStringList rows = WrapRows(text, font, width);
    QCOMPARE(v->RichEdit4->rows(), rows);
    QVERIFY(cols[0]->row(0).startsWith(QStringLiteral("𠀀")));

    // Pages step over all columns; the last page fills its columns in order.
    const int step = v->PageLines * n;
    int pages = 1;
    while (v->PageMove(true)) {
        ++pages;
        QCOMPARE(v->RichEdit4Tag, (pages - 1) * step);
    }
    QCOMPARE(pages, (int(rows.size()) + step - 1) / step);
    int shown = 0;
    for (int i = 0; i < n; ++i) {
        QCOMPARE(cols[i]->rows(), rows.mid(v->RichEdit4Tag + shown, v->PageLines));
        shown += cols[i]->rowCount();
    }
    QCOMPARE(v->RichEdit4Tag + shown, int(rows.size()));
    // Past the end nothing moves; back from the first page stays on it.
    const QStringList last = cols[0]->rows();
    QVERIFY(!v->PageMove(true));
    QCOMPARE(cols[0]->rows(), last);
    while (v->RichEdit4Tag > 0)
        QVERIFY(v->PageMove(false));
    QVERIFY(v->PageMove(false));
    QCOMPARE(v->RichEdit4Tag, 0);
    QCOMPARE(cols[0]->rows(), rows.mid(0, v->PageLines));
}

void TestViewer::pagingAndColours()
{
    open(shortLines(60), lmBook, 3);
    QCOMPARE(v->RichEdit1->font().pixelSize(), 96); // "超大字号", 72 points
    // System paging: the text colour with the first step lit.
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->row(0));
    // A scheme paints the whole text in its highlight colour.
    v->ComboBox10->setCurrentIndex(2);
    v->ComboBox10Change();
    QCOMPARE(v->RichEdit1->blackTextColor(), QColor(Qt::white));
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->rows().join(QLatin1Char('|')));
    QVERIFY(v->Button6->isVisibleTo(v) && v->Button1->isVisibleTo(v) && !v->Button5->isVisibleTo(v));
    // A size change goes back to the first page.
    v->PageMove(true);
    QVERIFY(v->RichEdit4Tag > 0);
    v->ComboBox3->setCurrentIndex(0);
    v->ComboBox3Change();
    QCOMPARE(v->RichEdit4Tag, 0);
    QCOMPARE(v->RichEdit1->font().pixelSize(), 21);
    QCOMPARE(ReadRegString(QStringLiteral("字体大小")), QStringLiteral("0"));

    // Manual paging: page buttons, the whole page in the highlight colour.
    v->ComboBox1->setCurrentIndex(pmManual);
    v->ComboBox1Change();
    QVERIFY(v->Button4->isVisibleTo(v) && v->Button5->isVisibleTo(v) && !v->Button6->isVisibleTo(v));
    QCOMPARE(v->ManualStop, 1);
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->rows().join(QLatin1Char('|')));
    v->Button5Click();
    QVERIFY(v->RichEdit4Tag > 0);
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->rows().join(QLatin1Char('|')));
    QCOMPARE(ReadRegString(QStringLiteral("翻页模式")), QStringLiteral("1"));

    // A scheme recolours the columns and keeps what is lit.
    v->ComboBox10->setCurrentIndex(1);
    v->ComboBox10Change();
    QCOMPARE(v->ColorBox1->selected(), QColor(0, 0, 128));
    QCOMPARE(v->RichEdit1->fadedTextColor(), ViewerColorBox::medGray());
    QCOMPARE(v->RichEdit1->blackTextColor(), QColor(Qt::white));
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->rows().join(QLatin1Char('|')));
    QCOMPARE(ReadRegString(QStringLiteral("缺省模式")), QStringLiteral("1"));

    // The font chosen in the dialog wraps the article too.
    QFont f = v->RichEdit1->font();
    f.setPixelSize(40);
    v->SetColumnFont(f);
    QCOMPARE(v->RichEdit4->font().pixelSize(), 40);
    QCOMPARE(v->PageLines, GetLinesPerPage(f, v->RichEdit1->width(), v->RichEdit1->height()));
}

void TestViewer::highlightSteps_data()
{
    // Rows of four characters; W is the wait of one whole line (LineChars at
    // 600 characters a minute, 100 ms each). A first half line waits for
    // LineChars div 2 characters, a second half for the rest of the line.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("lit");    // lit at each beat
    QTest::addColumn<QList<int>>("halves"); // wait after each beat, in half lines (first and second
                                            // halves by turns) or, negative, whole lines (W)
    QTest::newRow("1 half line") << 0 << 2 << QStringList{"甲乙", "丙丁", "|戊己", "|庚辛"} << QList<int>{1, 1, 1, 1};
    QTest::newRow("4 half lines over 3 rows")
        << 3 << 3 << QStringList{"甲乙|戊己|壬癸", "丙丁|庚辛|子丑"} << QList<int>{3, 3};
    QTest::newRow("1 line") << 4 << 3 << QStringList{"甲乙丙丁", "|戊己庚辛", "||壬癸子丑"} << QList<int>{-1, -1, -1};
    QTest::newRow("2 lines over 7 rows")
        << 5 << 7
        << QStringList{"甲乙丙丁|戊己庚辛", "||壬癸子丑|寅卯辰巳", "||||午未申酉|戌亥甲乙",
                       "||||||丙丁戊己"}
        << QList<int>{-2, -2, -2, -1};
    QTest::newRow("5 lines over 3 rows") << 8 << 3 << QStringList{"甲乙丙丁|戊己庚辛|壬癸子丑"} << QList<int>{-3};
}

void TestViewer::highlightSteps()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(QStringList, lit);
    QFETCH(QList<int>, halves);
    open(shortLines(rows), lmBook, 1, 0, mode);
    QCOMPARE(v->ViewSpeed, 600);
    QList<Beat> beats;
    log.onBeat = [&] { beats << Beat{env->clock.now(), litText(v->RichEdit1)}; };
    const qint64 W = 100LL * v->LineChars, first = 100LL * (v->LineChars / 2), second = W - first;
    QVERIFY(W > 0);
    v->Button6Click();
    QVERIFY(v->PacedRunning());
    qint64 end = 0;
    bool firstHalf = true;
    QVERIFY(env->clock.advanceUntil([&] { return !v->PacedRunning(); }, 600000, 1));
    QCOMPARE(beats.size(), lit.size());
    for (int i = 0; i < beats.size(); ++i) {
        QCOMPARE(beats[i].lit, lit[i]);
        QCOMPARE(beats[i].at, end);
        if (halves[i] > 0) {
            end += halves[i] * (firstHalf ? first : second);
            firstHalf = !firstHalf;
        } else {
            end -= halves[i] * W;
        }
    }
    QCOMPARE(env->clock.now(), end);
    // The run ends with the page in the text colour.
    QCOMPARE(litText(v->RichEdit1), QString());
}

void TestViewer::halfLinesKeepTheSpeed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("speedIndex");
    QTest::addColumn<int>("speed");
    QTest::newRow("1个半行加亮, 600 a minute") << 0 << 0 << 600;
    QTest::newRow("4个半行加亮, 3000 a minute, a shorter step at the end") << 3 << 12 << 3000;
}

void TestViewer::halfLinesKeepTheSpeed()
{
    // An article of five full lines in one paragraph, read in half lines: its
    // characters at the speed shown, also when a line has an odd number of them.
    QFETCH(int, mode);
    QFETCH(int, speedIndex);
    QFETCH(int, speed);
    open(QString(), lmBook, 1, speedIndex, mode);
    QVERIFY2(v->LineChars % 2 == 1, "an odd number of characters a line");
    QString text;
    for (int i = 0; i < 5 * v->LineChars; ++i)
        text += QChar(0x4E00 + (i * 37) % 500);
    open(text, lmBook, 1, speedIndex, mode);
    QCOMPARE(v->ViewSpeed, speed);
    QCOMPARE(v->RichEdit1->rowCount(), 5);
    const qint64 start = env->clock.now();
    v->Button6Click();
    QVERIFY(env->clock.advanceUntil([&] { return !v->PacedRunning(); }, 600000, 1));
    QCOMPARE(env->clock.now() - start, qint64(text.size()) * 60000 / speed);
}

void TestViewer::runThroughPagesKeepsDeadlines()
{
    // 1400 characters a minute is no whole number of ms per character: the
    // waits are truncated, and every beat still falls on start + k x wait.
    open(shortLines(100), lmNewspaper, 1, 4, 4);
    QCOMPARE(v->ViewSpeed, 1400);
    const qint64 wait = qint64(60000.0 / 1400 * v->LineChars);
    QCOMPARE(v->StepWait(4), int(wait));
    QList<qint64> at;
    log.onBeat = [&] { at << env->clock.now(); };
    v->Button6Click();
    const qint64 start = env->clock.now();
    QVERIFY(env->clock.advanceUntil([&] { return !v->PacedRunning(); }, 10000000, 7));
    QCOMPARE(at.size(), 100);
    for (int k = 0; k < at.size(); ++k)
        QCOMPARE(at[k], start + k * wait);
    QVERIFY(v->RichEdit4Tag > 0); // it went over the pages
    QVERIFY(!v->PacedRunning());
}

void TestViewer::pauseStopAndManualSwitch()
{
    open(shortLines(30), lmBook, 1, 0, 4);
    const qint64 W = 100LL * v->LineChars;
    QList<Beat> beats;
    log.onBeat = [&] { beats << Beat{env->clock.now(), litText(v->RichEdit1)}; };
    v->Button6Click();
    env->clock.advance(W / 2);
    v->Button1Click(); // pause in the middle of the first step
    QCOMPARE(v->Button1->text(), QStringLiteral("继续"));
    env->clock.advance(W * 20);
    // The step ran out, and the same step stays lit without beat or wait.
    QCOMPARE(beats.size(), 1);
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->row(0));
    v->Button1Click();
    QCOMPARE(v->Button1->text(), QStringLiteral("暂停"));
    env->clock.advance(1);
    QCOMPARE(beats.size(), 2); // the same step again, at once
    QCOMPARE(beats[1].lit, v->RichEdit1->row(0));
    const qint64 resumed = beats[1].at;
    env->clock.advance(W);
    QCOMPARE(beats.size(), 3);
    QCOMPARE(beats[2].at, resumed + W);
    QCOMPARE(beats[2].lit, QStringLiteral("|") + v->RichEdit1->row(1));

    // A speed change takes effect at the next wait.
    v->ComboBox2->setCurrentIndex(1); // 800
    v->ComboBox2Change();
    QCOMPARE(v->ViewSpeed, 800);
    env->clock.advance(W);
    QCOMPARE(beats.size(), 4);
    env->clock.advance(qint64(60000.0 / 800 * v->LineChars));
    QCOMPARE(beats.size(), 5);

    // Closing the window ends the run in the middle of a wait, paused or not.
    v->Button1Click();
    v->close();
    QVERIFY(v->StopFlag);
    env->clock.advance(1);
    QVERIFY(!v->PacedRunning());
    env->clock.advance(W * 10);
    QCOMPARE(beats.size(), 5);

    // Opened again (the opener clears the pause): switching to manual paging
    // during a run ends it at once.
    open(shortLines(30), lmBook, 1, 0, 4);
    QCOMPARE(v->Button1->text(), QStringLiteral("暂停"));
    v->Button6Click();
    env->clock.advance(W / 2);
    v->ComboBox1->setCurrentIndex(pmManual);
    v->ComboBox1Change();
    env->clock.advance(1);
    QVERIFY(!v->PacedRunning());
    QCOMPARE(v->RichEdit4Tag, 0);
    QCOMPARE(litText(v->RichEdit1), v->RichEdit1->rows().join(QLatin1Char('|')));
    const int before = int(beats.size());
    env->clock.advance(W * 10);
    QCOMPARE(beats.size(), before);
    v->Button6Click(); // hidden in manual paging: nothing starts
    QVERIFY(!v->PacedRunning());

    // An empty article: empty columns, no page to turn to, a run that ends at once.
    v->ComboBox1->setCurrentIndex(pmSystem);
    v->ComboBox1Change();
    open(QString());
    QCOMPARE(v->RichEdit1->rowCount(), 0);
    QVERIFY(!v->PageMove(true));
    v->Button6Click();
    env->clock.advance(1);
    QVERIFY(!v->PacedRunning());
    QCOMPARE(beats.size(), before);
}

// ------------------------------------------------------------ follow panel

void TestViewer::followModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("闪烁跟读") << 0;
    QTest::newRow("之字跟读") << 1;
    QTest::newRow("梯形跟读") << 2;
    QTest::newRow("垂直跟读") << 3;
}

void TestViewer::followModes()
{
    QFETCH(int, mode);
    // Defaults: 20 characters in 2 rows at 1200 a minute, a second a box.
    const QString text = shortLines(30, 10); // 300 characters, paragraph ends removed
    openFollow(text, mode);
    QCOMPARE(v->ViewSpeed, 1200);
    QList<Box> boxes;
    log.onBeat = [&] { boxes << Box{env->clock.now(), v->RichEdit5->geometry(), v->RichEdit5->rows()}; };
    const QString before = QString::number((mode + 1) % 4);
    WriteRegString(QStringLiteral("阅读模式"), before);
    v->Button10->click();
    QVERIFY(v->FollowRunning());
    QCOMPARE(ReadRegString(QStringLiteral("阅读模式")), before); // stored when the run ends
    QVERIFY(env->clock.advanceUntil([&] { return !v->FollowRunning(); }, 100000, 1));
    QCOMPARE(env->clock.now(), 15000);
    QCOMPARE(boxes.size(), 15);
    const int W = v->Panel16->width(), H = v->Panel16->height();
    QCOMPARE(QSize(W, H), QSize(1079, 759));
    const int w = v->CharWidth * 10 + 20, h = v->LineHeight * 2;
    QVERIFY(v->CharWidth > 10 && v->LineHeight > 10);
    QString joined = text;
    joined.remove(QStringLiteral("\r\n"));
    int side = 0, offset = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        const Box &b = boxes[i];
        QCOMPARE(b.at, i * 1000LL);
        QCOMPARE(b.rows, (QStringList{joined.mid(i * 20, 10), joined.mid(i * 20 + 10, 10)}));
        QCOMPARE(b.geometry.size(), QSize(w, h));
        QPoint expected;
        if (mode == 0) {
            expected = QPoint((W - w) / 2, (H - h) / 2);
        } else if (mode == 1) {
            const int k = i % 4;
            expected = QPoint(k % 2 ? W - 50 - w : 50, k < 2 ? 50 : H - 50 - h);
        } else if (mode == 2) {
            expected = QPoint(side ? W - 50 - w : 50, offset + 50);
            if (side)
                offset += 50 + h;
            if (offset + 50 + h > H)
                offset = 0;
            side = 1 - side;
        } else {
            expected = QPoint((W - w) / 2, offset + 50);
            offset += 50 + h;
            if (offset + 50 + h > H)
                offset = 0;
        }
        QCOMPARE(b.geometry.topLeft(), expected);
    }
    if (mode >= 2) { // the boxes went back to the top at least once
        const auto atTop = std::count_if(boxes.cbegin(), boxes.cend(), [](const Box &b) { return b.geometry.top() == 50; });
        QVERIFY(atTop > (mode == 2 ? 2 : 1));
    }
    // The last box stays; the mode was stored.
    QCOMPARE(v->RichEdit5->rows(), boxes.last().rows);
    QCOMPARE(ReadRegString(QStringLiteral("阅读模式")), QString::number(mode));
}

void TestViewer::followPauseAndBoxSize()
{
    // 21 characters: the second box shows one character and still stays a second.
    const QString text21 = shortLines(3, 7);
    openFollow(text21, 0);
    QList<Box> boxes;
    log.onBeat = [&] { boxes << Box{env->clock.now(), v->RichEdit5->geometry(), v->RichEdit5->rows()}; };
    v->ComboBox6Change();
    QVERIFY(env->clock.advanceUntil([&] { return !v->FollowRunning(); }, 10000, 1));
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].rows, (QStringList{text21.right(1), QString()}));
    QCOMPARE(env->clock.now(), 2000);

    // Pause in the middle of a box: it stays its full time, then the run holds.
    openFollow(shortLines(20, 10), 0, 0); // 600 a minute: 2000 ms a box
    boxes.clear();
    const qint64 t0 = env->clock.now();
    v->Button10->click();
    env->clock.advance(500);
    v->Button12Click();
    QCOMPARE(v->Button12->text(), QStringLiteral("继续"));
    env->clock.advance(10000);
    QCOMPARE(boxes.size(), 1);
    v->TrackBar2->setValue(3); // moved while the run holds: read for the box after the next
    QCOMPARE(v->StaticText1->text(), QStringLiteral("分成3行显示"));
    QCOMPARE(ReadRegString(QStringLiteral("行数")), QStringLiteral("3"));
    v->Button12Click();
    env->clock.advance(1);
    QCOMPARE(boxes.size(), 2); // at once
    // The box read before the pause keeps 2 rows; the next one has 3 of 6.
    QCOMPARE(boxes[1].rows.size(), 2);
    env->clock.advance(2000);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes[2].rows.size(), 3);
    QCOMPARE(boxes[2].rows[0].size(), 6);
    QCOMPARE(boxes[2].at - boxes[1].at, 2000);
    QCOMPARE(boxes[2].geometry.height(), 3 * v->LineHeight);
    QVERIFY(boxes[0].at == t0);

    // Fewer characters than rows: every row still shows one, and the run moves on.
    v->TrackBar1->setValue(2);
    v->TrackBar2->setValue(4);
    env->clock.advance(5000);
    QCOMPARE(boxes.last().rows.size(), 2);

    // No rhythm sound: boxes come without a beat. Closing ends the run.
    v->CheckBox1->setChecked(false);
    QCOMPARE(ReadRegString(QStringLiteral("节奏音")), QStringLiteral("0"));
    const int before = int(boxes.size());
    env->clock.advance(2000);
    QCOMPARE(boxes.size(), before);
    QVERIFY(v->FollowRunning());
    WriteRegString(QStringLiteral("阅读模式"), QStringLiteral("3"));
    v->Button8->click();
    env->clock.advance(1);
    QVERIFY(!v->FollowRunning());
    QCOMPARE(ReadRegString(QStringLiteral("阅读模式")), QStringLiteral("0")); // the closed run stored its mode
}

void TestViewer::rhythmTickShows()
{
    openFollow(shortLines(3, 7), 0);
    // The tick is drawn in a colour that stands out from its white box.
    const auto darkPixels = [&](bool ticked) {
        v->CheckBox1->setChecked(ticked);
        const QImage image = v->CheckBox1->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 110;
        return dark;
    };
    QVERIFY2(darkPixels(true) - darkPixels(false) >= 10, "the tick of 节奏音 does not show");
}

// ---------------------------------------------------------------- settings

void TestViewer::settingsFirstStart()
{
    // init() created the viewer on empty settings.
    QCOMPARE(v->ComboBox2->currentText(), QStringLiteral("1200字/分钟"));
    QCOMPARE(v->ComboBox7->currentText(), QStringLiteral("1200字/分钟"));
    QCOMPARE(v->ComboBox3->currentText(), QStringLiteral("大字号"));
    QCOMPARE(v->ComboBox4->currentText(), QStringLiteral("书籍模式"));
    QCOMPARE(v->ComboBox5->currentText(), QStringLiteral("1行加亮"));
    QCOMPARE(v->ComboBox6->currentText(), QStringLiteral("之字跟读"));
    QCOMPARE(v->ComboBox1->currentText(), QStringLiteral("系统翻页模式"));
    QCOMPARE(v->ComboBox10->currentText(), QStringLiteral("淡灰色方案"));
    QCOMPARE(v->TrackBar1->value(), 20);
    QCOMPARE(v->TrackBar2->value(), 2);
    QVERIFY(v->CheckBox1->isChecked());
    QCOMPARE(v->ViewSpeed, 1200);
    QCOMPARE(ReadRegString(QStringLiteral("阅读速度")), QStringLiteral("3"));
    QCOMPARE(ReadRegString(QStringLiteral("阅读模式")), QStringLiteral("1"));
    QCOMPARE(ReadRegString(QStringLiteral("阅读速率")), QStringLiteral("3"));
    QCOMPARE(ReadRegString(QStringLiteral("节奏音")), QStringLiteral("1"));
    QVERIFY(!platform::hasRegValue(QStringLiteral("字数")));
    QVERIFY(!platform::hasRegValue(QStringLiteral("行数")));
    QVERIFY(!v->FollowRunning());
    QVERIFY(!log.events.contains(QStringLiteral("effect:mybeep")));

    // Each panel paces at its own box's speed.
    v->ComboBox7->setCurrentIndex(7); // 2000
    v->ComboBox7Change();
    QCOMPARE(v->ViewSpeed, 2000);
    open(shortLines(5), lmBook, 2, 3, 4);
    QCOMPARE(v->ViewSpeed, 1200);
    QCOMPARE(ReadRegString(QStringLiteral("版面选择")), QStringLiteral("0"));
    QCOMPARE(ReadRegString(QStringLiteral("加亮模式")), QStringLiteral("4"));
}

void TestViewer::settingsRestored()
{
    struct Case {
        QList<std::pair<const char *, const char *>> stored;
        std::function<void(TForm6 *)> check;
    };
    const QList<Case> cases = {
        {{{"阅读速度", "0"}, {"阅读速率", "5"}, {"字体大小", "3"}, {"版面选择", "2"}, {"加亮模式", "0"}, {"阅读模式", "3"}},
         [](TForm6 *f) {
             QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("600字/分钟"));
             QCOMPARE(f->ComboBox7->currentText(), QStringLiteral("1600字/分钟"));
             QCOMPARE(f->ViewSpeed, 1600);
             QCOMPARE(f->ComboBox3->currentIndex(), 3);
             QCOMPARE(f->ComboBox4->currentIndex(), 2);
             QCOMPARE(f->ComboBox5->currentIndex(), 0);
             QCOMPARE(f->ComboBox6->currentIndex(), 3);
         }},
        {{{"字数", "7"}, {"行数", "3"}, {"节奏音", "5"}},
         [](TForm6 *f) {
             QCOMPARE(f->TrackBar1->value(), 7);
             QCOMPARE(f->TrackBar2->value(), 3);
             QCOMPARE(f->StaticText2->text(), QStringLiteral("一共显示7个字"));
             QCOMPARE(f->StaticText1->text(), QStringLiteral("分成3行显示"));
             QVERIFY(f->CheckBox1->isChecked());
             QCOMPARE(ReadRegString(QStringLiteral("字数")), QStringLiteral("7"));
             QCOMPARE(ReadRegString(QStringLiteral("节奏音")), QStringLiteral("1"));
         }},
        {{{"节奏音", "0"}, {"阅读速度", ""}},
         [](TForm6 *f) {
             QVERIFY(!f->CheckBox1->isChecked());
             QCOMPARE(ReadRegString(QStringLiteral("节奏音")), QStringLiteral("0"));
             QCOMPARE(f->ComboBox2->currentIndex(), 3);
         }},
        // Values the program never writes fall back to the defaults.
        {{{"阅读速度", "abc"}, {"阅读速率", "41"}, {"字体大小", "-1"}, {"加亮模式", "9"}, {"字数", "51"}, {"行数", "x"},
          {"节奏音", "yes"}},
         [](TForm6 *f) {
             QCOMPARE(f->ComboBox2->currentIndex(), 3);
             QCOMPARE(f->ComboBox7->currentIndex(), 3);
             QCOMPARE(f->ComboBox3->currentIndex(), 2);
             QCOMPARE(f->ComboBox5->currentIndex(), 4);
             QCOMPARE(f->TrackBar1->value(), 20);
             QCOMPARE(f->TrackBar2->value(), 2);
             QVERIFY(f->CheckBox1->isChecked());
             QCOMPARE(ReadRegString(QStringLiteral("阅读速度")), QStringLiteral("3"));
         }},
    };
    for (const Case &c : cases) {
        for (const auto &[name, value] : c.stored)
            WriteRegString(QString::fromUtf8(name), QString::fromUtf8(value));
        auto f = std::make_unique<TForm6>();
        c.check(f.get());
        if (QTest::currentTestFailed())
            return;
        // What the program writes reads back to the same states.
        auto again = std::make_unique<TForm6>();
        for (QComboBox *box : {f->ComboBox2, f->ComboBox3, f->ComboBox4, f->ComboBox5, f->ComboBox6, f->ComboBox7})
            QCOMPARE(again->findChild<QComboBox *>(box->objectName())->currentIndex(), box->currentIndex());
        QCOMPARE(again->TrackBar1->value(), f->TrackBar1->value());
        QCOMPARE(again->TrackBar2->value(), f->TrackBar2->value());
        QCOMPARE(again->CheckBox1->isChecked(), f->CheckBox1->isChecked());
        for (const char *name : {"阅读速度", "字体大小", "版面选择", "加亮模式", "阅读模式", "阅读速率", "字数", "行数", "节奏音"})
            WriteRegString(QString::fromUtf8(name), QString());
    }
}

QTEST_MAIN(TestViewer)
#include "test_viewer.moc"
