#pragma once
// Lesson texts and questions for the reading tests.
#include "platform/database.h"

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

} // namespace readingtest
