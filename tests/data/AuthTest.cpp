// Signing in, up and out, the reset, and the stored sign-in: the real HTTP stack against the sandbox backend,
// the real preference store.
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "AuthService.h"
#include "StringValidator.h"

#include "RemoteFailure.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <gtest/gtest.h>

namespace {

TEST(StringValidatorTest, EmailAddresses) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"demo@vexil.test", true},
        {"first.last+tag@my-host.example.org", true},
        {"a@b.co", true},
        {"", false},
        {"two..dots@vexil.test", false},
        {"dots@vexil..test", false},
        {"-lead@-host.test", false},
        {"user@-host.test", false},
        {"user@host-.test", false},
        {"user@host.t", false},
        {"user@host.te5t", false},
        {"user.@host.test", false},
        {".user@host.test", false},
        {"user@host", false},
        {"user name@host.test", false},
        {"юзер@host.test", false},
        {"user@@host.test", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringValidator::validateEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// A token with the given payload text; the signature is never looked at here.
QString token(const QByteArray& payload) {
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
           QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".c2ln");
}

TEST(JwtExpiryTest, ExpiredOnlyAfterTheSecondOfExpOnADecodableToken) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC).addMSecs(500);
    const struct {
        QString token;
        bool expired;
        const char* why;
    } cases[] = {
        {token(R"({"exp":1799999999})"), true, "a second in the past"},
        {token(R"({"exp":1800000000})"), false, "the current second"},
        {token(R"({"exp":1800000001,"sub":"7"})"), false, "in the future"},
        {token(R"({"exp":1799999999.0})"), false, "a fraction is no integer"},
        {token(R"({"exp":"1799999999"})"), false, "a text"},
        {token(R"({"sub":"7"})"), false, "no exp"},
        {token(R"({"exp":18446744073709551615})"), false, "beyond 64 bits signed"},
        {token("not json"), false, "payload not JSON"},
        {QStringLiteral("a.%%%.c"), false, "payload not base64url"},
        {QStringLiteral("only.two"), false, "two parts"},
        {token(R"({"exp":1})") + QStringLiteral(".extra"), false, "four parts"},
        {QString(), false, "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AuthRemoteDataSource::isJwtExpired(c.token, now), c.expired) << c.why;
}

class AuthTest : public ::testing::Test {
protected:
    std::shared_ptr<AuthRemoteDataSource> source(AuthRemoteDataSource::Clock now = &QDateTime::currentDateTimeUtc) {
        auto client = std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options());
        return std::make_shared<AuthRemoteDataSource>(std::make_shared<AuthApiService>(client), local.preferences,
                                                      std::move(now));
    }
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    // The sandbox's loopback switches.
    void sandboxSwitch(const QString& path, const Json& body) {
        RestApiClient admin({}, options());
        await(admin.request(RestMethod::post, path, {{}, body, {}}));
    }
    struct Stored {
        QString token;
        std::optional<QString> username;
        QString password;
    };
    Stored stored() {
        return {await(local.preferences->accessToken()), local.preferences->username(),
                await(local.preferences->password())};
    }
    bool nothingStored() {
        const Stored now = stored();
        return now.token.isEmpty() && !now.username && now.password.isEmpty();
    }

    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
};

