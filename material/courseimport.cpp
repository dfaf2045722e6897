#include "material/courseimport.h"

#include "material/coursetexts.h"
#include "material/textfile.h"
#include "platform/database.h"
#include "platform/text.h"

namespace material {

namespace {

const QChar kIdeographicSpace(0x3000);
const QString kColon = QStringLiteral("：");

QString textMessage(const QString &title) { return u'<' + title + QStringLiteral(">提取文章内容失败，请检查导入文章！"); }

// The count line less its unit character: its last two GBK bytes (so a bare
// number loses two digits, as the file format has it).
QString dropUnit(const QString &countLine)
{
    const QByteArray bytes = platform::toGbk(countLine);
    return bytes.size() > 2 ? platform::fromGbk(bytes.left(bytes.size() - 2)) : QString();
}

struct Aborted {
    QString message;
};

} // namespace

QString trimControls(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a).unicode() <= 32)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 32)
        --b;
    return s.mid(a, b - a);
}

CourseImportResult importCourseText(const QString &fileText, int lessonNo)
{
    CourseImportResult result;
    QString T;
    for (const QString &line : splitLines(fileText))
        T += line + QStringLiteral("\r\n");
    T.replace(u':', kColon);
    if (platform::toGbk(T).size() < 2) {
        result.error = QStringLiteral("导入文章失败!文件长度不能为0！");
        return result;
    }
    result.logReset = true;
    QStringList &log = result.log;

    platform::Transaction transaction;
    try {
        int n = 1;
        for (int i = 1;; ++i) {
            const QString M = QString::number(i) + u'、';
            const QString N = QString::number(i + 1) + u'、';
            const qsizetype p = T.indexOf(M);
            if (p < 0)
                break;
            const qsizetype q = T.indexOf(N);
            const bool last = q < 0;
            const qsizetype S = p + M.size();
            const qsizetype E = last ? T.size() - 1 : q;
            const QString B = E > S ? T.mid(S, E - S) : QString();

            const QStringList blockLines = splitLines(trimControls(B));
            const QString title = trimControls(blockLines.value(0));
            if (blockLines.size() < 2)
                throw Aborted{textMessage(title)};
            const QString C = trimControls(blockLines.at(1));

            QString W = dropUnit(C);
            W.remove(kIdeographicSpace);
            W = trimControls(W);
            bool numeric = false;
            int words = W.toInt(&numeric);
            if (!numeric)
                words = 0;

            const qsizetype pc = C.isEmpty() ? -1 : B.indexOf(C);
            const qsizetype pq = B.indexOf(QStringLiteral("1："));
            if (pc < 0 || pq < 0)
                throw Aborted{textMessage(title)};
            const qsizetype textStart = pc + C.size();
            QString X = pq > textStart ? B.mid(textStart, pq - textStart) : QString();
            const QStringList qLines = splitLines(trimControls(B.mid(pq, B.size() - pq - 1)));
            const qsizetype K = qLines.size();

            log << QStringLiteral("标题：") + title << QStringLiteral("字数：") + W;
            if (X.startsWith(QStringLiteral("\r\n")))
                X = trimControls(X);

            const int id = SaveLessionText(title, X, words, 1, lessonNo, n, false);
            if (id < 0) {
                log << title + QStringLiteral("  已存在，跳过！\n  ");
            } else {
                for (int k = 1; 2 * k - 1 <= K; ++k) {
                    const QString Q = trimControls(qLines.at(2 * k - 2));
                    if (2 * k > K)
                        throw Aborted{u'<' + title + QStringLiteral("> 问题") + QString::number(k) +
                                      QStringLiteral("没有答案行，请检查导入文章！")};
                    const qsizetype c = Q.indexOf(kColon);
                    if (c < 0)
                        throw Aborted{u'<' + title + QStringLiteral("> 提取问题") + QString::number(k) +
                                      QStringLiteral("失败，请检查是否空行，或者没有：符号！")};
                    QString A = qLines.at(2 * k - 1);
                    A.replace(kIdeographicSpace, u' ');
                    A = trimControls(A);
                    const QString question = Q.mid(c + 1);
                    log << QStringLiteral("问题") + QString::number(k) + kColon + question;

                    QString options[4];
                    for (int o = 0; o < 3; ++o) {
                        const qsizetype b = A.indexOf(u' ');
                        options[o] = b < 0 ? QString() : A.left(b);
                        A = trimControls(A.mid(options[o].size()));
                    }
                    options[3] = A;
                    QString right;
                    for (QString &option : options) {
                        if (option.contains(u'<')) {
                            right = option.size() > 2 ? option.mid(1, option.size() - 2) : QString();
                            option = trimControls(right);
                        }
                    }
                    for (int o = 0; o < 4; ++o)
                        log << u'<' + title + QStringLiteral("> 答案") + QString::number(o + 1) + kColon + options[o];
                    log << u'<' + title + QStringLiteral("> 正确答案：") + right << QStringLiteral(" ");
                    SaveAnswer(question, options[0] + u',' + options[1] + u',' + options[2] + u',' + options[3],
                               right, id);
                }
                log << u'<' + title + QStringLiteral(">  导入文章成功!\n  ") << QString(37, u'=')
                    << QStringLiteral(" ");
                ++n;
            }
            if (last)
                break;
        }
    } catch (const Aborted &a) {
        result.error = a.message;
        log << QStringLiteral("导入没有完成，本次没有保存任何文章。");
        return result; // the transaction rolls back
    }
    transaction.commit();
    return result;
}

} // namespace material
