#include "AuthService.h"

#include "Log.h"

#include <QCoroSignal>
#include <QPointer>

AuthService::AuthService(UseCases useCases)
    : m_useCases(std::move(useCases)) {}

QCoro::Task<> AuthService::init() {
    QPointer<AuthService> self(this);
    try {
        co_await fetchIsAuth();
        if (!self)
            co_return;
        fetchSpParam();
    } catch (const std::exception& error) {
        // An unreadable store counts as no sign-in; the splash must not wait for ever.
        Log::e(QStringLiteral("reading the stored sign-in failed"), QStringLiteral("AuthService"),
               QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    Action action(*this);
    assign(m_isLoaded, true, &AuthService::isLoadedChanged);
}

QCoro::Task<> AuthService::loaded() {
    if (!m_isLoaded)
        co_await qCoro(this, &AuthService::isLoadedChanged); // emitted once
}

QCoro::Task<> AuthService::fetchIsAuth() {
    QPointer<AuthService> self(this);
    const bool stored = co_await m_useCases.fetchIsAuth->execute();
    if (!self)
        co_return;
    Action action(*this);
    assign(m_isAuth, stored, &AuthService::isAuthChanged);
}

void AuthService::fetchSpParam() {
    const QString stored = m_useCases.fetchSpParam->execute();
    Action action(*this);
    assign(m_isShowPrivacy, stored.isEmpty() || stored == QLatin1String("true"), &AuthService::isShowPrivacyChanged);
}

QCoro::Task<> AuthService::saveSpParam() {
    QPointer<AuthService> self(this);
    co_await m_useCases.saveSpParam->execute();
    if (!self)
        co_return;
    Action action(*this);
    assign(m_isShowPrivacy, false, &AuthService::isShowPrivacyChanged);
}

QCoro::Task<Outcome<bool>> AuthService::login(QString username, QString password) {
    return m_useCases.login->execute(std::move(username), std::move(password));
}

QCoro::Task<Outcome<bool>> AuthService::registration(QString username, QString password, QString inviteLink) {
    return m_useCases.registration->execute(std::move(username), std::move(password), std::move(inviteLink));
}

QCoro::Task<Outcome<bool>> AuthService::forgotPassword(QString username) {
    return m_useCases.forgotPassword->execute(std::move(username));
}
