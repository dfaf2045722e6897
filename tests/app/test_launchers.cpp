// Tests of the main window's launchers.
// The launchers of the main window: the lesson check and its refusal, what each
// launcher sets in the target window before it starts, the refusal while a run
// window is on screen, byte training with its stored settings, the learner
// centre's links.
#include "app/mainwindow.h"
#include "course/model.h"
#include "platform/settings.h"
#include "reading/readingwindow.h"
#include "support/mainwindowfixture.h"
#include "support/testenv.h"
#include "training/afterimagewindow.h"
#include "training/countdownnotice.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

// Collects the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void open(const QUrl &url) { urls << url.toString(); }
};

class TestLaunchers : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::MainWindowFixture> fx;
    testing::TestEnv *env = nullptr;
    TForm1 *w = nullptr;

    QWidget *control(const QString &name) const
    {
        auto *c = w->findChild<QWidget *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // A click as the learner makes it: press and release inside the control.
    void click(const QString &name) const
    {
        QWidget *c = control(name);
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, c->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(c, &press);
        QApplication::sendEvent(c, &release);
    }
    // The exercise window is kept busy, so that a launch stops at the item's
    // first mark and the item itself (tested with the exercise window) does
    // not run: the mark shows which item was asked for.
    void holdExercises() const { Form3->Busy = true; }
    bool itemAskedFor(int item) const { return Form3->ButtonGroup1->picture(item) == 0; }
    bool onCoursePanel() const { return !w->Panel12->isHidden() && w->PageControl1->isHidden(); }
    QImage shownCard() const { return Form8->Image1->pixmap().toImage(); }

private slots:
    void init()
    {
        fx = std::make_unique<testing::MainWindowFixture>();
        env = &fx->env;
        w = fx->w;
        w->showPage(QStringLiteral("bsSkinTabSheet2"));
        env->sound.events.clear();
    }

    void cleanup()
    {
        fx->closeRunWindows();
        fx->finish();
        fx.reset();
    }

    // Without a chosen lesson every label refuses with the same message and
    // goes back to the course panel; most of them make lesson 1 current first.
    void refusedWithoutLesson_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lessonAfter");
        QTest::addColumn<bool>("clearsMarks");
        QTest::newRow("item 1, course panel") << "Label11" << -1 << true;
        QTest::newRow("item 1, eye page") << "Label40" << -1 << true;
        QTest::newRow("item 2") << "Label12" << 0 << true;
        QTest::newRow("item 5, beyond the page edge") << "Label43" << 0 << true;
        QTest::newRow("item 11") << "Label16" << 0 << true;
        QTest::newRow("reading kind 2") << "Label33" << -1 << false;
        QTest::newRow("reading kind 4") << "Label39" << 0 << false;
    }
    void refusedWithoutLesson()
    {
        QFETCH(QString, label);
        QFETCH(int, lessonAfter);
        QFETCH(bool, clearsMarks);
        Form3->ButtonGroup1->setPicture(4, 1);
        env->boxes.expect(QStringLiteral("请先选择左侧的学习课程!"));
        click(label);
        QCOMPARE(CurLesson, lessonAfter);
        QVERIFY(onCoursePanel());
        QVERIFY(env->sound.events.contains(QStringLiteral("stop")));
        QVERIFY(!Form3->isVisible());
        QVERIFY(!Form5->isVisible());
        // An item label clears the item marks even though nothing starts; a
        // reading label clears them only when it starts.
        QCOMPARE(Form3->ButtonGroup1->picture(4), clearsMarks ? -1 : 1);
    }

    // Once the eye-training page has been opened, the labels start their items
    // in single mode with lesson 1 when none was chosen.
    void itemLabelsStartSingleItems_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("item");
        QTest::newRow("item 1") << "Label40" << 1;
        QTest::newRow("item 3") << "Label13" << 3;
        QTest::newRow("item 10, second label") << "Label36" << 10;
        QTest::newRow("item 13") << "Label29" << 13;
        QTest::newRow("item 16") << "Label26" << 16;
    }
    void itemLabelsStartSingleItems()
    {
        QFETCH(QString, label);
        QFETCH(int, item);
        PracticePage = 1;
        Form3->SingleMode = 0;
        Form3->UsedMandalas = QStringLiteral("1,2,");
        Form3->UsedPicSets = QStringLiteral("3,");
        holdExercises();
        click(label);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->SingleMode, 1);
        QVERIFY(itemAskedFor(item));
        QCOMPARE(CurLesson, 0);
        QCOMPARE(Form3->UsedMandalas.isEmpty(), item == 13);
        QCOMPARE(Form3->UsedPicSets.isEmpty(), item == 16);
        QVERIFY(env->sound.events.contains(QStringLiteral("stop")));
    }

    // While a run window or an after-image card is on screen nothing else is
    // launched or changed.
    void refusedWhileRunOnScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("reading run") << "Form5";
        QTest::newRow("after-image card") << "Form8";
    }

    void refusedWhileRunOnScreen()
    {
        QFETCH(QString, window);
        QWidget *running = window == "Form5" ? static_cast<QWidget *>(Form5) : static_cast<QWidget *>(Form8);
        running->show();
        Form3->ButtonGroup1->setPicture(2, 1);
        click(QStringLiteral("Label12"));
        click(QStringLiteral("Label31"));
        qobject_cast<QAbstractButton *>(control(QStringLiteral("ToolButton36")))->click();
        qobject_cast<QAbstractButton *>(control(QStringLiteral("ToolButton22")))->click();
        qobject_cast<QAbstractButton *>(control(QStringLiteral("Button10")))->click(); // byte training
        QCOMPARE(CurLesson, -1);
        QVERIFY(!Form3->isVisible());
        QCOMPARE(Form5->isVisible(), running == Form5);
        QCOMPARE(Form8->isVisible(), running == Form8);
        QCOMPARE(Form3->SchulteSize, 12);
        QCOMPARE(Form3->ButtonGroup1->picture(2), 1);
        QVERIFY(env->sound.events.isEmpty());
        running->hide();
    }

    // The Schulte buttons set their cell count; item 11 from its label keeps it.
    void schulteButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("cells");
        QTest::newRow("12") << "ToolButton33" << 12;
        QTest::newRow("16") << "ToolButton39" << 16;
        QTest::newRow("25") << "ToolButton34" << 25;
        QTest::newRow("30") << "ToolButton35" << 30;
        QTest::newRow("36") << "ToolButton36" << 36;
        QTest::newRow("49") << "ToolButton37" << 49;
        QTest::newRow("64") << "ToolButton38" << 64;
    }
    void schulteButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, cells);
        w->ToolButton4Click();
        env->sound.events.clear();
        holdExercises();
        qobject_cast<QAbstractButton *>(control(button))->click();
        QVERIFY(env->sound.events.contains(QStringLiteral("stop")));
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->SingleMode, 1);
        QVERIFY(itemAskedFor(11));
        QCOMPARE(Form3->SchulteSize, cells);
        Form3->close();
        env->clock.advance(10);
        Form3->ButtonGroup1->setPicture(11, -1);
        PracticePage = 1;
        click(QStringLiteral("Label16"));
        QVERIFY(itemAskedFor(11));
        QCOMPARE(Form3->SchulteSize, cells);
    }

    // The mandala card starts with an empty used list and leaves the music on.
    void mandalaCardKeepsMusic()
    {
        w->ToolButton18Click();
        env->sound.events.clear();
        Form3->UsedMandalas = QStringLiteral("4,");
        holdExercises();
        qobject_cast<QAbstractButton *>(control(QStringLiteral("btn1")))->click();
        QVERIFY(Form3->isVisible());
        QVERIFY(itemAskedFor(13));
        QCOMPARE(Form3->SingleMode, 1);
        QVERIFY(Form3->UsedMandalas.isEmpty());
        QVERIFY(!env->sound.events.contains(QStringLiteral("stop")));
    }

    // A reading label clears the reading window's stop flag and runs its kind.
    void readingLabelStartsKind()
    {
        env->boxes.allow(QString());
        PracticePage = 1;
        Form5->StopFlag = true;
        click(QStringLiteral("Label31"));
        QVERIFY(Form5->isVisible());
        QCOMPARE(Form5->ReadKind, 3);
        QCOMPARE(CurLesson, 0);
    }

    // Black-and-white cards, fixed-point gazing and the three-colour cards.
    void afterImageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("stopsMusic");
        QTest::newRow("fixed point") << "ToolButton41" << 0 << false;
        QTest::newRow("ToolButton22") << "ToolButton22" << 2 << true;
        QTest::newRow("ToolButton23") << "ToolButton23" << 3 << true;
        QTest::newRow("ToolButton24") << "ToolButton24" << 1 << true;
        QTest::newRow("ToolButton25") << "ToolButton25" << 4 << true;
    }
    void afterImageButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, picture);
        QFETCH(bool, stopsMusic);
        qobject_cast<QAbstractButton *>(control(button))->click();
        QVERIFY(Form8->isVisible());
        QCOMPARE(shownCard(), Form8->ImageList5.picture(picture).toImage());
        QCOMPARE(Form8->Timer1->Tag, 60);
        QCOMPARE(env->sound.events.contains(QStringLiteral("stop")), stopsMusic);
    }

    void threeColourCardsStartAtTheFirst()
    {
        Form8->Button1Tag = 5;
        Form8->StopFlag = true;
        qobject_cast<QAbstractButton *>(control(QStringLiteral("btn2")))->click();
        QVERIFY(Form8->isVisible());
        QCOMPARE(Form8->Button1Tag, 0);
        QVERIFY(!Form8->StopFlag);
        QCOMPARE(shownCard(), Form8->ImageList1.picture(0).toImage());
        QCOMPARE(Form8->Timer1->Tag, 30);
        QVERIFY(env->sound.events.contains(QStringLiteral("stop")));
    }

    void meditationMusic()
    {
        QDir(env->folder()).mkpath(QStringLiteral("sound"));
        QFile mx(env->folder() + QStringLiteral("/sound/mx.mp3"));
        QVERIFY(mx.open(QIODevice::WriteOnly));
        mx.write("ID3");
        mx.close();
        w->ToolButton40Click();
        qobject_cast<QAbstractButton *>(control(QStringLiteral("Button2")))->click();
        QCOMPARE(env->sound.events, QStringList({"stop", "open:mx.mp3", "play"}));
        // Back to the attention page: the music stops.
        qobject_cast<QAbstractButton *>(control(QStringLiteral("Button7")))->click();
        QCOMPARE(env->sound.events.last(), QStringLiteral("stop"));
        QCOMPARE(w->activePage(), QStringLiteral("TabSheet12"));
    }

    // Byte training flashes with the page's settings, as stored and restored.
    void byteTrainingUsesSettings_data()
    {
        QTest::addColumn<int>("length");   // stored index 0-9
        QTest::addColumn<int>("interval"); // stored index 0-9
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("delay");
        QTest::newRow("3 characters, 50 ms, sound") << 0 << 0 << true << 3 << 50;
        QTest::newRow("12 characters, 900 ms, quiet") << 9 << 9 << false << 12 << 900;
        QTest::newRow("7 characters, 400 ms, sound") << 4 << 4 << true << 7 << 400;
    }
    void byteTrainingUsesSettings()
    {
        QFETCH(int, length);
        QFETCH(int, interval);
        QFETCH(bool, sound);
        QFETCH(int, chars);
        QFETCH(int, delay);
        WriteRegString(QStringLiteral("字节训练字数"), QString::number(length));
        WriteRegString(QStringLiteral("字节训练显示间隔"), QString::number(interval));
        WriteRegString(QStringLiteral("字节训练音效"), sound ? QStringLiteral("1") : QStringLiteral("0"));
        w->restoreByteTrainingSettings();
        env->sound.events.clear();
        qobject_cast<QAbstractButton *>(control(QStringLiteral("Button10")))->click();
        QCOMPARE(env->sound.events, QStringList({"stop"}));
        QVERIFY(Form8->isVisible());
        QVERIFY(Form8->Panel1->isVisible());
        QCOMPARE(Form8->Panel1->text().size(), chars);
        env->clock.advance(delay * 10 - 1);
        QCOMPARE(env->sound.events.count(QStringLiteral("effect:mybeep")), sound ? 9 : 0);
        env->clock.advance(1);
        QCOMPARE(env->sound.events.count(QStringLiteral("effect:mybeep")), sound ? 10 : 0);
        QCOMPARE(Form8->Panel1->text().size(), chars);
    }

    // Every link opens its own page of the maker's site; the home page has three.
    void centreLinks()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        w->ToolButton14Click();
        static const char *kLinks[] = {"btn10", "btn11", "btn3", "btn12", "btn13", "btn4", "btn5",
                                       "btn6",  "btn7",  "btn15", "btn14", "btn9"};
        QWidget *links = w->PageControl3->widget(0);
        for (const char *name : kLinks) {
            auto *b = links->findChild<QAbstractButton *>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            b->click();
        }
        click(QStringLiteral("Label62"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 13);
        const QString home = catcher.urls[0];
        QVERIFY(home.startsWith(QStringLiteral("https://www.lumvex.example.com/")));
        QCOMPARE(catcher.urls[11], home);
        QCOMPARE(catcher.urls[12], home);
        QCOMPARE(QSet<QString>(catcher.urls.begin(), catcher.urls.end()).size(), 11);
        for (const QString &u : catcher.urls)
            QVERIFY2(u.startsWith(home), qPrintable(u));
        QCOMPARE(links->findChild<QWidget *>(QStringLiteral("btn12"))->geometry(), QRect(113, 187, 145, 38));
        QCOMPARE(w->Label62->pos(), QPoint(260, 339));
    }
};

QTEST_MAIN(TestLaunchers)
#include "test_launchers.moc"
