// The signed statement of a new program: version, size and SHA-256 under an Ed25519 signature.
#include "material/releasestatement.h"

#include <QList>

#include <openssl/evp.h>

#include <memory>

namespace {

// A statement is refused as not a release statement when its first line differs from this one.
const QByteArray kFirstLine = "brenlo release 1";
constexpr int kMaxVersionLength = 32;

// Accepts 1 to 32 ASCII letters, digits, dots, hyphens and underscores, so fromLatin1 gives the
// version back unchanged.
bool versionText(const QByteArray &v)
{
    if (v.isEmpty() || v.size() > kMaxVersionLength)
        return false;
    for (char c : v)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-' ||
              c == '_'))
            return false;
    return true;
}

// A decimal number without sign or leading zero, 1 to 999999999999999999.
bool sizeText(const QByteArray &s, qint64 &value)
{
    // Eighteen digits at most keeps the value below 10^18, far under the qint64 limit, so the loop
    // cannot overflow. Refusing a leading zero gives each size one spelling and also refuses 0.
    if (s.isEmpty() || s.size() > 18 || s.at(0) == '0')
        return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Exactly 64 lowercase hex digits, the form toHex writes in ReleaseStatementBody, decoding to 32
// bytes.
bool hexText(const QByteArray &h, QByteArray &raw)
{
    if (h.size() != 64)
        return false;
    for (char c : h)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    raw = QByteArray::fromHex(h);
    return raw.size() == 32;
}

} // namespace

// These are the bytes the signature covers: four lines, each ending in LF.
QByteArray ReleaseStatementBody(const QString &version, qint64 size, const QByteArray &sha256)
{
    return kFirstLine + "\nversion: " + version.toLatin1() + "\nsize: " + QByteArray::number(size) +
           "\nsha256: " + sha256.toHex() + "\n";
}

// The form is checked in full before the key. A malformed statement reports Malformed even with no
// key, and only a well-formed one reaches NoKey or the signature check.
StatementCheck ReadReleaseStatement(const QByteArray &bytes, const QByteArray &publicKey)
{
    StatementCheck check;
    auto malformed = [&check](const char *why) {
        check.refusal = StatementCheck::Refusal::Malformed;
        check.why = QString::fromLatin1(why);
        return check;
    };
    if (bytes.size() > kMaxStatementSize)
        return malformed("statement too large");
    if (!bytes.endsWith('\n'))
        return malformed("statement does not end with a line end");
    // The final LF is dropped before splitting, so an extra blank line at the end gives six lines
    // and is refused.
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    if (lines.size() != 5 || lines.at(0) != kFirstLine)
        return malformed("not a release statement");
    const char *const keys[] = {"version: ", "size: ", "sha256: ", "signature: "};
    QByteArray values[4];
    for (int i = 0; i < 4; ++i) {
        if (!lines.at(i + 1).startsWith(keys[i]))
            return malformed("fields missing or out of order");
        values[i] = lines.at(i + 1).mid(int(qstrlen(keys[i])));
    }
    ReleaseStatement fields;
    if (!versionText(values[0]))
        return malformed("bad version");
    fields.version = QString::fromLatin1(values[0]);
    if (!sizeText(values[1], fields.size))
        return malformed("bad size");
    if (!hexText(values[2], fields.sha256))
        return malformed("bad sha256");
    const auto signature = QByteArray::fromBase64Encoding(values[3], QByteArray::AbortOnBase64DecodingErrors);
    // Re-encoding and comparing refuses any other spelling of the same 64 bytes, such as missing
    // padding. The only accepted form is the 88 characters toBase64 writes.
    if (!signature || signature.decoded.size() != 64 || signature.decoded.toBase64() != values[3])
        return malformed("bad signature field");

    if (publicKey.size() != 32) {
        check.refusal = StatementCheck::Refusal::NoKey;
        check.why = QStringLiteral("no update key");
        return check;
    }
    // The fields are already checked, so "signature: " occurs only where the last line starts. The
    // body is therefore the first four lines with their LFs, the same bytes ReleaseStatementBody
    // builds from these fields.
    const QByteArray body = bytes.left(bytes.lastIndexOf("signature: "));
    if (!VerifySignature(body, signature.decoded, publicKey)) {
        check.refusal = StatementCheck::Refusal::BadSignature;
        check.why = QStringLiteral("bad signature");
        return check;
    }
    check.refusal = StatementCheck::Refusal::None;
    check.fields = fields;
    check.why.clear();
    return check;
}

// Ed25519 takes the raw 32-byte key and no digest, so the init passes null for it. The whole
// message is then checked in one EVP_DigestVerify call. Any setup failure returns false, the same
// as a bad signature.
bool VerifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    // The unique_ptr deleters free the key and the context on every return path.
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
