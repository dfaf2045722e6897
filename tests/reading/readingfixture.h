// Test fixture: lesson texts and questions for the reading tests.
#pragma once
// Lesson texts and questions for the reading tests.
#include "course/model.h"
#include "course/navigation.h"
#include "platform/database.h"
#include "reading/lessontexts.h"
#include "training/markoverlay.h"

#include <QDir>
#include <QFile>
#include "reading/radiogroup.h"
#include "reading/readingwindow.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace readingtest {

// Stores a text with `questions` questions whose options are "甲,乙,丙,丁" and
// whose right option is "乙". Returns its id.
inline int addText(int lessonNo, int edition, const QString &title, const QString &txt, const QString &words,
                   int questions = 10, int types = 1)
{
    platform::exec(QStringLiteral("insert into lession (title, txt, words, types, lession_no, idx, zuoze, xxs) "
                                  "values (?, ?, ?, ?, ?, 0, '', ?)"),
                   {title, txt, words, types, lessonNo, edition});
    QSqlQuery q = platform::exec(QStringLiteral("select max(id) from lession"));
    q.next();
    const int id = q.value(0).toInt();
    for (int i = 0; i < questions; ++i)
        platform::exec(QStringLiteral("insert into answer (lession, question, answer, isok) values (?, ?, ?, ?)"),
                       {id, QStringLiteral("第%1题：文中说了什么？").arg(i + 1), QStringLiteral("甲,乙,丙,丁"),
                        QStringLiteral("乙")});
    return id;
}

// A text of `rows` short lines, each of `chars` characters.
inline QString linesText(int rows, int chars)
{
    QStringList lines;
    const QString pool = QStringLiteral("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少");
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < chars; ++c)
            line += pool.at((r * 7 + c) % pool.size());
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The reading window with its mark overlay, reading edition 2 with no text read yet.
inline void openReadingWindow()
{
    CurEdition = 2;
    ResetReadIds();
    Form4 = new TForm4;
    Form5 = new TForm5;
}

inline void closeReadingWindow()
{
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    course::mainWindowHooks() = {};
}

// A beat file the media player can open, in the program folder `folder`.
inline bool makeBeatFile(const QString &folder)
{
    QDir(folder).mkpath(QStringLiteral("sound"));
    QFile f(folder + QStringLiteral("/sound/beep.wav"));
    return f.open(QIODevice::WriteOnly) && f.write("RIFF") == 4;
}

enum class Learner { Right, Wrong, Silent };

// Answers the question that is open, if any, as the learner would.
inline void answerOpenQuestion(Learner how)
{
    if (how != Learner::Silent && Form5->RadioGroup1Tag == 100 && Form5->Timer1->enabled()) {
        const int right = int(Form5->RadioGroup1->items().indexOf(Form5->RadioGroup1Hint));
        Form5->RadioGroup1->choose(how == Learner::Right ? right : (right + 1) % 4);
    }
}

// Answers every question as told, in steps of 10 ms, until the run ends.
inline void answerUntilTheEnd(platform::VirtualClock &clock, Learner how, qint64 maxMs)
{
    for (qint64 spent = 0; Form5->Running() && spent < maxMs; spent += 10) {
        answerOpenQuestion(how);
        clock.advance(10);
    }
}

// The offscreen platform cannot make windows see-through or shaped: its
// warnings about that are no fault of a test.
inline void quietOffscreenWarnings()
{
    static QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &ctx, const QString &msg) {
        if (!msg.startsWith(QStringLiteral("This plugin does not support")))
            previous(type, ctx, msg);
    });
}

} // namespace readingtest
