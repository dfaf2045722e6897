// Fuzz target: the signed statement beside a new program.
// The signed statement beside a new program (ReadReleaseStatement), checked
// with a fixed test key whose private half is known here. A statement is
// taken only when it is exactly the form the release tool writes for its
// fields, signed by that key; with another key or none it is never taken.
#include "support.h"

#include "material/releasestatement.h"

#include <openssl/evp.h>

#include <memory>

namespace {

// The test key: the Ed25519 key of this 32-byte seed. The good statements of
// the seed corpus are signed with it by the release tool: the key file is the
// PEM form of the DER bytes 302e020100300506032b657004220420 followed by the
// seed (openssl pkey -inform DER), then `update-server sign KEYFILE FILE VERSION`.
const QByteArray kSeed = QByteArray::fromHex("8d0b5e3e3f5a2c11a6b7c8d9e0f1a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3");

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
Key g_key(nullptr, &EVP_PKEY_free);
QByteArray g_public;
QByteArray g_otherPublic;

QByteArray publicOf(EVP_PKEY *key)
{
    unsigned char pub[32];
    size_t n = sizeof pub;
    if (EVP_PKEY_get_raw_public_key(key, pub, &n) != 1 || n != 32)
        fuzz::failed(__FILE__, __LINE__, "EVP_PKEY_get_raw_public_key", QString());
    return QByteArray(reinterpret_cast<const char *>(pub), 32);
}

QByteArray sign(const QByteArray &body)
{
    unsigned char sig[64];
    size_t n = sizeof sig;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, g_key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &n, reinterpret_cast<const unsigned char *>(body.constData()), size_t(body.size())) != 1)
        fuzz::failed(__FILE__, __LINE__, "EVP_DigestSign", QString());
    return QByteArray(reinterpret_cast<const char *>(sig), int(n));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    g_key.reset(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                             reinterpret_cast<const unsigned char *>(kSeed.constData()), 32));
    if (!g_key)
        fuzz::failed(__FILE__, __LINE__, "EVP_PKEY_new_raw_private_key", QString());
    g_public = publicOf(g_key.get());
    g_otherPublic = g_public;
    g_otherPublic[0] = char(g_otherPublic[0] ^ 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const StatementCheck check = ReadReleaseStatement(bytes, g_public);
    FUZZ_CHECK(check.ok() == check.why.isEmpty(), check.why);
    if (check.ok()) {
        const ReleaseStatement &f = check.fields;
        const QByteArray body = ReleaseStatementBody(f.version, f.size, f.sha256);
        FUZZ_CHECK(f.sha256.size() == 32 && f.size > 0 && !f.version.isEmpty(), f.version);
        // Exactly the tool's form, and its one signature (Ed25519 signs deterministically).
        FUZZ_CHECK(bytes == body + "signature: " + sign(body).toBase64() + "\n", QString::fromLatin1(bytes));
    }
    // Another key, or none: never taken.
    FUZZ_CHECK(!ReadReleaseStatement(bytes, g_otherPublic).ok(), QString::fromLatin1(bytes));
    const StatementCheck noKey = ReadReleaseStatement(bytes, QByteArray());
    FUZZ_CHECK(!noKey.ok(), QString::fromLatin1(bytes));
    // A statement that is well formed is refused for its key alone, whatever the key.
    if (check.refusal != StatementCheck::Refusal::Malformed)
        FUZZ_CHECK(noKey.refusal == StatementCheck::Refusal::NoKey, noKey.why);
    return 0;
}
