// Fuzz target: the update server's reply to the update query.
// The update server's reply to the update query: its content type (the
// input's first line) and its body (the rest), taken as the service dialog
// takes them (ReplyCharset, DecodeReply, ParseUpdateReply) and then used as
// the start window uses them (CountFromText, VersionNewer).
#include "support.h"

#include "course/model.h"
#include "material/updateinfo.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype eol = input.indexOf('\n');
    const QString contentType = QString::fromLatin1(eol < 0 ? QByteArray() : input.left(eol));
    const QByteArray body = eol < 0 ? input : input.mid(eol + 1);

    const QString charset = ReplyCharset(contentType);
    FUZZ_CHECK(charset == charset.toLower() && charset == charset.trimmed(), charset);
    const QString reply = DecodeReply(body, charset);
    const UpdateInfo info = ParseUpdateReply(reply);

    if (reply.contains(QLatin1String("error"))) {
        FUZZ_CHECK(info.refused, reply.left(200));
        FUZZ_CHECK(info.count == QLatin1String("0") && info.version == QLatin1String("0"), info.count + u' ' + info.version);
    } else {
        FUZZ_CHECK(!info.refused, reply.left(200));
        // Both texts come out of the reply, or stay "0" when it lacks their mark.
        FUZZ_CHECK(reply.contains(QLatin1String("count=")) ? reply.contains(info.count) : info.count == QLatin1String("0"),
                   info.count);
        FUZZ_CHECK(reply.contains(QLatin1String("ver=")) ? reply.endsWith(info.version)
                                                         : info.version == QLatin1String("0"),
                   info.version);
    }

    const int count = CountFromText(info.count);
    bool ok = false;
    const int n = info.count.toInt(&ok);
    FUZZ_CHECK(count == (ok ? n : -1), info.count);

    // The version order: strict, so that no two versions are each newer than the other.
    const bool newer = VersionNewer(info.version, ProgramVersion);
    const bool older = VersionNewer(ProgramVersion, info.version);
    FUZZ_CHECK(!(newer && older), info.version);
    FUZZ_CHECK(!VersionNewer(info.version, info.version), info.version);
    return 0;
}