TEST_F(AuthTest, ASignInIsStoredOnlyWhenTheAccountIsApprovedAndATokenCame) {
    auto auth = source();
    const auto signedIn = await(auth->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")));
    ASSERT_TRUE(signedIn.isSuccess());
    EXPECT_TRUE(signedIn.value());
    const Stored demo = stored();
    EXPECT_EQ(demo.token.count(QLatin1Char('.')), 2) << "a JWT";
    EXPECT_EQ(demo.username, "demo@vexil.test");
    EXPECT_EQ(demo.password, "Demo-Password-1");

    // Everything below fails or is refused, and stores nothing.
    await(local.store->clear());
    local.reopen();
    auth = source();
    const auto message = [](const Outcome<bool>& outcome) {
        return outcome.isSuccess() ? QStringLiteral("(succeeded)")
                                   : outcome.error().generalMessages().value(QStringLiteral("message")).toString();
    };
    EXPECT_EQ(message(await(auth->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Wrong-Password-1")))),
              "error.wrong_auth");
    EXPECT_TRUE(nothingStored());

    sandboxSwitch(QStringLiteral("/__sandbox/account"), {{"username", "demo@vexil.test"}, {"locked", true}});
    EXPECT_EQ(message(await(auth->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")))),
              "error.user_locked");
    EXPECT_TRUE(nothingStored());

    sandboxSwitch(QStringLiteral("/__sandbox/account"),
                  {{"username", "demo@vexil.test"}, {"locked", false}, {"approved", false}});
    const auto unapproved = await(auth->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")));
    ASSERT_TRUE(unapproved.isSuccess());
    EXPECT_FALSE(unapproved.value());
    EXPECT_TRUE(nothingStored());

    // Approved but without a token: no sign-in.
    sandboxSwitch(QStringLiteral("/__sandbox/faults"),
                  {{"respond", {{"/auth/login", {{"status", 200}, {"body", {{"approved", true}}}}}}}});
    const auto tokenless = await(auth->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")));
    ASSERT_FALSE(tokenless.isSuccess());
    EXPECT_EQ(tokenless.error().kind(), RemoteExceptionKind::invalidResponse);
    EXPECT_TRUE(nothingStored());

    // An answer without "approved" counts as approved.
    sandboxSwitch(QStringLiteral("/__sandbox/faults"),
                  {{"respond", {{"/auth/login", {{"status", 200}, {"body", {{"token", "a.b.c"}}}}}}}});
    const auto silent = await(auth->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")));
    ASSERT_TRUE(silent.isSuccess());
    EXPECT_TRUE(silent.value());
    EXPECT_EQ(stored().token, "a.b.c");
}

TEST_F(AuthTest, RegistrationKeepsTheCredentialsButNoTokenAndResetAnswersForAnyName) {
    AuthRepositoryImpl repository(source());
    const auto registered =
        await(repository.registration(QStringLiteral("new@vexil.test"), QStringLiteral("New-Password-1"), QString()));
    ASSERT_TRUE(registered.isSuccess()) << registered.error().toString().toStdString();
    const Stored kept = stored();
    EXPECT_TRUE(kept.token.isEmpty());
    EXPECT_EQ(kept.username, "new@vexil.test");
    EXPECT_EQ(repository.fetchUsername(), "new@vexil.test");
    EXPECT_EQ(await(repository.fetchPassword()), "New-Password-1");
    EXPECT_TRUE(sandbox.output().contains("sandbox: confirm new@vexil.test"));

    // A code is sent when there is one (the sandbox knows none).
    const auto invited = await(repository.registration(QStringLiteral("other@vexil.test"),
                                                       QStringLiteral("New-Password-1"), QStringLiteral("X1")));
    ASSERT_FALSE(invited.isSuccess());
    EXPECT_EQ(invited.error().generalMessages().value(QStringLiteral("message")).toString(),
              "error.invalid_invite_link");

    EXPECT_TRUE(await(repository.forgetPassword(QStringLiteral("nobody@vexil.test"))).isSuccess());
    EXPECT_FALSE(await(repository.forgetPassword(QString())).isSuccess());
}

// The source may go while the backend answers (its owner let go of it): the account made is still kept.
TEST_F(AuthTest, ARegistrationOutlivingItsSourceStillKeepsTheCredentials) {
    auto gone = source();
    auto registration =
        gone->registration(QStringLiteral("late@vexil.test"), QStringLiteral("Late-Password-1"), QString());
    gone.reset();
    const auto registered = await(std::move(registration));
    ASSERT_TRUE(registered.isSuccess()) << registered.error().toString().toStdString();
    EXPECT_EQ(local.preferences->username(), "late@vexil.test");
    EXPECT_EQ(await(local.preferences->password()), "Late-Password-1");
}

TEST_F(AuthTest, ASignInOutlivingItsSourceStillStoresTheAccount) {
    auto gone = source();
    auto signIn = gone->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1"));
    gone.reset();
    const auto signedIn = await(std::move(signIn));
    ASSERT_TRUE(signedIn.isSuccess()) << signedIn.error().toString().toStdString();
    EXPECT_TRUE(signedIn.value());
    EXPECT_FALSE(await(local.preferences->accessToken()).isEmpty());
    EXPECT_EQ(local.preferences->username(), "demo@vexil.test");
}

TEST_F(AuthTest, AStoredSignInIsUsableWhileItsTokenLivesOrAPasswordCanRenewIt) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    const QString expired = token(R"({"exp":1799999999})");
    const QString live = token(R"({"exp":1800000060})");
    const struct {
        QString token;
        QString password;
        bool usable;
        bool cleared;
        const char* why;
    } cases[] = {
        {QString(), QStringLiteral("Demo-Password-1"), false, false, "no token: nothing is cleared"},
        {live, QString(), true, false, "a live token"},
        {expired, QStringLiteral("Demo-Password-1"), true, false, "expired, but the password renews it"},
        {expired, QString(), false, true, "expired and nothing to renew it with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        await(local.store->clear());
        await(local.preferences->saveLocalization(QStringLiteral("ru")));
        await(local.preferences->saveSpParam(AppPreferences::privacyKey, QStringLiteral("false")));
        await(local.preferences->saveUsername(QStringLiteral("demo@vexil.test")));
        if (!c.token.isEmpty())
            await(local.preferences->saveAccessToken(c.token));
        if (!c.password.isEmpty())
            await(local.preferences->savePassword(c.password));
        AuthRepositoryImpl repository(source([now] { return now; }));
        EXPECT_EQ(await(repository.fetchIsAuth()), c.usable);
        if (c.cleared)
            EXPECT_EQ(local.store->keys(), (QStringList{"VexilVPNLocalization", "privacy"}));
        else
            EXPECT_EQ(local.preferences->username(), "demo@vexil.test");
    }
}

TEST_F(AuthTest, SignOutKeepsOnlyTheUserNameTheLanguageAndTheAgreement) {
    AuthRepositoryImpl repository(source());
    ASSERT_TRUE(
        await(repository.login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1"))).isSuccess());
    await(repository.saveSpParam());
    EXPECT_EQ(repository.fetchSpParam(), "false");
    EXPECT_TRUE(await(repository.requestLogout()));
    EXPECT_TRUE(stored().token.isEmpty());
    EXPECT_EQ(repository.fetchUsername(), "demo@vexil.test");
    EXPECT_EQ(await(repository.fetchPassword()), std::nullopt);
    EXPECT_EQ(repository.fetchSpParam(), "false");
    EXPECT_FALSE(await(repository.fetchIsAuth()));
}

// The service the splash reads: nothing is decided before the first reading has finished.
TEST_F(AuthTest, TheServiceSaysItIsLoadedOnlyAfterReadingTheSignInAndTheAgreement) {
    await(local.preferences->saveAccessToken(token(R"({"exp":4102444800})")));
    auto repository = std::make_shared<AuthRepositoryImpl>(source());
    AuthService service(
        {std::make_shared<FetchIsAuthUseCase>(repository), std::make_shared<RequestLoginUseCase>(repository),
         std::make_shared<RequestLogoutUseCase>(repository), std::make_shared<RequestRegistrationUseCase>(repository),
         std::make_shared<ForgotPasswordUseCase>(repository), std::make_shared<FetchUsernameUseCase>(repository),
         std::make_shared<FetchPasswordUseCase>(repository), std::make_shared<FetchSpParamUseCase>(repository),
         std::make_shared<SaveSpParamUseCase>(repository)});
    EXPECT_FALSE(service.isLoaded());
    EXPECT_FALSE(service.isAuth());
    EXPECT_FALSE(service.isShowPrivacy());
    bool sawLoaded = false;
    runAsync([&]() -> QCoro::Task<> {
        auto reading = service.init();
        co_await service.loaded();
        sawLoaded = service.isAuth() && service.isShowPrivacy(); // both read by the time it says so
        co_await std::move(reading);
    });
    EXPECT_TRUE(sawLoaded);
    EXPECT_TRUE(service.isLoaded());
    runAsync([&]() -> QCoro::Task<> { co_await service.loaded(); }); // at once once loaded

    await(service.saveSpParam());
    EXPECT_FALSE(service.isShowPrivacy());
    EXPECT_EQ(local.preferences->fetchSpParam(), "false");
    const auto signedIn = await(service.login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")));
    EXPECT_TRUE(signedIn.isSuccess() && signedIn.value());
    EXPECT_EQ(service.fetchUsername(), "demo@vexil.test");
}

} // namespace
