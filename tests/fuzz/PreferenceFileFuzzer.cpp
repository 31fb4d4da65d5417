// libFuzzer target: any bytes as the preference file, and as the IV and ciphertext of a secure entry.
// The file reads as a JSON object or as nothing, and what it reads writes back to the same values; a
// ciphertext decrypts to a value or to nothing, and a value encrypts back to the same ciphertext.
#include "PreferenceStore.h"
#include "SecureCipher.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto values = PreferenceStore::parse(bytes)) {
        fuzzCheck(values->is_object());
        const auto again = PreferenceStore::parse(QByteArray::fromStdString(values->dump(2)));
        fuzzCheck(again.has_value() && *again == *values);
    }

    static const QByteArray key(securecipher::keySize, '\x5a');
    if (bytes.size() < securecipher::ivSize)
        return 0;
    const QByteArray iv = bytes.left(securecipher::ivSize);
    const QByteArray ciphertext = bytes.mid(securecipher::ivSize);
    if (const auto plaintext = securecipher::decryptCtrPkcs7(key, iv, ciphertext)) {
        const auto again = securecipher::encryptCtrPkcs7(key, iv, *plaintext);
        fuzzCheck(again.has_value() && *again == ciphertext);
    }
    return 0;
}
