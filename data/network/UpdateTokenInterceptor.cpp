#include "UpdateTokenInterceptor.h"

#include "Log.h"
#include "RemoteException.h"
#include "Session.h"

namespace {
const QString tag = QStringLiteral("RefreshToken");
} // namespace

UpdateTokenInterceptor::UpdateTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                                               std::shared_ptr<RefreshTokenRepository> refresh)
    : m_preferences(std::move(preferences))
    , m_refresh(std::move(refresh)) {}

void UpdateTokenInterceptor::drop(const TransportError& error) {
    Log::w(QStringLiteral("Refresh dropped: signed out meanwhile (path=%1)").arg(error.request().path), tag);
    throw TransportError(TransportError::Type::cancel, error.request(), QStringLiteral("the session has ended"));
}

void UpdateTokenInterceptor::reject(const TransportError& error) {
    throw TransportError(TransportError::Type::unknown, error.request(), QStringLiteral("token renewal failed"),
                         std::nullopt, std::make_exception_ptr(RemoteException::refreshTokenFailed()));
}

QCoro::Task<HttpResponse> UpdateTokenInterceptor::onError(TransportError error) {
    if (!error.response() || error.response()->status != 401 || !m_client || error.request().resent)
        throw error;
    // Renewed only within the session the request was made in: the stored credentials may be another
    // account's by now, and a token of the account that left must never be stored again.
    const Session::Generation session = error.request().session.value_or(Session::current());
    if (!Session::isCurrent(session))
        drop(error);
    const auto username = m_preferences->username();
    const QString password = co_await m_preferences->password();
    if (!Session::isCurrent(session))
        drop(error);
    const QString path = error.request().path;
    if (!username || password.isEmpty()) {
        Log::w(QStringLiteral("Refresh skipped: missing credentials (path=%1)").arg(path), tag);
        reject(error);
    }
    Log::i(QStringLiteral("Refresh attempt (path=%1)").arg(path));
    std::optional<QString> token;
    bool threw = false;
    try {
        token = co_await m_refresh->refreshToken();
    } catch (const std::exception& failure) {
        Log::e(QStringLiteral("Refresh threw (path=%1)").arg(path), tag, QString::fromUtf8(failure.what()));
        threw = true;
    }
    if (!Session::isCurrent(session))
        drop(error); // the repository stored nothing either
    if (threw)
        reject(error);
    if (!token || token->isEmpty()) {
        Log::e(QStringLiteral("Refresh returned empty token (path=%1)").arg(path), tag);
        reject(error);
    }
    Log::i(QStringLiteral("Refresh ok, retrying request (path=%1)").arg(path));
    HttpRequest retry = error.request();
    retry.setHeader("Authorization", "Bearer " + token->toUtf8());
    retry.resent = true;
    std::optional<HttpResponse> response;
    try {
        response = co_await m_client->send(std::move(retry));
    } catch (const std::exception& failure) {
        Log::e(QStringLiteral("Refresh threw (path=%1)").arg(path), tag, QString::fromUtf8(failure.what()));
    }
    if (!response)
        reject(error);
    co_return *response;
}
