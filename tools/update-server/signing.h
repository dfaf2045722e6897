// Update server: the release key and the signed statements of new programs.
#pragma once
// The release key of new programs: an Ed25519 key pair, and the signed
// statement that lies beside a program on the server.
#include <QString>

// Writes a new private key (PEM) to `keyFile` and returns the public key as
// base64, the form the program's setting "更新公钥" and BRENLO_UPDATE_KEY take.
// Empty on failure.
QString makeKey(const QString &keyFile);
// Writes `file` + ".sig": the statement of the program's version, size and
// SHA-256, signed with the private key. False (with the reason) on failure.
bool signRelease(const QString &keyFile, const QString &file, const QString &version, QString *why);
