#pragma once

#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "AuthService.h"
#include "ConnectivityService.h"
#include "NavigationService.h"
#include "Router.h"

#include "TestPreferences.h"

#include <QCoroTimer>

// The one router of the test process; every path the start-up and the signed-in area go to is known to it.
inline Router& testRouter() {
    static Router* router = [] {
        auto* created = new Router(&NavigationService::instance());
        for (const char* path : {"/splash", "/greeting", "/agreement", "/notif_permit", "/auth", "/home", "/faq",
                                 "/settings_route", "/refferals", "/account", "/subscriptions_list", "/balance"})
            created->addRoute(QString::fromLatin1(path), QUrl(QStringLiteral("qrc:/none.qml")));
        NavigationService::instance().setRouter(created);
        return created;
    }();
    return *router;
}

// The machine's network as a test wants it.
class FakeConnectivity : public ConnectivityService {
public:
    QCoro::Task<QList<Connection>> checkConnectivity() override {
        ++checks;
        // Copied first: g++ 12 moves a member named in co_return out of the object.
        const QList<Connection> current = connections;
        co_return current;
    }
    QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds) override {
        lookups << host;
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return resolvable;
    }

    QList<Connection> connections{Connection::ethernet};
    bool resolvable = true;
    int checks = 0;
    QStringList lookups;
};

// The real authentication service over preferences of its own; no backend is needed to read them.
struct LocalAuth {
    LocalAuth() {
        auto repository = std::make_shared<AuthRepositoryImpl>(
            std::make_shared<AuthRemoteDataSource>(std::shared_ptr<AuthApiService>(), local.preferences));
        service = std::make_shared<AuthService>(AuthService::UseCases{
            std::make_shared<FetchIsAuthUseCase>(repository), std::make_shared<RequestLoginUseCase>(repository),
            std::make_shared<RequestLogoutUseCase>(repository),
            std::make_shared<RequestRegistrationUseCase>(repository),
            std::make_shared<ForgotPasswordUseCase>(repository), std::make_shared<FetchUsernameUseCase>(repository),
            std::make_shared<FetchPasswordUseCase>(repository), std::make_shared<FetchSpParamUseCase>(repository),
            std::make_shared<SaveSpParamUseCase>(repository)});
    }
    // A token that expires in an hour, as the backend would issue it.
    static QString freshToken() {
        const auto part = [](const QByteArray& json) {
            return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        };
        const qint64 exp = QDateTime::currentSecsSinceEpoch() + 3600;
        return part(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') +
               part(QByteArray(R"({"sub":"1","exp":)") + QByteArray::number(exp) + "}") + QStringLiteral(".sig");
    }

    TestPreferences local;
    std::shared_ptr<AuthService> service;
};
