#pragma once

#include "Outcome.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// Signing in, up and out, the password reset, and what is kept of a sign-in on this machine.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    // The value tells whether the account is approved; only an approved sign-in is stored.
    virtual QCoro::Task<Outcome<bool>> login(QString username, QString password) = 0;
    virtual QCoro::Task<Outcome<bool>> registration(QString username, QString password, QString inviteLink) = 0;
    virtual QCoro::Task<Outcome<bool>> forgetPassword(QString username) = 0;
    // Whether a usable sign-in is stored; clears a sign-in that can no longer be used.
    virtual QCoro::Task<bool> fetchIsAuth() = 0;
    virtual QCoro::Task<bool> requestLogout() = 0;
    // None for an empty or missing text.
    virtual std::optional<QString> fetchUsername() = 0;
    virtual QCoro::Task<std::optional<QString>> fetchPassword() = 0;
    // The user agreement: "false" once accepted.
    virtual QCoro::Task<bool> saveSpParam() = 0;
    virtual QString fetchSpParam() = 0;
};
