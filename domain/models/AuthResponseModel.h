#pragma once

#include <QString>

// The answer to a sign-in. An account that has not confirmed its e-mail yet is not approved and gets no token.
struct AuthResponseModel {
    QString accessToken;
    QString refreshToken; // sent by the backend, used nowhere
    bool isApproved = true;

    bool operator==(const AuthResponseModel&) const = default;
};
