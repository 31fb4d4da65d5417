#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// Renews the access token by signing in again with the stored e-mail and password.
class RefreshTokenRepository {
public:
    virtual ~RefreshTokenRepository() = default;
    // The new token, or none without stored credentials, without a token in the answer, or when the session
    // ended meanwhile (then nothing is stored). Throws the
    // transport failure when the sign-in call fails.
    virtual QCoro::Task<std::optional<QString>> refreshToken() = 0;
};
