// The REST client over the real HTTP stack against the sandbox backend on loopback.
#include "RestApiClient.h"
#include "AccessTokenInterceptor.h"
#include "PrettyLogInterceptor.h"
#include "RefreshTokenRepositoryImpl.h"
#include "UpdateTokenInterceptor.h"

#include "EnvConstants.h"
#include "Log.h"
#include "LogBuffer.h"
#include "RemoteFailure.h"
#include "SandboxProcess.h"
#include "SecretFilter.h"
#include "ServerCountryModel.h"
#include "TestPreferences.h"

#include <QDir>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

struct Item {
    qint64 id = 0;
    QString name;
    static Item fromJson(const Json& json) {
        return {envelope::optionalInteger(json, "id").value_or(0),
                envelope::optionalString(json, "name").value_or(QString())};
    }
    bool operator==(const Item&) const = default;
};

class RestApiClientTest : public ::testing::Test {
protected:
    HttpClient::Options options(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const {
        return {QUrl(sandbox.base()), timeout, timeout};
    }
    std::unique_ptr<RestApiClient> client(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        auto refresh = std::make_shared<RefreshTokenRepositoryImpl>(preferences, options());
        return std::make_unique<RestApiClient>(
            QList<std::shared_ptr<Interceptor>>{
                std::make_shared<AccessTokenInterceptor>(preferences, [] { return QStringLiteral("en"); }),
                std::make_shared<UpdateTokenInterceptor>(preferences, refresh)},
            options(timeout));
    }
    // The sandbox answers /__sandbox/echo with the status and body it is given.
    static RequestOptions echo(int status, const Json& body) {
        return {{}, Json{{"status", status}, {"body", body}}, {}};
    }
    // ... or with the text it is given, JSON or not.
    static RequestOptions echoRaw(int status, const std::string& text) {
        return {{}, Json{{"status", status}, {"raw", text}}, {}};
    }
    static QString echoPath() { return QStringLiteral("/__sandbox/echo"); }
    void signInAsDemo() {
        runAsync([&]() -> QCoro::Task<> {
            co_await preferences->saveUsername(QStringLiteral("demo@vexil.test"));
            co_await preferences->savePassword(QStringLiteral("Demo-Password-1"));
        });
    }
    int logins() { return sandbox.count("POST /api/auth/login"); }

    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    std::shared_ptr<AppPreferences> preferences = local.preferences;
};

TEST_F(RestApiClientTest, EveryEnvelopeKindIsRead) {
    auto api = client();
    EXPECT_EQ(await(api->request(RestMethod::post, echoPath(), echo(200, {{"a", 1}, {"b", {1, 2}}}))),
              (Json{{"a", 1}, {"b", {1, 2}}}));

    const auto empty =
        await(api->requestItems<Item>(RestMethod::post, echoPath(), echo(200, Json::object()), &Item::fromJson));
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(paginationMapper(empty.items, empty.meta), (PaginationModel<Item>{0, 0, 0, {}}));

    const auto page = await(
        api->requestItems<Item>(RestMethod::post, echoPath(),
                                echo(200, {{"_items", {{{"id", 1}, {"name", "one"}}, {{"id", 2.9}, {"name", "two"}}}},
                                           {"_meta", {{"max_results", 25.0}, {"page", 2}, {"total", 51}}}}),
                                &Item::fromJson));
    EXPECT_EQ(paginationMapper(page.items, page.meta), (PaginationModel<Item>{25, 2, 51, {{1, "one"}, {2, "two"}}}));

    const auto bare =
        await(api->requestItems<Item>(RestMethod::post, echoPath(), echo(200, {{{"id", 7}}}), &Item::fromJson));
    EXPECT_EQ(bare.items, QList<Item>({{7, ""}}));
    EXPECT_FALSE(bare.meta.has_value());

    const auto dataList = await(api->requestDataList<Item>(
        RestMethod::post, echoPath(), echo(200, {{"data", {{{"id", 3}}}}, {"meta", {{"total", 1}}}}), &Item::fromJson));
    EXPECT_EQ(dataList.data, QList<Item>({{3, ""}}));
    EXPECT_EQ(dataList.meta->total, 1);
    const auto data = await(api->requestData<Item>(
        RestMethod::post, echoPath(), echo(200, {{"status", 200}, {"success", true}, {"data", {{"id", 4}}}}),
        &Item::fromJson));
    EXPECT_EQ(data.data, Item({4, ""}));
    EXPECT_EQ(data.success, true);
    EXPECT_EQ(await(api->requestArray<Item>(RestMethod::post, echoPath(), echo(200, {{{"id", 5}}, {{"id", 6}}}),
                                            &Item::fromJson))
                  .size(),
              2);
    EXPECT_EQ(
        await(api->requestDataWithoutData(RestMethod::post, echoPath(), echo(200, {{"message", "done"}}))).message,
        "done");

    // A value of the wrong type is an invalid response, never a crash.
    const auto wrongType = failure(api->requestItems<Item>(
        RestMethod::post, echoPath(), echo(200, {{"_items", {{{"id", "seven"}}}}}), &Item::fromJson));
    EXPECT_EQ(wrongType.kind(), RemoteExceptionKind::invalidResponse);
    EXPECT_EQ(
        failure(api->requestData<Item>(RestMethod::post, echoPath(), echo(200, {{"status", "ok"}}), &Item::fromJson))
            .kind(),
        RemoteExceptionKind::invalidResponse);
    // So is a record that fails to read inside the decoder.
    const Decoder<ServerCountryModel> readCountry = [](const Json& json) {
        return record::fromJson<ServerCountryModel>(json);
    };
    EXPECT_EQ(failure(api->requestItems<ServerCountryModel>(RestMethod::post, echoPath(),
                                                            echo(200, {{"_items", {{{"id", "seven"}}}}}), readCountry))
                  .kind(),
              RemoteExceptionKind::invalidResponse);
}

TEST_F(RestApiClientTest, FailuresMapToTheirKindsWithTheBackendsMessage) {
    auto api = client();
    const auto wrongAuth =
        failure(api->request(RestMethod::post, QStringLiteral("/auth/login"),
                             {{}, Json{{"username", "demo@vexil.test"}, {"password", "wrong"}}, {}}));
    EXPECT_EQ(wrongAuth.kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(wrongAuth.httpErrorCode(), 422);
    EXPECT_EQ(wrongAuth.generalServerErrorCode(), 422);
    EXPECT_EQ(wrongAuth.generalMessages(), (QVariantMap{{"message", "error.wrong_auth"}}));

    const auto fields =
        failure(api->request(RestMethod::post, echoPath(),
                             echo(422, {{"_error", {{"message", {{"field", "email"}, {"name", "is required"}}}}},
                                        {"_issues", {{"email", "must be an e-mail"}, {"x", nullptr}}}})));
    EXPECT_EQ(fields.generalMessages().value("message"), "email is required, must be an e-mail");

    const auto bodiless = failure(api->request(RestMethod::post, echoPath(), {{}, Json{{"status", 500}}, {}}));
    EXPECT_EQ(bodiless.kind(), RemoteExceptionKind::serverUndefined);
    EXPECT_EQ(bodiless.generalServerErrorCode(), 500);
    EXPECT_EQ(bodiless.generalMessages().value("message"), "");

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    RestApiClient refused({}, {QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port)), std::chrono::seconds(5),
                               std::chrono::seconds(5)});
    const auto network = failure(refused.request(RestMethod::get, QStringLiteral("/system/status")));
    EXPECT_EQ(network.kind(), RemoteExceptionKind::network);
    EXPECT_EQ(network.generalServerErrorCode(), 0);

