// Update server: the release key and the signed statements of new programs.
#include "signing.h"

#include "material/releasestatement.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>

namespace {
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
}

QString makeKey(const QString &keyFile)
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    if (!key)
        return {};
    unsigned char pub[32];
    size_t pubLen = sizeof pub;
    if (EVP_PKEY_get_raw_public_key(key.get(), pub, &pubLen) != 1 || pubLen != 32)
        return {};
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char *pem = nullptr;
    const long pemLen = BIO_get_mem_data(bio.get(), &pem);
    QSaveFile out(keyFile);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    out.write(pem, pemLen);
    if (!out.commit())
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pub), 32).toBase64());
}

bool signRelease(const QString &keyFile, const QString &file, const QString &version, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    QFile k(keyFile), f(file);
    if (!k.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + keyFile);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + file);
    // Version texts are what the program compares byte by byte: plain ASCII.
    static const QRegularExpression versionPattern(QStringLiteral("^[0-9A-Za-z._-]{1,32}$"));
    if (!versionPattern.match(version).hasMatch())
        return fail(QStringLiteral("a version is 1-32 letters, digits, '.', '-' or '_'"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return fail(QStringLiteral("cannot read ") + file);
    const qint64 size = f.size();
    if (size <= 0)
        return fail(file + QStringLiteral(" is empty"));
    const QByteArray body = ReleaseStatementBody(version, size, hash.result());

    const QByteArray pem = k.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key)
        return fail(keyFile + QStringLiteral(" holds no private key"));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char sig[64];
    size_t sigLen = sizeof sig;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &sigLen, reinterpret_cast<const unsigned char *>(body.constData()),
                       size_t(body.size())) != 1 ||
        sigLen != 64)
        return fail(keyFile + QStringLiteral(" is not an Ed25519 key"));
    const QByteArray statement =
        body + "signature: " + QByteArray(reinterpret_cast<const char *>(sig), 64).toBase64() + "\n";
    QSaveFile out(file + QStringLiteral(".sig"));
    if (!out.open(QIODevice::WriteOnly) || out.write(statement) != statement.size() || !out.commit())
        return fail(QStringLiteral("cannot write ") + file + QStringLiteral(".sig"));
    return true;
}
