// The signed statement of a new program: version, size and SHA-256 under an Ed25519 signature.
#pragma once
// The signed statement that lies beside a new program on the update server
// ("lumvex_exe.rar.sig"): which version the program is, how large it is and
// its SHA-256, signed together with the release key (Ed25519), so that neither
// the file nor its version can be swapped for another one.
//
//   brenlo release 1
//   version: 2.02
//   size: 18345672
//   sha256: <64 lower-case hex digits>
//   signature: <base64 of the 64-byte signature>
//
// Each line ends in LF; the signature covers every byte before "signature:".
// Plain functions on Qt Core and OpenSSL alone, shared with the release tool.
#include <QByteArray>
#include <QString>

constexpr qint64 kMaxStatementSize = 4096;

struct ReleaseStatement {
    QString version;
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
};

struct StatementCheck {
    enum class Refusal { None, Malformed, NoKey, BadSignature };
    Refusal refusal = Refusal::Malformed;
    ReleaseStatement fields; // only when refusal is None
    QString why;             // for the log
    bool ok() const { return refusal == Refusal::None; }
};

// The signed part of a statement (everything before "signature:").
QByteArray ReleaseStatementBody(const QString &version, qint64 size, const QByteArray &sha256);

// Reads a statement and verifies its signature with `publicKey` (32 bytes):
// the fields, or why it is refused.
StatementCheck ReadReleaseStatement(const QByteArray &bytes, const QByteArray &publicKey);

// Whether `signature` (64 bytes) is an Ed25519 signature of `data` by `publicKey`.
bool VerifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);