    SandboxProcess https;
    RestApiClient untrusted({}, {QUrl(https.base()), std::chrono::seconds(10), std::chrono::seconds(10)});
    EXPECT_EQ(failure(untrusted.request(RestMethod::get, QStringLiteral("/system/status"))).kind(),
              RemoteExceptionKind::badCertificate);

    // The develop flavour's switches: another base URL, and one more trusted authority. A production build
    // takes neither (checked by the flavour tests), so its client would go to the real backend.
    if (EnvConstants::isDevelop()) {
        qputenv("VEXIL_API_BASE_URL", https.base().toUtf8());
        qputenv("VEXIL_CA_FILE", QDir(https.folder()).filePath(QStringLiteral("sandbox-ca.pem")).toUtf8());
        RestApiClient trusting({});
        EXPECT_EQ(await(trusting.request(RestMethod::get, QStringLiteral("/system/status")))["status"], "ok");
        qunsetenv("VEXIL_API_BASE_URL");
        qunsetenv("VEXIL_CA_FILE");
    }

    SandboxProcess slow({QStringLiteral("--http"), QStringLiteral("--delay-ms"), QStringLiteral("1500")});
    RestApiClient impatient({}, {QUrl(slow.base()), std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    EXPECT_EQ(failure(impatient.request(RestMethod::get, QStringLiteral("/system/status"))).kind(),
              RemoteExceptionKind::timeout);
}

TEST_F(RestApiClientTest, RequestsCarryTheTokenAndTheLanguage) {
    auto api = client();
    auto seen = [&](RequestOptions options = {}) {
        return await(api->request(RestMethod::get, QStringLiteral("/__sandbox/request"), options));
    };
    Json headers = seen();
    EXPECT_EQ(headers["authorization"], "");
    EXPECT_EQ(headers["accept_language"], "en");

    runAsync([&]() -> QCoro::Task<> {
        co_await preferences->saveLocalization(QStringLiteral("ru"));
        co_await preferences->saveAccessToken(QStringLiteral("the.token"));
    });
    headers = seen({{}, std::nullopt, {{"Accept-Language", "de"}}});
    EXPECT_EQ(headers["authorization"], "Bearer the.token");
    EXPECT_EQ(headers["accept_language"], "ru") << "the stored language replaces the caller's";

    headers = seen({{{"where", R"({"title":"a&b=c+d %"})"}}, std::nullopt, {}});
    EXPECT_EQ(headers["query"], R"(where={"title":"a&b=c+d %"})");
}

TEST_F(RestApiClientTest, A401RenewsTheTokenOnceAndResends) {
    auto api = client();
    signInAsDemo();
    runAsync([&]() -> QCoro::Task<> { co_await preferences->saveAccessToken(QStringLiteral("stale")); });
    const Json own = await(api->request(RestMethod::get, QStringLiteral("/account/own")));
    EXPECT_EQ(own["username"], "demo@vexil.test");
    EXPECT_EQ(logins(), 1);
    QString token;
    runAsync([&]() -> QCoro::Task<> { token = co_await preferences->accessToken(); });
    EXPECT_NE(token, "stale");

    // A 401 on the resend is not renewed again.
    runAsync([&]() -> QCoro::Task<> { co_await preferences->saveAccessToken(QStringLiteral("stale")); });
    await(api->request(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                       {{}, Json{{"force_status", {{"/account/own", 401}}}}, {}}));
    const auto refused = failure(api->request(RestMethod::get, QStringLiteral("/account/own")));
    EXPECT_EQ(refused.kind(), RemoteExceptionKind::refreshTokenFailed);
    EXPECT_EQ(refused.generalServerErrorCode(), 0);
    EXPECT_EQ(refused.generalMessages().value("message"), "");
    EXPECT_EQ(logins(), 2);

    // 403 and 500 never renew.
    for (int status : {403, 500}) {
        await(api->request(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                           {{}, Json{{"force_status", {{"/account/own", status}}}}, {}}));
        EXPECT_EQ(failure(api->request(RestMethod::get, QStringLiteral("/account/own"))).httpErrorCode(), status);
    }
    EXPECT_EQ(logins(), 2);
}

TEST_F(RestApiClientTest, RenewalFailuresEndAsRefreshTokenFailedAndKeepTheToken) {
    auto api = client();
    runAsync([&]() -> QCoro::Task<> { co_await preferences->saveAccessToken(QStringLiteral("stale")); });
    // No stored user name: no sign-in at all.
    const auto missing = failure(api->request(RestMethod::get, QStringLiteral("/account/own")));
    EXPECT_EQ(missing.kind(), RemoteExceptionKind::refreshTokenFailed);
    EXPECT_EQ(logins(), 0);

    // A sign-in answered without a token (an unconfirmed account).
    await(api->request(RestMethod::post, QStringLiteral("/account"),
                       {{}, Json{{"username", "fresh@vexil.test"}, {"password", "Fresh-Pass-1"}}, {}}));
    runAsync([&]() -> QCoro::Task<> {
        co_await preferences->saveUsername(QStringLiteral("fresh@vexil.test"));
        co_await preferences->savePassword(QStringLiteral("Fresh-Pass-1"));
    });
    EXPECT_EQ(failure(api->request(RestMethod::get, QStringLiteral("/account/own"))).kind(),
              RemoteExceptionKind::refreshTokenFailed);
    EXPECT_EQ(logins(), 1);
    QString token;
    runAsync([&]() -> QCoro::Task<> { token = co_await preferences->accessToken(); });
    EXPECT_EQ(token, "stale");
}

// Everything that reaches Qt's message handler while alive, behind the secrets filter as in the program.
class CapturedMessages {
public:
    CapturedMessages() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { s_lines << message; });
        secrets::installMessageFilter();
    }
    ~CapturedMessages() { qInstallMessageHandler(m_previous); }
    QString text() const { return s_lines.join(QLatin1Char('\n')); }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

QString bufferSince(std::size_t from, const QString& tag = {}) {
    QStringList lines;
    const auto& entries = LogBuffer::instance().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (tag.isEmpty() || entries[i].tag == tag)
            lines << entries[i].message;
    return lines.join(QLatin1Char('\n'));
}

TEST_F(RestApiClientTest, NoSecretReachesTheMessageHandlerOrTheLog) {
    auto api = client();
    CapturedMessages messages;
    const std::size_t from = LogBuffer::instance().entries().size();

    // A failed sign-in: the developer's block about the failed answer shows the request, never the password.
    const auto wrong =
        failure(api->request(RestMethod::post, QStringLiteral("/auth/login"),
                             {{}, Json{{"username", "demo@vexil.test"}, {"password", "Wrong-Password-9"}}, {}}));
    EXPECT_EQ(wrong.kind(), RemoteExceptionKind::serverDefined);
    if (EnvConstants::isDevelop()) {
        EXPECT_TRUE(messages.text().contains("NETWORK ERROR WITH STATUS CODE")) << messages.text().toStdString();
        EXPECT_TRUE(messages.text().contains("\"password\": \"***\"")) << messages.text().toStdString();
    }

    // Secrets the program holds are masked wherever they turn up, in any form.
    runAsync([&]() -> QCoro::Task<> {
        co_await preferences->saveAccessToken(QStringLiteral("secret.bearer.token"));
        co_await preferences->savePassword(QStringLiteral("Pass\"word/9"));
        co_await preferences->savePassword(QStringLiteral("Пароль и ключ"));
    });
    qWarning() << "token in a warning:" << QStringLiteral("secret.bearer.token");
    qDebug().noquote() << R"(a body: {"x": "Pass\"word/9"} and a query: ?p=Pass%22word%2f9)";
    qDebug().noquote()
        << R"(as ASCII: "\u041f\u0430\u0440\u043e\u043b\u044c \u0438 \u043a\u043b\u044e\u0447", in a form: )"
        << QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Пароль и ключ"), " "))
               .replace(QLatin1Char(' '), QLatin1Char('+'));
    Log::e(QStringLiteral("failed with secret.bearer.token"), QStringLiteral("Test"), QStringLiteral("Pass\"word/9"));
    EXPECT_TRUE(messages.text().contains("token in a warning: \"***\"")) << messages.text().toStdString();
    EXPECT_TRUE(bufferSince(from).contains("failed with ***"));
    EXPECT_EQ(Log::pendingErrors().back(), "[Test] failed with ***");

    const QString everything = messages.text() + '\n' + bufferSince(from);
    for (const char* secret : {"Wrong-Password-9", "secret.bearer.token", "Pass\"word/9", "Pass\\\"word/9",
                               "Pass%22word%2f9", "\\u041f\\u0430", "%D0%9F%D0%B0"})
        EXPECT_FALSE(everything.contains(QLatin1String(secret))) << secret << "\n" << everything.toStdString();
}

