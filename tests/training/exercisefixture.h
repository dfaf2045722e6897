// Test fixture: a running exercise window with a scripted learner.
#pragma once
// A running exercise window on the virtual clock: the windows it uses, the
// main window's hooks it calls, and a scripted learner.
#include "course/model.h"
#include "course/navigation.h"
#include "platform/database.h"
#include "support/testenv.h"
#include "training/countdownnotice.h"
#include "training/exercisewindow.h"
#include "training/markoverlay.h"
#include "training/pathitems.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

struct ExerciseFixture {
    testing::TestEnv env;
    int buttonsUpdated = 0;
    int returned = 0;
    int results = 0;

    ExerciseFixture()
    {
        Form4 = new TForm4;
        Form7 = new TForm7;
        Form3 = new TForm3;
        QObject::connect(Form3, &TForm3::resultShown, [this] { ++results; });
        auto &hooks = course::mainWindowHooks();
        // As the main window does: the lesson's step interval and answer time.
        hooks.applyLessonParams = [] {
            Form3->Speed = 250;
            Form3->AnswerSeconds = 10;
            if (CurLesson >= 0 && CurLesson < LessonCount) {
                Form3->Speed = CurLesson <= 4 ? 300 : CurLesson <= 9 ? 280 : CurLesson <= 14 ? 260 : 250;
                Form3->AnswerSeconds = 6;
            }
        };
        hooks.updateLessonButtons = [this] { ++buttonsUpdated; };
        hooks.returnFromForm3 = [this] {
            ++returned;
            Form3->close();
        };
    }

    ~ExerciseFixture()
    {
        if (Form3->isVisible())
            Form3->close();
        env.clock.advance(10); // let woken waits see the closed window
        course::mainWindowHooks() = {};
        delete Form3;
        delete Form7;
        delete Form4;
        Form3 = nullptr;
        Form7 = nullptr;
        Form4 = nullptr;
        CurrentExerciseItem = nullptr;
    }

    // Starts item n as the launchers do: mode set, window shown, then the item.
    void start(int n, int singleMode, int lesson = 0)
    {
        CurLesson = lesson;
        Form3->SingleMode = singleMode;
        Form3->show();
        Form3->StartExercise(n);
    }

    // Puts the mandala pictures into the program folder's pic/.
    void copyMandalaPictures()
    {
        const QString from = qEnvironmentVariable("BRENLO_SOURCE_DIR") + "/resources/pic";
        QDir().mkpath(env.folder() + "/pic");
        for (const QString &n : QDir(from).entryList(QDir::Files))
            QFile::copy(from + "/" + n, env.folder() + "/pic/" + n);
    }

    bool questionOpen() const { return Form3->Panel3->isVisible() && Form3->Timer2->enabled(); }
    bool waitQuestion(qint64 maxMs = 60000)
    {
        return env.clock.advanceUntil([this] { return questionOpen(); }, maxMs, 50);
    }
    bool waitResult(qint64 maxMs = 60000)
    {
        return env.clock.advanceUntil([] { return Form3->Panel27->isVisible(); }, maxMs, 50);
    }

    QRadioButton *choice(bool right) const
    {
        for (QRadioButton *r : Form3->RadioButtons)
            if ((r->text().toInt() == Form3->TargetCount) == right)
                return r;
        return nullptr;
    }
    // Clicks the right or a wrong number of the open question.
    void answer(bool right) { choice(right)->click(); }

    int effects(const QString &name) const { return int(env.sound.events.count("effect:" + name)); }

    // Stored item record k (item k + 1) of a lesson: score, isok, iserr, passed; empty when not saved.
    QVariantList stored(int lesson, int item) const
    {
        QSqlQuery q = platform::exec(QStringLiteral("select score, isok, iserr, passed from score "
                                                    "where dj=1 and lession_idx=? order by id"),
                                     {lesson});
        for (int k = 0; q.next(); ++k)
            if (k == item - 1)
                return {q.value(0).toDouble(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
        return {};
    }
};
