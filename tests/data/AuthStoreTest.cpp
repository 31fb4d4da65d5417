// The sign-in area's store over the real service, the sandbox backend and the request handler.
#include "AuthStore.h"
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "NavigationService.h"
#include "Translations.h"

#include "RecordingPresenter.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

class AuthStoreTest : public ::testing::Test {
protected:
    void SetUp() override { NetworkRequestHandler::setPresenter(presenter); }
    void TearDown() override { NetworkRequestHandler::setPresenter(nullptr); }

    std::unique_ptr<AuthStore> store(const QString& base) {
        const HttpClient::Options options{QUrl(base), std::chrono::seconds(20), std::chrono::seconds(20)};
        auto client = std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options);
        auto repository = std::make_shared<AuthRepositoryImpl>(
            std::make_shared<AuthRemoteDataSource>(std::make_shared<AuthApiService>(client), local.preferences));
        service = std::make_shared<AuthService>(AuthService::UseCases{
            std::make_shared<FetchIsAuthUseCase>(repository), std::make_shared<RequestLoginUseCase>(repository),
            std::make_shared<RequestLogoutUseCase>(repository),
            std::make_shared<RequestRegistrationUseCase>(repository),
            std::make_shared<ForgotPasswordUseCase>(repository), std::make_shared<FetchUsernameUseCase>(repository),
            std::make_shared<FetchPasswordUseCase>(repository), std::make_shared<FetchSpParamUseCase>(repository),
            std::make_shared<SaveSpParamUseCase>(repository)});
        return std::make_unique<AuthStore>(service, NavigationService::instance());
    }
    int logins() { return sandbox.count("POST /api/auth/login"); }

    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    std::shared_ptr<AuthService> service;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    QSignalSpy snackBars{&NavigationService::instance(), &NavigationService::snackBarRequested};
};

TEST_F(AuthStoreTest, InvalidFormsAreAnsweredInTheFieldsWithoutARequest) {
    auto auth = store(sandbox.base());
    const struct {
        const char* email;
        const char* password;
        const char* emailError;
        const char* passwordError;
    } cases[] = {
        {"", "", "Field is empty", "Field is empty"},
        {"demo@vexil", "Demo-Pa", "Check your email", "Check your password"},
        {"demo@vexil.test", "1234567", "", "Check your password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        auth->editEmail(QString::fromUtf8(c.email));
        auth->editPassword(QString::fromUtf8(c.password));
        await(auth->login());
        EXPECT_EQ(auth->errorMessageEmail(), QString::fromUtf8(c.emailError));
        EXPECT_EQ(auth->errorMessagePassword(), QString::fromUtf8(c.passwordError));
        EXPECT_FALSE(auth->methodIsLoading());
    }
    EXPECT_EQ(AuthStore::passwordError(QStringLiteral("        ")), QString()) << "only the length counts";

    auth->editEmail(QStringLiteral("new@vexil.test"));
    auth->editPassword(QStringLiteral("New-Password-1"));
    auth->editRepeatPassword(QStringLiteral("New-Password-2"));
    await(auth->registration());
    EXPECT_EQ(auth->errorMessagePassword(), "Passwords don't match");
    EXPECT_EQ(auth->errorMessageRepeatePassword(), "Passwords don't match");
    auth->editRepeatPassword(QStringLiteral("New-Password-1"));
    EXPECT_TRUE(auth->errorMessagePassword().isEmpty()) << "editing clears both";
    EXPECT_EQ(logins(), 0);
    EXPECT_FALSE(sandbox.output().contains("POST /api/account"));
}

TEST_F(AuthStoreTest, SignInErrorTextsFollowTheBackendsMessage) {
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"error.user_locked", "Your account has been locked. Please contact support."},
        {"error.wrong_auth", "Incorrect username or password."},
        {"error.username_not_unique", "A user with this username already exists."},
        {"error.bad_password", "The password must contain at least 8 characters, including an uppercase letter, a "
                               "lowercase letter, a number, and a special character."},
        {"Bad Password given", "The password must contain at least 8 characters, including an uppercase letter, a "
                               "lowercase letter, a number, and a special character."},
        {"error.something_else", "Incorrect email or password"},
        {"", "Incorrect email or password"},
    };
    for (const auto& c : cases) {
        const RemoteException error =
            RemoteException(RemoteExceptionKind::serverDefined, 422)
                .copyWith(ServerError{422, std::nullopt, {{QStringLiteral("message"), QString::fromUtf8(c.message)}}});
        EXPECT_EQ(AuthStore::signInErrorText(error), QString::fromUtf8(c.text)) << c.message;
    }
}

