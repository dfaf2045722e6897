// A new program from the update server: checked, then put in place by one rename.
#pragma once
// A new program from the update server. Its signed statement (see
// releasestatement.h) names its version, size and SHA-256; the program is
// taken only when that version is newer than the running one, the download
// matches the statement and it is an ELF executable for this machine. Then it
// takes the place of the program file in one rename, the old one kept as tmp.bak.
#include "material/releasestatement.h"

#include <QByteArray>
#include <QString>

// Smallest and largest program file taken.
constexpr qint64 kMinProgramSize = 64 * 1024;
constexpr qint64 kMaxProgramSize = 512LL * 1024 * 1024;

// The public key (32 bytes) that new programs are signed with: the setting
// "更新公钥" (base64), else the key built in; empty when neither is a key.
QByteArray UpdatePublicKey();

enum class ProgramRefusal {
    None,
    NotNewer,      // the signed version is not newer than the running program
    TooLarge,      // larger than any program taken
    Damaged,       // the download is not the file the statement names
    NotForMachine, // not an ELF executable for this machine
};

// Checks a verified statement before its program is fetched: its version must
// be newer than `running` and its size within the limits.
ProgramRefusal CheckStatement(const ReleaseStatement &statement, const QString &running, QString *why = nullptr);

// Checks a downloaded program file: `size` and `sha256` (as received) those
// of the statement, and the file's ELF header of the same class, byte order
// and machine as the running program's, an executable.
ProgramRefusal CheckDownloadedProgram(const QString &file, qint64 size, const QByteArray &sha256,
                                      const ReleaseStatement &statement, QString *why = nullptr);

// Whether `head` (the first 20 bytes or more of a file) is the ELF header of
// an executable for the machine of `own` (the running program's header).
bool ElfForThisMachine(const QByteArray &head, const QByteArray &own, QString *why = nullptr);

// Puts a checked program file (`fresh`, in the program folder) in place of
// `programFile`: keeps the old program as "tmp.bak" and renames `fresh` over
// the program file in one step. On failure the program file is untouched and
// `fresh` is removed.
bool ReplaceProgram(const QString &fresh, const QString &programFile, QString *why = nullptr);
