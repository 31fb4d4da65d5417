#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The sandbox's own small cryptography: password hashes and signed tokens, on OpenSSL.
namespace sandboxcrypto {

QByteArray randomBytes(int count);

// PBKDF2-HMAC-SHA256 with a random salt; stored as "pbkdf2-sha256$<iterations>$<salt b64>$<hash b64>".
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);

// HS256 JSON Web Tokens.
QString signJwt(const QJsonObject& claims, const QByteArray& secret);
// The claims of a token whose signature matches and whose "exp" lies in the future.
std::optional<QJsonObject> verifyJwt(const QString& token, const QByteArray& secret, qint64 nowSeconds);

} // namespace sandboxcrypto
