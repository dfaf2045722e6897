#include "material/selfupdate.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

#ifndef BRENLO_UPDATE_KEY
#define BRENLO_UPDATE_KEY ""
#endif

namespace {

QByteArray decodeKey(const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == 32 ? decoded.decoded : QByteArray();
}

// The first bytes of the running program's own ELF header.
QByteArray ownElfHeader()
{
    QFile self(QCoreApplication::applicationFilePath());
    if (!self.open(QIODevice::ReadOnly))
        return {};
    return self.read(20);
}

} // namespace

QByteArray UpdatePublicKey()
{
    const QString stored = ReadRegString(QStringLiteral("更新公钥"));
    const QByteArray key = decodeKey(stored);
    if (!key.isEmpty())
        return key;
    return decodeKey(QStringLiteral(BRENLO_UPDATE_KEY));
}

bool VerifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size())) == 1;
}

bool CheckProgram(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (data.size() < kMinProgramSize || data.size() > kMaxProgramSize)
        return fail(QStringLiteral("program file of %1 bytes").arg(data.size()));
    // ELF: magic, then class (4), byte order (5); type at 16 (executable or
    // position-independent), machine at 18: all as in the running program.
    const QByteArray own = ownElfHeader();
    if (!data.startsWith("\x7f" "ELF") || own.size() < 20 || data[4] != own[4] || data[5] != own[5] ||
        data.mid(18, 2) != own.mid(18, 2))
        return fail(QStringLiteral("not a program for this machine"));
    const bool little = data[5] == 1;
    const int type = little ? uchar(data[16]) | uchar(data[17]) << 8 : uchar(data[17]) | uchar(data[16]) << 8;
    if (type != 2 && type != 3)
        return fail(QStringLiteral("not an executable"));
    if (publicKey.size() != 32)
        return fail(QStringLiteral("no update key"));
    if (!VerifySignature(data, signature, publicKey))
        return fail(QStringLiteral("bad signature"));
    return true;
}

bool ReplaceProgram(const QByteArray &data, const QString &programFile, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QFileInfo program(programFile);
    const QString folder = program.absolutePath();
    const QString fresh = folder + QStringLiteral("/tmp.rar");
    const QString backup = folder + QStringLiteral("/tmp.bak");

    // The new program, complete on disk before anything is renamed.
    {
        QSaveFile out(fresh);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
            return fail(QStringLiteral("cannot write ") + fresh);
    }
    QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    // Keep the old program: a second name for the same file, or a copy where
    // the file system has no links. The program file itself stays in place.
    QFile::remove(backup);
    if (program.exists()) {
        const QByteArray from = QFile::encodeName(program.absoluteFilePath());
        const QByteArray to = QFile::encodeName(backup);
        if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(program.absoluteFilePath(), backup)) {
            QFile::remove(fresh);
            return fail(QStringLiteral("cannot keep the old program"));
        }
    }
    // One atomic step: the program file is either the old or the new program.
    const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(program.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(fresh);
        return fail(QStringLiteral("cannot replace the program: ") + reason);
    }
    return true;
}
