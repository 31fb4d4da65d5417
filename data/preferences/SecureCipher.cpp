/*
 * Encrypts and decrypts byte arrays in two formats: counter mode over padded text, where the
 * caller supplies and keeps the IV, and GCM, where a fresh random nonce travels with the
 * ciphertext. A wrong key size, unusable input or a failing OpenSSL call ends in an empty
 * optional. Each operation makes its own context, so no cipher state is shared between calls.
 */
#include "SecureCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace securecipher {

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
// The deleter frees the context on each return path; a null from a failed allocation is skipped by
// it and caught by the callers.
Context newContext() { return Context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
unsigned char* bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

// Serves both directions, since counter mode XORs the input with a key stream and doing it twice
// restores the text. The output is as long as the input.
std::optional<QByteArray> ctr(const QByteArray& key, const QByteArray& iv, const QByteArray& input) {
    if (key.size() != keySize || iv.size() != ivSize)
        return std::nullopt;
    auto context = newContext();
    QByteArray output(input.size(), Qt::Uninitialized);
    int written = 0, finished = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, bytes(key), bytes(iv)) != 1 ||
        EVP_EncryptUpdate(context.get(), bytes(output), &written, bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), bytes(output) + written, &finished) != 1)
        return std::nullopt;
    output.resize(written + finished);
    return output;
}

} // namespace

QByteArray randomBytes(int count) {
    QByteArray data(count, Qt::Uninitialized);
    return RAND_bytes(bytes(data), count) == 1 ? data : QByteArray();
}

std::optional<QByteArray> encryptCtrPkcs7(const QByteArray& key, const QByteArray& iv, const QByteArray& plaintext) {
    // Between 1 and 16, so there is something to strip even after a full block: 20 bytes get 12
    // more and 16 bytes get 16 more, both making 32.
    const int padding = 16 - static_cast<int>(plaintext.size() % 16);
    return ctr(key, iv, plaintext + QByteArray(padding, static_cast<char>(padding)));
}

std::optional<QByteArray> decryptCtrPkcs7(const QByteArray& key, const QByteArray& iv, const QByteArray& ciphertext) {
    // Padded text has at least one whole block, and the check also keeps back() below from reading
    // an empty array.
    if (ciphertext.isEmpty() || ciphertext.size() % 16 != 0)
        return std::nullopt;
    auto plaintext = ctr(key, iv, ciphertext);
    if (!plaintext)
        return std::nullopt;
    const int padding = static_cast<unsigned char>(plaintext->back());
    if (padding < 1 || padding > 16)
        return std::nullopt;
    // The last byte names the padding length and that many final bytes must hold the same value: a
    // 5 needs five trailing 5s.
    for (int i = 1; i <= padding; ++i)
        if (static_cast<unsigned char>(plaintext->at(plaintext->size() - i)) != padding)
            return std::nullopt;
    plaintext->chop(padding);
    return plaintext;
}

std::optional<QByteArray> sealGcm(const QByteArray& key, const QByteArray& plaintext) {
    constexpr int nonceSize = 12, tagSize = 16;
    const QByteArray nonce = randomBytes(nonceSize);
    if (key.size() != keySize || nonce.size() != nonceSize)
        return std::nullopt;
    auto context = newContext();
    QByteArray output(plaintext.size(), Qt::Uninitialized);
    QByteArray tag(tagSize, Qt::Uninitialized);
    int written = 0, finished = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), bytes(output), &written, bytes(plaintext),
                          static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), bytes(output) + written, &finished) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, bytes(tag)) != 1)
        return std::nullopt;
    output.resize(written + finished);
    // The result is 28 bytes longer than the plaintext, 12 for the nonce and 16 for the tag, so an
    // empty plaintext gives just those 28.
    return nonce + output + tag;
}

std::optional<QByteArray> openGcm(const QByteArray& key, const QByteArray& sealed) {
    constexpr int nonceSize = 12, tagSize = 16;
    if (key.size() != keySize || sealed.size() < nonceSize + tagSize)
        return std::nullopt;
    const QByteArray nonce = sealed.left(nonceSize);
    const QByteArray ciphertext = sealed.mid(nonceSize, sealed.size() - nonceSize - tagSize);
    QByteArray tag = sealed.right(tagSize);
    auto context = newContext();
    QByteArray output(ciphertext.size(), Qt::Uninitialized);
    int written = 0, finished = 0;
    // The tag must be set before the final step, which compares it; the decrypted bytes are
    // returned only once that succeeds.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), bytes(output), &written, bytes(ciphertext),
                          static_cast<int>(ciphertext.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), bytes(output) + written, &finished) != 1)
        return std::nullopt; // wrong key, or the data was changed
    output.resize(written + finished);
    return output;
}

} // namespace securecipher
