// The update server's replies taken apart: lesson count, program version, version order.
#include "material/updateinfo.h"

#include "platform/settings.h"
#include "platform/text.h"

#include <algorithm>

QString ServerBaseSetting()
{
    const QString key = QStringLiteral("更新服务器");
    QString base = platform::hasRegValue(key) ? ReadRegString(key).trimmed() : QStringLiteral(BRENLO_SERVER_BASE);
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString ReplyCharset(const QString &contentType)
{
    const QString type = contentType.toLower();
    const int at = type.indexOf(QLatin1String("charset="));
    return at >= 0 ? type.mid(at + 8).section(';', 0, 0).remove('"').trimmed() : QString();
}

QString DecodeReply(const QByteArray &data, const QString &charset)
{
    if (charset == QLatin1String("gbk") || charset == QLatin1String("gb2312") || charset == QLatin1String("gb18030"))
        return platform::fromGbk(data);
    if (charset == QLatin1String("iso-8859-1") || charset == QLatin1String("latin1"))
        return QString::fromLatin1(data);
    return QString::fromUtf8(data);
}

UpdateInfo ParseUpdateReply(const QString &reply)
{
    UpdateInfo info;
    if (reply.contains(QLatin1String("error"))) {
        info.refused = true;
        return info;
    }
    const QLatin1String countMark("count="), br("<br>"), verMark("ver=");
    const int countAt = reply.indexOf(countMark);
    const int brAt = reply.indexOf(br);
    if (countAt >= 0) {
        // The count runs from after "count=" to the first "<br>" of the whole reply.
        const int start = countAt + countMark.size();
        const int length = brAt - start;
        info.count = length >= 1 ? reply.mid(start, length) : QString();
    }
    if (reply.contains(verMark)) {
        const QString rest = brAt >= 0 ? reply.mid(brAt + br.size()) : reply;
        // Without "ver=" after the first "<br>" the search finds nothing and the
        // version is the whole rest from its fourth character on.
        const int verAt = rest.indexOf(verMark);
        info.version = rest.mid(verAt >= 0 ? verAt + verMark.size() : 3);
    }
    return info;
}

int CountFromText(const QString &count)
{
    bool ok = false;
    const int n = count.toInt(&ok);
    return ok ? n : -1;
}

bool VersionNewer(const QString &server, const QString &program)
{
    const QByteArray a = platform::toGbk(server), b = platform::toGbk(program);
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                        [](char x, char y) { return uchar(x) < uchar(y); });
}
