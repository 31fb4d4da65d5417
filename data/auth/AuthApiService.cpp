#include "AuthApiService.h"

QCoro::Task<AuthResponseData> AuthApiService::login(QString username, QString password) {
    RequestOptions options;
    options.body = Json{{"username", username.toStdString()}, {"password", password.toStdString()}};
    // Named first: g++ 12 destroys temporaries inside a co_await expression twice.
    const Decoder<AuthResponseData> decoder = [](const Json& body) { return record::fromJson<AuthResponseData>(body); };
    co_return co_await m_client->requestObject<AuthResponseData>(RestMethod::post, QStringLiteral("/auth/login"),
                                                                 std::move(options), decoder);
}

QCoro::Task<> AuthApiService::forgotPassword(QString username) {
    RequestOptions options;
    options.body = Json{{"username", username.toStdString()}};
    co_await m_client->request(RestMethod::post, QStringLiteral("/auth/reset_password"), std::move(options));
}

QCoro::Task<> AuthApiService::registration(QString username, QString password, QString inviteLink) {
    Json body{{"username", username.toStdString()}, {"password", password.toStdString()}};
    if (!inviteLink.isEmpty())
        body["invite_link"] = inviteLink.toStdString();
    RequestOptions options;
    options.body = std::move(body);
    co_await m_client->request(RestMethod::post, QStringLiteral("/account"), std::move(options));
}