TEST_F(RestApiClientTest, AnswersNestedTooDeepAreRefusedLikeMalformedOnes) {
    // Nested so deep that copying or writing it out would overflow the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto api = client();
    const std::size_t from = LogBuffer::instance().entries().size();
    const auto answer = failure(api->requestItems<Item>(RestMethod::post, echoPath(),
                                                        echoRaw(200, R"({"_items": )" + deep + "}"), &Item::fromJson));
    EXPECT_EQ(answer.kind(), RemoteExceptionKind::network);

    const auto refusal = failure(
        api->request(RestMethod::post, echoPath(), echoRaw(400, R"({"_error": {"message": {"name": )" + deep + "}}}")));
    EXPECT_EQ(refusal.kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(refusal.generalMessages().value("message"), "");
    if (EnvConstants::isDevelop()) {
        EXPECT_TRUE(bufferSince(from, QStringLiteral("HTTP")).contains("bytes, not JSON>"));
    }
}

TEST_F(RestApiClientTest, AnAnswerPastTheCapEndsLikeADroppedConnection) {
    // Past the cap by its declared length, by a body that never ends, and a connection that breaks off.
    SandboxProcess flooding({QStringLiteral("--http"), QStringLiteral("--flood"), QStringLiteral("/nation=declared"),
                             QStringLiteral("--flood"), QStringLiteral("/faq=endless"), QStringLiteral("--drop"),
                             QStringLiteral("/system/status")});
    HttpClient http({QUrl(flooding.base()), std::chrono::seconds(20), std::chrono::seconds(20)});
    for (const char* path : {"/system/status", "/nation", "/faq"}) {
        std::optional<TransportError> error;
        runAsync(
            [&]() -> QCoro::Task<> {
                try {
                    HttpRequest request;
                    request.path = QString::fromLatin1(path);
                    co_await http.send(request);
                } catch (const TransportError& failed) {
                    error = failed;
                }
            },
            std::chrono::seconds(30));
        ASSERT_TRUE(error) << path << ": the answer was read whole";
        EXPECT_EQ(error->type(), TransportError::Type::connectionError) << path << ": " << error->what();
        EXPECT_FALSE(error->response()) << path << ": nothing of the answer is kept";
    }
    auto api = client();
    RestApiClient overflowing({}, {QUrl(flooding.base()), std::chrono::seconds(20), std::chrono::seconds(20)});
    const auto endless = failure(overflowing.request(RestMethod::get, QStringLiteral("/faq")));
    EXPECT_EQ(endless.kind(), RemoteExceptionKind::network);
    EXPECT_EQ(await(overflowing.request(RestMethod::get, QStringLiteral("/blog/private-policy")))["data"]["slug"],
              "private-policy")
        << "the sandbox and the client go on";
}

TEST_F(RestApiClientTest, TheRequestLogComesLastAndNeverShowsSecrets) {
    auto api = client();
    // The request log exists in the develop flavour only, after the two token interceptors.
    const auto& chain = api->httpClient().interceptors();
    ASSERT_EQ(chain.size(), EnvConstants::isDevelop() ? 3 : 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<AccessTokenInterceptor>(chain[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<UpdateTokenInterceptor>(chain[1]));
    if (EnvConstants::isDevelop()) {
        EXPECT_TRUE(std::dynamic_pointer_cast<PrettyLogInterceptor>(chain.back()));
    }

    CapturedMessages messages;
    runAsync([&]() -> QCoro::Task<> { co_await preferences->saveAccessToken(QStringLiteral("secret.bearer.token")); });
    const std::size_t from = LogBuffer::instance().entries().size();
    await(api->request(RestMethod::post, QStringLiteral("/auth/login"),
                       {{}, Json{{"username", "demo@vexil.test"}, {"password", "Demo-Password-1"}}, {}}));
    failure(api->request(RestMethod::post, echoPath(),
                         echo(400, {{"access_token", "leaked.token"}, {"new_password", "Hunter-2"}})));
    if (!EnvConstants::isDevelop()) {
        // Neither the log nor the console of a production build shows where a request went or what it carried,
        // not even for a failed one.
        const QString everything = messages.text() + '\n' + bufferSince(from);
        for (const QString& trace : {sandbox.base(), QStringLiteral("username"), QStringLiteral("access_token")})
            EXPECT_FALSE(everything.contains(trace)) << trace.toStdString() << "\n" << everything.toStdString();
        return;
    }
    const QString log = bufferSince(from, QStringLiteral("HTTP"));
    EXPECT_TRUE(log.contains("→ [POST] " + sandbox.base() + "/auth/login")) << log.toStdString();
    EXPECT_TRUE(log.contains("\"password\": \"***\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("Authorization: ***"));
    EXPECT_TRUE(log.contains("✗ [400] POST"));
    for (const char* secret : {"Demo-Password-1", "secret.bearer.token", "leaked.token", "Hunter-2"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
}

} // namespace
