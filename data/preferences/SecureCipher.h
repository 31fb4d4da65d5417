#pragma once

#include <QByteArray>

#include <optional>

// The cryptography of the secure preference entries, on OpenSSL's EVP interface.
namespace securecipher {

constexpr int keySize = 32;
constexpr int ivSize = 16;

// From the operating system's secure random source; empty when it fails.
QByteArray randomBytes(int count);

// AES-256 in counter mode, the IV being the initial counter block, over the PKCS#7-padded plaintext.
std::optional<QByteArray> encryptCtrPkcs7(const QByteArray& key, const QByteArray& iv, const QByteArray& plaintext);
// Fails on a wrong key or IV size and on padding that is not valid PKCS#7.
std::optional<QByteArray> decryptCtrPkcs7(const QByteArray& key, const QByteArray& iv, const QByteArray& ciphertext);

// AES-256-GCM: a 12-byte nonce, the ciphertext and a 16-byte tag, in that order.
std::optional<QByteArray> sealGcm(const QByteArray& key, const QByteArray& plaintext);
std::optional<QByteArray> openGcm(const QByteArray& key, const QByteArray& sealed);

} // namespace securecipher
