#pragma once
// A new program from the update server: checked (size, ELF header of this
// machine, Ed25519 signature) before it takes the place of the program file.
#include <QByteArray>
#include <QString>

// Smallest and largest program file taken.
constexpr qint64 kMinProgramSize = 64 * 1024;
constexpr qint64 kMaxProgramSize = 512LL * 1024 * 1024;

// The public key (32 bytes) that new programs are signed with: the setting
// "更新公钥" (base64), else the key built in; empty when neither is a key.
QByteArray UpdatePublicKey();

// Whether `signature` (64 bytes) is an Ed25519 signature of `data` by `publicKey`.
bool VerifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);

// Checks a downloaded program: size, an ELF executable of the same class, byte
// order and machine as the running program, and its signature.
bool CheckProgram(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey,
                  QString *why = nullptr);

// Puts a checked program in place of `programFile`: writes it beside it as
// "tmp.rar", keeps the old program as "tmp.bak" and renames the new one over
// the program file in one step. On failure the program file is untouched.
bool ReplaceProgram(const QByteArray &data, const QString &programFile, QString *why = nullptr);
