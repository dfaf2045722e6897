// A new program from the update server: checked, then put in place by one rename.
#include "material/selfupdate.h"

#include "material/updateinfo.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#ifndef BRENLO_UPDATE_KEY
#define BRENLO_UPDATE_KEY ""
#endif

namespace {

// Decodes strictly: any base64 error, or a result other than 32 bytes, gives an empty array. A
// malformed setting therefore counts the same as no setting. Surrounding whitespace and line ends
// are trimmed first.
QByteArray decodeKey(const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == 32 ? decoded.decoded : QByteArray();
}

// At most the first 64 bytes, or an empty array when the file cannot be opened. ElfForThisMachine
// refuses anything shorter than 20 bytes, so an unreadable file is judged not to be a program for
// this machine.
QByteArray fileHead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(64) : QByteArray();
}

// Fills `why` only when the caller passed one, then hands back `r` so a check can refuse in a
// single return.
ProgramRefusal refuse(ProgramRefusal r, QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return r;
}

} // namespace

// The setting wins whenever it decodes to 32 bytes. The built-in key is tried only when the
// setting is absent or malformed; when neither decodes, the result is empty.
QByteArray UpdatePublicKey()
{
    const QString stored = ReadRegString(QStringLiteral("更新公钥"));
    const QByteArray key = decodeKey(stored);
    if (!key.isEmpty())
        return key;
    return decodeKey(QStringLiteral(BRENLO_UPDATE_KEY));
}

// The version is checked before the size, so an older version is refused as NotNewer whatever its
// size. A size under kMinProgramSize, e.g. 40000 bytes against 65536, is reported as
// NotForMachine, since no program for this machine is that small.
ProgramRefusal CheckStatement(const ReleaseStatement &statement, const QString &running, QString *why)
{
    if (!VersionNewer(statement.version, running))
        return refuse(ProgramRefusal::NotNewer, why,
                      QStringLiteral("signed version %1 is not newer than %2").arg(statement.version, running));
    if (statement.size > kMaxProgramSize)
        return refuse(ProgramRefusal::TooLarge, why, QStringLiteral("program of %1 bytes").arg(statement.size));
    if (statement.size < kMinProgramSize)
        return refuse(ProgramRefusal::NotForMachine, why, QStringLiteral("program of %1 bytes").arg(statement.size));
    return ProgramRefusal::None;
}

bool ElfForThisMachine(const QByteArray &head, const QByteArray &own, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // ELF: magic, then class (4), byte order (5); type at 16 (executable or
    // position-independent), machine at 18: all as in the running program.
    if (head.size() < 20 || own.size() < 20 || !head.startsWith("\x7f" "ELF") || head[4] != own[4] ||
        head[5] != own[5] || head.mid(18, 2) != own.mid(18, 2))
        return fail(QStringLiteral("not a program for this machine"));
    // Byte 5 of the ELF identification is 1 for little-endian, which decides how the two type
    // bytes at offsets 16 and 17 combine.
    const bool little = head[5] == 1;
    // Little-endian bytes 03 00 give 3; big-endian bytes 00 02 give 2. The ELF types 2 and 3 are
    // an executable and a position-independent (shared object) file.
    const int type = little ? uchar(head[16]) | uchar(head[17]) << 8 : uchar(head[17]) | uchar(head[16]) << 8;
    if (type != 2 && type != 3)
        return fail(QStringLiteral("not an executable"));
    return true;
}

ProgramRefusal CheckDownloadedProgram(const QString &file, qint64 size, const QByteArray &sha256,
                                      const ReleaseStatement &statement, QString *why)
{
    // Both the byte count received and the size on disk must equal the signed size, e.g. 18345672.
    // A file changed after the transfer is caught as well as a short transfer.
    if (size != statement.size || QFileInfo(file).size() != statement.size)
        return refuse(ProgramRefusal::Damaged, why,
                      QStringLiteral("%1 bytes received, the statement says %2").arg(size).arg(statement.size));
    if (sha256 != statement.sha256)
        return refuse(ProgramRefusal::Damaged, why, QStringLiteral("SHA-256 differs from the statement"));
    QString reason;
    // The running program's own file supplies the reference header, so class, byte order and
    // machine are compared with what actually runs here.
    if (!ElfForThisMachine(fileHead(file), fileHead(QCoreApplication::applicationFilePath()), &reason))
        return refuse(ProgramRefusal::NotForMachine, why, reason);
    return ProgramRefusal::None;
}

bool ReplaceProgram(const QString &fresh, const QString &programFile, QString *why)
{
    // Each failure path removes `fresh`, so a refused or half-placed download never lingers in the
    // program folder.
    auto fail = [why, &fresh](const QString &reason) {
        QFile::remove(fresh);
        if (why)
            *why = reason;
        return false;
    };
    const QFileInfo program(programFile);
    // The backup name is fixed. The old backup is removed first because link() does not overwrite
    // an existing name.
    const QString backup = program.absolutePath() + QStringLiteral("/tmp.bak");
    if (!QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        return fail(QStringLiteral("cannot make ") + fresh + QStringLiteral(" executable"));

    // Keep the old program: a second name for the same file, or a copy where
    // the file system has no links. The program file itself stays in place.
    QFile::remove(backup);
    if (program.exists()) {
        const QByteArray from = QFile::encodeName(program.absoluteFilePath());
        const QByteArray to = QFile::encodeName(backup);
        // link() adds a second name without copying data. After the rename below, the old
        // program's data lives on under tmp.bak. Where linking fails, a full copy is made instead.
        if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(program.absoluteFilePath(), backup))
            return fail(QStringLiteral("cannot keep the old program"));
    }
    // One atomic step: the program file is either the old or the new program.
    const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(program.absoluteFilePath());
    // rename() replaces the target atomically when both names lie on one file system, which holds
    // because `fresh` sits in the program folder.
    if (std::rename(from.constData(), to.constData()) != 0)
        return fail(QStringLiteral("cannot replace the program: ") + QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}
