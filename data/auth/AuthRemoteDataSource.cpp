#include "AuthRemoteDataSource.h"

#include "Launch.h"
#include "OutsideJson.h"
#include "Session.h"

#include <nlohmann/json.hpp>

namespace {

// Runs a backend call; its RemoteException becomes the failure. Callers name the call first: g++ 12 destroys
// temporaries inside a co_await expression twice.
template <class Call> QCoro::Task<std::optional<RemoteException>> attempt(Call call) {
    try {
        co_await call();
    } catch (const RemoteException& error) {
        co_return error;
    }
    co_return std::nullopt;
}

} // namespace

AuthRemoteDataSource::AuthRemoteDataSource(std::shared_ptr<AuthApiService> api,
                                           std::shared_ptr<AppPreferences> preferences, Clock now)
    : m_api(std::move(api))
    , m_preferences(std::move(preferences))
    , m_now(std::move(now)) {}

QCoro::Task<Outcome<bool>> AuthRemoteDataSource::login(QString username, QString password) {
    AuthResponseModel answer;
    const auto api = m_api;
    const auto preferences = m_preferences; // this source may go while the backend answers
    const auto call = [&]() -> QCoro::Task<> {
        answer = AuthResponseDataMapper::toModel(co_await api->login(username, password));
    };
    const auto failure = co_await attempt(call);
    if (failure)
        co_return Outcome<bool>::failure(*failure);
    if (!answer.isApproved)
        co_return Outcome<bool>::success(false);
    // Approved without a token is no sign-in at all; nothing is stored.
    if (answer.accessToken.isEmpty())
        co_return Outcome<bool>::failure(RemoteException(RemoteExceptionKind::invalidResponse, std::nullopt,
                                                         std::nullopt, QStringLiteral("approved without a token")));
    Session::advance(); // a new account: nothing of the one before may land from here on
    co_await preferences->saveAccessToken(answer.accessToken);
    co_await preferences->saveUsername(username);
    co_await preferences->savePassword(password);
    co_return Outcome<bool>::success(true);
}

QCoro::Task<Outcome<bool>> AuthRemoteDataSource::registration(QString username, QString password, QString inviteLink) {
    const auto api = m_api;
    const auto preferences = m_preferences; // this source may go while the backend answers
    const auto call = [&]() -> QCoro::Task<> { co_await api->registration(username, password, inviteLink); };
    const auto failure = co_await attempt(call);
    if (failure)
        co_return Outcome<bool>::failure(*failure);
    launch(preferences->saveUsername(username));
    launch(preferences->savePassword(password));
    co_return Outcome<bool>::success(true);
}

QCoro::Task<Outcome<bool>> AuthRemoteDataSource::forgetPassword(QString username) {
    const auto api = m_api;
    const auto call = [&]() -> QCoro::Task<> { co_await api->forgotPassword(username); };
    const auto failure = co_await attempt(call);
    co_return failure ? Outcome<bool>::failure(*failure) : Outcome<bool>::success(true);
}

QCoro::Task<bool> AuthRemoteDataSource::fetchIsAuth() {
    const auto preferences = m_preferences;
    const auto now = m_now; // the secure store's read really waits, and this source may go meanwhile
    const QString token = co_await preferences->accessToken();
    if (token.isEmpty())
        co_return false;
    if (!isJwtExpired(token, now()))
        co_return true;
    // The token renews itself on the first rejected request, as long as the password is there to sign in with.
    if (!(co_await preferences->password()).isEmpty())
        co_return true;
    co_await preferences->removeCurrentUserData();
    co_return false;
}

QCoro::Task<bool> AuthRemoteDataSource::requestLogout() {
    // Before the sign-in is cleared: a renewal still under way must see that it belongs to nobody now.
    Session::advance();
    co_await m_preferences->clearCurrentUserData();
    co_return true;
}

QCoro::Task<bool> AuthRemoteDataSource::saveSpParam() {
    return m_preferences->saveSpParam(AppPreferences::privacyKey, QStringLiteral("false"));
}

bool AuthRemoteDataSource::isJwtExpired(const QString& token, const QDateTime& now) {
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    QByteArray payload = parts[1].toLatin1();
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::Base64UrlEncoding |
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const auto claims = outsidejson::parse(decoded.decoded.toStdString());
    if (!claims.is_object() || !claims.contains("exp"))
        return false;
    const auto& exp = claims["exp"];
    const qint64 current = now.toSecsSinceEpoch();
    if (exp.is_number_unsigned())
        return current >= 0 && static_cast<quint64>(current) > exp.get<quint64>();
    if (exp.is_number_integer())
        return current > exp.get<qint64>();
    return false; // a fraction, a text, anything else
}
