#pragma once

#include "AppPreferences.h"
#include "AuthApiService.h"
#include "Outcome.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

// The sign-in calls together with what is kept of a sign-in: the token, the user name and the password.
class AuthRemoteDataSource {
public:
    using Clock = std::function<QDateTime()>;

    AuthRemoteDataSource(std::shared_ptr<AuthApiService> api, std::shared_ptr<AppPreferences> preferences,
                         Clock now = &QDateTime::currentDateTimeUtc);

    // Stores the token, the user name and the password, in that order, only for an approved account.
    QCoro::Task<Outcome<bool>> login(QString username, QString password);
    // No token yet: the e-mail must be confirmed first. The user name and password are kept for the sign-in.
    QCoro::Task<Outcome<bool>> registration(QString username, QString password, QString inviteLink);
    QCoro::Task<Outcome<bool>> forgetPassword(QString username);
    QCoro::Task<bool> fetchIsAuth();
    QCoro::Task<bool> requestLogout();
    std::optional<QString> fetchUsername() const { return m_preferences->username(); }
    QCoro::Task<QString> fetchPassword() { return m_preferences->password(); }
    QCoro::Task<bool> saveSpParam();
    QString fetchSpParam() const { return m_preferences->fetchSpParam(); }

    // Whether the token's "exp" (whole seconds since the epoch) lies before the current second. A token that
    // cannot be read counts as not expired: the backend decides then.
    static bool isJwtExpired(const QString& token, const QDateTime& now);

private:
    std::shared_ptr<AuthApiService> m_api;
    std::shared_ptr<AppPreferences> m_preferences;
    Clock m_now;
};
