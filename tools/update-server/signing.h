#pragma once
// The release key of new programs: an Ed25519 key pair, and the signature that
// lies beside a program on the server.
#include <QString>

// Writes a new private key (PEM) to `keyFile` and returns the public key as
// base64, the form the program's setting "更新公钥" and BRENLO_UPDATE_KEY take.
// Empty on failure.
QString makeKey(const QString &keyFile);
// Writes the 64-byte signature of `file` by the private key to `file` + ".sig".
bool signFile(const QString &keyFile, const QString &file);
