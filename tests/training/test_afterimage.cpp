// Tests of the after-image and text-flash window.
// The after-image and text-flash window on the virtual clock: the picture
// phase with its counter and frame, the three-colour cards one after another,
// the text flash with its interval, beat and end, stopping by closing, and the
// word lists it flashes.
#include "platform/random.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "support/testenv.h"
#include "training/afterimagewindow.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSet>
#include <QtTest>
#include <memory>

class TestAfterImage : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestEnv> env;

    QImage card() const { return Form8->Image1->pixmap().toImage(); }
    bool frameShown() const { return Form8->Label1->isVisible() && Form8->Bevel1->isVisible(); }
    int beeps() const { return int(env->sound.events.count(QStringLiteral("effect:mybeep"))); }

private slots:
    void init()
    {
        env = std::make_unique<testing::TestEnv>(false);
        Form8 = new TForm8;
    }

    void cleanup()
    {
        delete Form8;
        env->clock.advance(10);
        QVERIFY(env->boxes.unexpected.isEmpty());
        env.reset();
    }

    void afterImageCardThenFrame()
    {
        QVERIFY(ShowAfterImage(2, 60));
        QVERIFY(Form8->isVisible());
        QCOMPARE(card(), Form8->ImageList5.picture(2).toImage());
        QVERIFY(Form8->Panel13->isVisible());
        QVERIFY(!frameShown());
        env->clock.advance(59000);
        QCOMPARE(Form8->Timer1->Tag, 1);
        QVERIFY(Form8->Image1->isVisible());
        env->clock.advance(1000);
        QVERIFY(frameShown());
        QVERIFY(!Form8->Image1->isVisible());
        QVERIFY(!Form8->Panel13->isVisible());
        QVERIFY(!Form8->Button1->isVisible());
        QCOMPARE(Form8->Bevel1->geometry(), QRect(140, 100, Form8->width() - 280, Form8->height() - 200));
        // While the window is on screen a second card is not taken.
        QVERIFY(!ShowAfterImage(4, 60));
        QVERIFY(frameShown());
        // The window waits for the learner to close it.
        env->clock.advance(120000);
        QVERIFY(Form8->isVisible());
        Form8->Button2->click();
        QVERIFY(!Form8->isVisible());
    }

    void closingEndsThePhase()
    {
        QVERIFY(ShowAfterImage(1, 60));
        env->clock.advance(5000);
        Form8->close();
        QVERIFY(!Form8->Timer1->enabled());
        env->clock.advance(100000);
        QVERIFY(!Form8->isVisible());
        // The next card starts from its full time.
        QVERIFY(ShowAfterImage(3, 60));
        QCOMPARE(Form8->Timer1->Tag, 60);
        env->clock.advance(59999);
        QVERIFY(!frameShown());
    }

    // Cards 0 to 9, thirty seconds each, the next one from the button.
    void threeColourCards()
    {
        Form8->Button1Tag = 0;
        ShowPictureStep(30);
        for (int n = 0; n <= 9; ++n) {
            QCOMPARE(Form8->Button1Tag, n);
            QCOMPARE(card(), Form8->ImageList1.picture(n).toImage());
            QVERIFY(!Form8->Button1->isVisible());
            env->clock.advance(29990);
            QVERIFY(!frameShown());
            env->clock.advance(10);
            QVERIFY(frameShown());
            QVERIFY(Form8->Button1->isVisible());
            Form8->Button1->click();
        }
        // After the tenth card the button does nothing more.
        QCOMPARE(Form8->Button1Tag, 9);
        QVERIFY(frameShown());
    }

    void flashedLinesWithBeat()
    {
        platform::setFixedSeed(7);
        FlashTextLines(0, 300, true);
        QVERIFY(Form8->isVisible());
        QVERIFY(Form8->Panel1->isVisible());
        QCOMPARE(Form8->Panel1->text().size(), 3);
        QCOMPARE(Form8->Timer1->Tag, 60);
        QSet<QString> seen{Form8->Panel1->text()};
        for (int i = 1; i <= 20; ++i) {
            env->clock.advance(300);
            QCOMPARE(beeps(), i);
            QCOMPARE(Form8->Panel1->text().size(), 3);
            seen.insert(Form8->Panel1->text());
        }
        QVERIFY(seen.size() > 10);
        // The last line is the one whose time runs past the 60th second; it
        // stays one second, then the window closes.
        env->clock.advance(60000 - 6000);
        QCOMPARE(beeps(), 200);
        const QString last = Form8->Panel1->text();
        env->clock.advance(999);
        QVERIFY(Form8->isVisible());
        QCOMPARE(Form8->Panel1->text(), last);
        env->clock.advance(1);
        QVERIFY(!Form8->isVisible());
        env->clock.advance(5000);
        QCOMPARE(beeps(), 200);
        platform::clearFixedSeed();
    }

    void flashWithoutSound()
    {
        FlashTextLines(9, 900, false);
        QCOMPARE(Form8->Panel1->text().size(), 12);
        env->clock.advance(62000);
        QVERIFY(!Form8->isVisible());
        QCOMPARE(beeps(), 0);
    }

    // Closing ends the line's wait at once: no further line, no beat, and the
    // finished flash never closes a window that a newer flash has opened.
    void closingStopsTheFlash()
    {
        FlashTextLines(0, 300, true);
        env->clock.advance(1000);
        const int before = beeps();
        const QString line = Form8->Panel1->text();
        Form8->close();
        QVERIFY(Form8->StopFlag);
        env->clock.advance(10);
        QCOMPARE(beeps(), before);
        QCOMPARE(Form8->Panel1->text(), line);

        FlashTextLines(1, 300, false);
        QVERIFY(!Form8->StopFlag);
        env->clock.advance(3000);
        QVERIFY(Form8->isVisible());
        QCOMPARE(Form8->Panel1->text().size(), 4);
        QCOMPARE(beeps(), before);
    }

    // A delay of 0 still changes lines, each after a short pause.
    void zeroDelay()
    {
        FlashTextLines(2, 0, true);
        env->clock.advance(1000);
        QVERIFY(beeps() >= 20);
        QVERIFY(beeps() <= 100);
    }

    // The ten word lists: GBK, CR LF between lines, none after the last, one
    // entry of n characters a line.
    void wordLists_data()
    {
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("lines");
        static const int kLines[10] = {792, 792, 578, 574, 455, 377, 226, 219, 207, 175};
        for (int n = 3; n <= 12; ++n)
            QTest::addRow("txt%d", n) << n << kLines[n - 3];
    }
    void wordLists()
    {
        QFETCH(int, chars);
        QFETCH(int, lines);
        QFile f(QStringLiteral(":/words/txt%1.txt").arg(chars));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        QVERIFY(!raw.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!raw.endsWith('\n'));
        QCOMPARE(raw.count('\n'), lines - 1);
        QCOMPARE(raw.count("\r\n"), lines - 1);
        const QStringList list = TForm8::WordList(chars - 3);
        QCOMPARE(list.size(), lines);
        for (const QString &s : list) {
            QCOMPARE(s.size(), chars);
            for (const QChar c : s)
                QVERIFY2(c.script() == QChar::Script_Han, qPrintable(s));
        }
        QCOMPARE(platform::toGbk(list.join(QStringLiteral("\r\n"))), raw);
        QVERIFY(TForm8::WordList(10).isEmpty());
    }
};

QTEST_MAIN(TestAfterImage)
#include "test_afterimage.moc"
