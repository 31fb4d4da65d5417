#include "Crypto.h"

#include <QJsonDocument>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace sandboxcrypto {

namespace {
constexpr int iterations = 120000;
constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int rounds) {
    QByteArray hash(32, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()), rounds,
                      EVP_sha256(), static_cast<int>(hash.size()), reinterpret_cast<unsigned char*>(hash.data()));
    return hash;
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.constData(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()), digest, &length);
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}
} // namespace

QByteArray randomBytes(int count) {
    QByteArray data(count, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char*>(data.data()), count);
    return data;
}

QString hashPassword(const QString& password) {
    const QByteArray salt = randomBytes(16);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(pbkdf2(password.toUtf8(), salt, iterations).toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    const int rounds = parts[1].toInt();
    if (rounds <= 0)
        return false;
    return sameBytes(pbkdf2(password.toUtf8(), QByteArray::fromBase64(parts[2].toLatin1()), rounds),
                     QByteArray::fromBase64(parts[3].toLatin1()));
}

QString signJwt(const QJsonObject& claims, const QByteArray& secret) {
    const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(base64Url);
    const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(base64Url);
    const QByteArray signingInput = header + '.' + payload;
    return QString::fromLatin1(signingInput + '.' + hmacSha256(secret, signingInput).toBase64(base64Url));
}

std::optional<QJsonObject> verifyJwt(const QString& token, const QByteArray& secret, qint64 nowSeconds) {
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto header = QJsonDocument::fromJson(QByteArray::fromBase64(parts[0], base64Url)).object();
    if (header.value(QStringLiteral("alg")).toString() != QLatin1String("HS256"))
        return std::nullopt; // no "none", no algorithm switching
    if (!sameBytes(hmacSha256(secret, parts[0] + '.' + parts[1]), QByteArray::fromBase64(parts[2], base64Url)))
        return std::nullopt;
    const auto claims = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], base64Url)).object();
    const QJsonValue expiry = claims.value(QStringLiteral("exp"));
    if (!expiry.isDouble() || static_cast<qint64>(expiry.toDouble()) <= nowSeconds)
        return std::nullopt;
    return claims;
}

} // namespace sandboxcrypto
