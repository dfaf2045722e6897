// Tests of the main window's pages and tool bars.
// The main window's pages: the top tool bar's page switches with what they
// change (PracticePage, CurLesson, the music), the exit question, the hover
// texts, markers and sounds.
#include "app/categorybuttons.h"
#include "app/mainwindow.h"
#include "course/model.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/readingwindow.h"
#include "support/mainwindowfixture.h"
#include "support/testenv.h"
#include "training/countdownnotice.h"
#include "training/exercisewindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

namespace {

// Delivers a synthetic enter event straight to the widget with sendEvent, so its hover handler
// runs at once without a real pointer; the same point (2, 2) is given as the local, window and
// screen position.
void enter(QWidget *w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
}

// Counterpart of enter: a plain Leave event, which carries no position, sent directly to the
// widget.
void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Each test gets a fresh fixture from init, and cleanup finishes and destroys it; env and w are
// raw pointers into that fixture and are valid only between those two slots.
class TestPages : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::MainWindowFixture> fx;
    testing::TestEnv *env = nullptr;
    TForm1 *w = nullptr;

    // Looks the button up by object name among all descendants of w; a missing name ends the whole
    // run through qFatal rather than returning null, so callers dereference the result without
    // checks.
    QAbstractButton *button(const char *name) const
    {
        auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (!b)
            qFatal("no button %s", name);
        return b;
    }
    // Unlike button, this returns null when no label has the name.
    QLabel *label(const char *name) const { return w->findChild<QLabel *>(QString::fromLatin1(name)); }
    // A page counts as shown when the course panel Panel12 is hidden and PageControl1 is visible;
    // onCoursePanel is the exact opposite, so any other mix of the two makes both helpers false.
    bool onPage() const { return w->Panel12->isHidden() && !w->PageControl1->isHidden(); }
    bool onCoursePanel() const { return !w->Panel12->isHidden() && w->PageControl1->isHidden(); }

private slots:
    // Every test starts from the course panel, and the sound events recorded while the fixture was
    // built and the panel shown are dropped, so each test's comparisons see only the events it
    // causes itself.
    void init()
    {
        fx = std::make_unique<testing::MainWindowFixture>();
        env = &fx->env;
        w = fx->w;
        w->showCoursePanel();
        env->sound.events.clear();
    }

    // The fixture's finish runs while the fixture still exists; only then is it destroyed.
    void cleanup()
    {
        fx->finish();
        fx.reset();
    }