TEST_F(AuthStoreTest, TextsFollowTheInterfaceLanguage) {
    QQmlEngine engine;
    Translations translations(&engine);
    translations.apply(LanguageFlags::russia);
    EXPECT_EQ(AuthStore::emailError(QString()), "Поле пустое");
    EXPECT_EQ(AuthStore::signInErrorText(RemoteException(RemoteExceptionKind::serverDefined)),
              "Неверный логин или пароль");
    translations.apply(LanguageFlags::english);
    EXPECT_EQ(AuthStore::passwordError(QStringLiteral("short")), "Check your password");
}

TEST_F(AuthStoreTest, AWrongPasswordIsASnackBarButALostConnectionIsTheHandlersDialog) {
    auto auth = store(sandbox.base());
    auth->editEmail(QStringLiteral("demo@vexil.test"));
    auth->editPassword(QStringLiteral("Wrong-Password-1"));
    await(auth->login());
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(), "Incorrect username or password.");
    EXPECT_TRUE(presenter->titles.isEmpty());

    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const auto port = probe.serverPort();
    probe.close(); // nothing listens there now
    auto offline = store(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
    offline->editEmail(QStringLiteral("demo@vexil.test"));
    offline->editPassword(QStringLiteral("Demo-Password-1"));
    await(offline->login());
    EXPECT_EQ(snackBars.size(), 0) << "a user without a network is not told the password is wrong";
    EXPECT_EQ(presenter->titles, QStringList{"Lost connection to the data server"});
    EXPECT_FALSE(offline->methodIsLoading());
}

TEST_F(AuthStoreTest, AResetStartsTheCountdownAndEditingTheEmailEndsIt) {
    auto auth = store(sandbox.base());
    auth->editEmail(QStringLiteral("demo@vexil.test"));
    await(auth->resetPassword());
    EXPECT_TRUE(auth->isConfirmDialogShowing());
    EXPECT_FALSE(auth->isButtonForgetShowed());
    EXPECT_FALSE(auth->isTimerFinished());
    EXPECT_EQ(auth->secondsRemaining(), AuthStore::resendSeconds);
    EXPECT_TRUE(waitUntil([&] { return auth->secondsRemaining() == AuthStore::resendSeconds - 1; }));

    auth->editEmail(QStringLiteral("demo@vexil.tes"));
    EXPECT_TRUE(auth->isButtonForgetShowed());
    EXPECT_TRUE(auth->isTimerFinished());
    EXPECT_EQ(auth->secondsRemaining(), AuthStore::resendSeconds);

    auth->editEmail(QStringLiteral("not an address"));
    await(auth->resetPassword());
    EXPECT_EQ(auth->errorMessageEmail(), "Check your email");
    EXPECT_EQ(sandbox.count("POST /api/auth/reset_password"), 1);
}

TEST_F(AuthStoreTest, AStoreLeftWhileSigningInIsNotTouchedAfterwards) {
    ASSERT_EQ(
        await(RestApiClient({}, {QUrl(sandbox.base()), std::chrono::seconds(5), std::chrono::seconds(5)})
                  .request(RestMethod::post, QStringLiteral("/__sandbox/faults"), {{}, Json{{"delay_ms", 300}}, {}}))
            .value("delay_ms", 0),
        300);
    auto auth = store(sandbox.base());
    auth->editEmail(QStringLiteral("demo@vexil.test"));
    auth->editPassword(QStringLiteral("Demo-Password-1"));
    auth->validateLoginRequest();
    EXPECT_TRUE(auth->methodIsLoading());
    auth.reset(); // the user left the sign-in area
    EXPECT_TRUE(
        waitUntil([&] { return logins() == 1 && !local.preferences->username().value_or(QString()).isEmpty(); }));
    EXPECT_EQ(snackBars.size(), 0);
}

} // namespace
