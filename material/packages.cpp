#include "material/packages.h"

#include "material/library.h"
#include "material/textfile.h"
#include "platform/database.h"
#include "platform/text.h"

#include <QSaveFile>

namespace material {

bool parseCountLine(const QString &line, int *n)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    const qsizetype start = i;
    if (i < line.size() && (line.at(i) == u'+' || line.at(i) == u'-'))
        ++i;
    const qsizetype digits = i;
    while (i < line.size() && line.at(i) >= u'0' && line.at(i) <= u'9')
        ++i;
    if (i == digits || i != line.size())
        return false;
    bool ok = false;
    const int v = line.mid(start).toInt(&ok);
    if (!ok)
        return false;
    *n = v;
    return true;
}

bool parsePackage(const QStringList &lines, QList<PackageRecord> *records)
{
    records->clear();
    qsizetype i = 0;
    while (i < lines.size()) {
        if (i + 2 >= lines.size())
            return false;
        int n = 0;
        if (!parseCountLine(lines.at(i + 2), &n) || n < 0 || n > lines.size() - (i + 3))
            return false;
        PackageRecord r{lines.at(i), lines.at(i + 1), {}};
        for (int j = 0; j < n; ++j)
            r.text += lines.at(i + 3 + j) + QStringLiteral("\r\n");
        records->append(r);
        i += 3 + n;
    }
    return true;
}

QByteArray buildPackage(const QList<PackageRecord> &records)
{
    QString all;
    for (const PackageRecord &r : records) {
        const QStringList textLines = splitLines(r.text);
        all += r.category + QStringLiteral("\r\n") + r.title + QStringLiteral("\r\n") +
               QString::number(textLines.size()) + QStringLiteral("\r\n");
        for (const QString &l : textLines)
            all += l + QStringLiteral("\r\n");
    }
    if (fitsGbk(all))
        return platform::toGbk(all);
    return QByteArray("\xEF\xBB\xBF") + all.toUtf8();
}

QString importPackageFile(const QString &path, QString *fileError)
{
    QString text;
    if (!readTextFile(path, &text, fileError))
        return {};
    QList<PackageRecord> records;
    if (!parsePackage(splitLines(text), &records))
        return QStringLiteral("导入文章失败!请检查导入文件格式！");
    platform::Transaction t;
    for (const PackageRecord &r : records)
        ImportArticle(r.category, r.title, r.text);
    t.commit();
    return QStringLiteral("导入文章成功!");
}

bool ExportCheckedArticles(const QString &fileName, const QList<std::pair<QString, QString>> &articles,
                           QString *fileError)
{
    QList<PackageRecord> records;
    for (const auto &[category, title] : articles) {
        bool found = false;
        const QString text = LoadArticle(category, title, nullptr, &found);
        if (found)
            records.append({category, title, text});
    }
    if (records.isEmpty())
        return false;
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(buildPackage(records)) < 0 || !f.commit()) {
        if (fileError)
            *fileError = QStringLiteral("无法写入文件 %1：%2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

} // namespace material
