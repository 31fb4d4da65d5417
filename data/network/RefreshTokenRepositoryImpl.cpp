#include "RefreshTokenRepositoryImpl.h"

#include "BackendConfig.h"
#include "OutsideJson.h"
#include "Session.h"

#include <nlohmann/json.hpp>

RefreshTokenRepositoryImpl::RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                                       HttpClient::Options options)
    : m_preferences(std::move(preferences))
    , m_http(std::move(options)) {}

HttpClient::Options RefreshTokenRepositoryImpl::defaultClientOptions() {
    return {BackendConfig::baseUrl(), std::chrono::seconds(90), std::chrono::seconds(90)};
}

QCoro::Task<std::optional<QString>> RefreshTokenRepositoryImpl::refreshToken() {
    const Session::Generation session = Session::current();
    const auto username = m_preferences->username();
    const QString password = co_await m_preferences->password();
    if (!username || password.isEmpty() || !Session::isCurrent(session))
        co_return std::nullopt;
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/auth/login");
    request.body = QByteArray::fromStdString(
        nlohmann::json{{"username", username->toStdString()}, {"password", password.toStdString()}}.dump());
    const HttpResponse response = co_await m_http.send(std::move(request));
    const auto body = outsidejson::parse(response.body.toStdString());
    if (!body.is_object() || !body.contains("token") || !body["token"].is_string())
        co_return std::nullopt;
    const QString token = QString::fromStdString(body["token"].get<std::string>());
    // Signed out while the sign-in ran: the token is the old account's and must not sign it in again.
    if (!Session::isCurrent(session))
        co_return std::nullopt;
    // Asked again at the write itself: the storage may suspend before it, and a sign-out may come meanwhile.
    if (!token.isEmpty()) {
        const std::function<bool()> stillSignedIn = [session] { return Session::isCurrent(session); };
        co_await m_preferences->saveAccessToken(token, stillSignedIn);
        if (!Session::isCurrent(session))
            co_return std::nullopt;
    }
    co_return token;
}