    // One row per top tool bar button: its object name, the object name of the page it must show,
    // whether the click records a "stop" sound event, and the CurLesson expected afterwards when
    // none was chosen before; for example ToolButton16 shows bsSkinTabSheet2, stops the music and
    // sets CurLesson to 0.
    void topToolBarSwitches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("stopsMusic");
        QTest::addColumn<int>("lesson"); // CurLesson afterwards, from none
        QTest::newRow("成长记录") << "ToolButton2" << "bskntbsht2" << true << -1;
        QTest::newRow("眼商训练") << "ToolButton16" << "bsSkinTabSheet2" << true << 0;
        QTest::newRow("注意力训练") << "ToolButton5" << "TabSheet12" << true << -1;
        QTest::newRow("无声阅读") << "ToolButton17" << "bskntbsht5" << true << -1;
        QTest::newRow("舒尔特表") << "ToolButton4" << "bskntbsht6" << true << 0;
        QTest::newRow("阅读训练") << "ToolButton3" << "bskntbsht3" << true << -1;
        QTest::newRow("曼陀罗卡") << "ToolButton18" << "bskntbsht10" << true << 0;
        QTest::newRow("学员中心") << "ToolButton14" << "bskntbsht8" << false << -1;
    }

    // Because init returns to the course panel, each row switches from there to exactly one page.
    void topToolBarSwitches()
    {
        QFETCH(QString, name);
        QFETCH(QString, page);
        QFETCH(bool, stopsMusic);
        QFETCH(int, lesson);
        button(qPrintable(name))->click();
        QVERIFY(onPage());
        QCOMPARE(w->activePage(), page);
        QCOMPARE(env->sound.events.contains("stop"), stopsMusic);
        QCOMPARE(CurLesson, lesson);
        // PracticePage is 1 only after the eye page's button, and -1 after any other button.
        QCOMPARE(PracticePage, name == "ToolButton16" ? 1 : -1);
    }

    // The mandala page stops the exercise window's three clocks, but not
    // those of a run that still shows in it.
    void mandalaPageStopsExerciseClocks()
    {
        // All three timers are started by hand first, so the check below shows that the mandala
        // switch itself stops each of them.
        platform::Timer *clocks[] = {Form3->Timer1, Form3->Timer2, Form3->Timer3};
        for (platform::Timer *t : clocks)
            t->start();
        button("ToolButton18")->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht10"));
        for (platform::Timer *t : clocks)
            QVERIFY(!t->enabled());

        // Second half: while Form3 is shown, a restarted Timer2 survives the same switch; closing
        // Form3 at the end keeps later tests from finding it on screen.
        Form3->show();
        Form3->Timer2->start();
        button("ToolButton18")->click();
        QVERIFY(Form3->Timer2->enabled());
        Form3->close();
    }

    void eyePageAndBackToTheCourse()
    {
        button("ToolButton16")->click();
        QCOMPARE(CurLesson, 0);
        QCOMPARE(PracticePage, 1);
        // Other pages leave PracticePage as it is.
        button("ToolButton5")->click();
        QCOMPARE(PracticePage, 1);
        // Events are cleared so the comparison below sees only what the return to the course panel
        // records: exactly one "stop".
        env->sound.events.clear();
        button("ToolButton1")->click();
        QVERIFY(onCoursePanel());
        QCOMPARE(PracticePage, -1);
        QCOMPARE(CurLesson, 0);
        QCOMPARE(env->sound.events, QStringList{"stop"});
        // A chosen lesson is not replaced by the practice pages.
        CurLesson = 7;
        button("ToolButton4")->click();
        QCOMPARE(CurLesson, 7);
    }

    // SpeedButton3Click is called directly with lesson 0 chosen; the return through Button3 must
    // reach the course panel without recording any sound event, while bskntbsht1 remains the page
    // control's active page behind it.
    void backButtonKeepsTheMusic()
    {
        CurLesson = 0;
        w->SpeedButton3Click();
        env->sound.events.clear();
        w->Button3->click();
        QVERIFY(onCoursePanel());
        QVERIFY(env->sound.events.isEmpty());
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1")); // the page stays the active one
    }

    // Both enter buttons of the eye page lead to bskntbsht1; the eye page is opened again before
    // the second one so both start from the same place.
    void enterButtonsOfTheEyePage()
    {
        button("ToolButton16")->click();
        w->SpeedButton8->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1"));
        button("ToolButton16")->click();
        w->SpeedButton7->click();
        QCOMPARE(w->activePage(), QStringLiteral("bskntbsht1"));
    }

    void exitQuestion()
    {
        // The window is shown first, because the isVisible checks below only tell something once
        // it is on screen.
        w->show();
        button("ToolButton5")->click();
        env->sound.events.clear();
        // The answer No must leave the window visible, keep the attention page active and record
        // no "stop"; the Yes further down, given through SpeedButton1, hides it.
        env->boxes.expect(QStringLiteral("您正在练习中，你确定需要退出吗？"), platform::Answer::No);
        button("ToolButton8")->click();
        QCOMPARE(env->boxes.shown.last().buttons, platform::Buttons::YesNo);
        QCOMPARE(env->boxes.shown.last().icon, platform::Icon::Exclamation);
        QVERIFY(w->isVisible());
        QCOMPARE(w->activePage(), QStringLiteral("TabSheet12"));
        QVERIFY(!env->sound.events.contains("stop"));

        env->boxes.expect(QStringLiteral("您正在练习中，你确定需要退出吗？"), platform::Answer::Yes);
        w->SpeedButton1->click();
        QVERIFY(!w->isVisible());
    }

    void hoverSoundStopsTheMusic()
    {
        // Each of these four buttons records the stop of the music before the button effect, in
        // that order; clearing before each hover checks the order separately for every button.
        for (const char *name : {"ToolButton2", "ToolButton8", "ToolButton33", "ToolButton31"}) {
            env->sound.events.clear();
            enter(button(name));
            QCOMPARE(env->sound.events, (QStringList{"stop", "effect:btn"}));
        }
        // The step tool bar plays the sound but leaves the music.
        env->sound.events.clear();
        // ToolButton7 belongs to the step tool bar, where a hover records only the effect.
        enter(w->ToolButton7);
        QCOMPARE(env->sound.events, QStringList{"effect:btn"});
    }

    void stepDescriptions()
    {
        // The checks compare only the start of Label53's text; after the leave of ToolButton19 its
        // text is still there, so a leave does not restore the earlier description, and each later
        // hover replaces it.
        QVERIFY(w->Label53->text().startsWith(QStringLiteral("此部分通过科学的视点移动")));
        enter(w->ToolButton19);
        leave(w->ToolButton19);
        QVERIFY(w->Label53->text().startsWith(QStringLiteral("    此部分能让训练者非常清晰地看到")));
        enter(w->ToolButton9);
        QVERIFY(w->Label53->text().startsWith(QStringLiteral("    此部分为了让训练者灵活自主的运用")));
        enter(w->ToolButton6);
        QVERIFY(w->Label53->text().startsWith(QStringLiteral("    此部分通过科学的视点移动")));
    }

    void attentionAndMandalaTexts()
    {
        // Hovering ToolButton42 fills Label56 and Label63; clicking ToolButton5 then replaces
        // Label63 with another text.
        enter(button("ToolButton42"));
        QCOMPARE(w->Label56->text(), QStringLiteral("训练作用：提升注意力和眼睛的内视觉能力。"));
        QCOMPARE(w->Label63->text(), QStringLiteral("训练时间：每天抽出30分钟的时间反复练习。"));
        button("ToolButton5")->click();
        QCOMPARE(w->Label63->text(), QStringLiteral("训练时间：每天早、中、晚各训练一次，每次10～15分钟。"));
        enter(button("btn2"));
        QVERIFY(w->Label45->text().startsWith(QStringLiteral("三色卡：")));
        // Two effects: one from the hover of ToolButton42 and one from the hover of btn2; the
        // click in between adds none.
        QCOMPARE(env->sound.events.count("effect:btn"), 2);
    }

    // Hovering an item label shows its marker image 8 pixels left of and 3 pixels above the
    // label's position, for example at (92, 47) for a label at (100, 50); leaving hides it again,
    // and none of this records a sound.
    void itemLabelMarkers()
    {
        QLabel *l = label("Label12");
        enter(l);
        QVERIFY(!w->Image7->isHidden());
        QCOMPARE(w->Image7->pos(), l->pos() - QPoint(8, 3));
        leave(l);
        QVERIFY(w->Image7->isHidden());

        QLabel *p = label("Label41");
        enter(p);
        QVERIFY(!w->Image22->isHidden());
        QCOMPARE(w->Image22->pos(), p->pos() - QPoint(8, 3));
        leave(p);
        QVERIFY(w->Image22->isHidden());
        QVERIFY(env->sound.events.isEmpty());
    }

    void lessonListSounds()
    {
        // Hovering the lesson list only stops the music; clicking its first button is allowed to
        // show the box whose text starts as given, and it plays the button effect.
        enter(w->CategoryButtons1);
        QCOMPARE(env->sound.events, QStringList{"stop"});
        env->boxes.allow(QStringLiteral("亲爱的学员"));
        w->CategoryButtons1->clickButton(0);
        QVERIFY(env->sound.events.contains("effect:btn"));
    }

    // Even after ToolButton29 chose TabSheet14, leaving through ToolButton1 and entering the
    // learner centre again shows TabSheet13.
    void learnerCentreOpensOnItsLinks()
    {
        button("ToolButton14")->click();
        button("ToolButton29")->click();
        QCOMPARE(w->PageControl3->currentWidget()->objectName(), QStringLiteral("TabSheet14"));
        button("ToolButton1")->click();
        button("ToolButton14")->click();
        QCOMPARE(w->PageControl3->currentWidget()->objectName(), QStringLiteral("TabSheet13"));
    }

    // A window reads its pictures when it is shown: made and hidden, no window holds them; on
    // screen, the main window holds those of what shows, and a page lets its picture go when
    // another page takes its place.
    void picturesAreReadWhenShown()
    {
        // Collects the names of the picture panels whose face is currently in memory, sorted so
        // the comparisons do not depend on the order findChildren returns.
        const auto held = [](QWidget *window) {
            QStringList names;
            for (auto *p : window->findChildren<platform::PicturePanel *>())
                if (p->faceInMemory())
                    names << p->objectName();
            names.sort();
            return names;
        };
        // Before anything is shown, none of the four windows holds a picture.
        for (QWidget *window : std::initializer_list<QWidget *>{w, Form3, Form5, Form7})
            QCOMPARE(held(window), QStringList());

        env->boxes.allow(QStringLiteral("背景音乐")); // the first activation starts the music
        // The size is set before show, so the first layout and paint happen at 1280 by 800; the
        // repaint after the window is exposed forces the paint in which the pictures are read.
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->repaint();
        QCOMPARE(held(w), (QStringList{"Image1", "Panel1", "Panel12"}));
        // The read count is taken as a baseline so the check below needs only the one extra read
        // caused by opening the eye page.
        const int reads = platform::pictureReads("page_eye.png");
        button("ToolButton16")->click();
        w->repaint();
        // The course panel Panel12 has let its picture go once the eye page replaced it; Image1
        // and Panel1 keep theirs.
        QCOMPARE(held(w), (QStringList{"Image1", "Panel1", "bsSkinTabSheet2"}));
        QCOMPARE(platform::pictureReads("page_eye.png"), reads + 1);
        button("ToolButton5")->click();
        w->repaint();
        QCOMPARE(held(w), (QStringList{"Image1", "Panel1", "TabSheet12"}));
        // Switching pages on the main window reads nothing into the other three windows.
        for (QWidget *window : std::initializer_list<QWidget *>{Form3, Form5, Form7})
            QCOMPARE(held(window), QStringList());
    }

    // Every widget in PageControl1 must be a picture panel with a face; the object name is passed
    // as the failure message so a failing page names itself.
    void everyShownPageHasItsPicture()
    {
        for (int i = 0; i < w->PageControl1->count(); ++i) {
            auto *p = qobject_cast<platform::PicturePanel *>(w->PageControl1->widget(i));
            QVERIFY(p);
            if (p->objectName() != QLatin1String("bskntbsht8")) // filled by its two sub-pages
                QVERIFY2(!p->face().isNull(), qPrintable(p->objectName()));
        }
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot of
// TestPages as a test.
QTEST_MAIN(TestPages)
#include "test_pages.moc"
