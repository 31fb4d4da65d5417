#include "AuthStore.h"

#include "Launch.h"

#include "NavigationService.h"
#include "NetworkRequestHandler.h"
#include "ParserBackendErrors.h"
#include "ServiceLocator.h"
#include "StringValidator.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {
// Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice, which for a
// lambda holding a shared pointer releases it once too often.
using Request = std::function<QCoro::Task<Outcome<bool>>()>;
using OnError = std::function<void(const RemoteException&)>;
} // namespace

AuthStore::AuthStore(QObject* parent)
    : AuthStore(ServiceLocator::instance().get<AuthService>(), NavigationService::instance(), parent) {}

AuthStore::AuthStore(std::shared_ptr<AuthService> service, NavigationService& navigation, QObject* parent)
    : ObservableObject(parent)
    , m_service(std::move(service))
    , m_navigation(navigation) {
    m_countdown.setInterval(1s);
    connect(&m_countdown, &QTimer::timeout, this, &AuthStore::tick);
    if (const auto username = m_service->fetchUsername()) {
        m_emailText = *username;
        m_hasSavedUsername = !m_emailText.isEmpty();
    }
}

AuthStore::~AuthStore() { m_countdown.stop(); }

QString AuthStore::emailError(const QString& email) {
    if (email.isEmpty())
        return tr("Field is empty");
    return StringValidator::validateEmail(email) ? QString() : tr("Check your email");
}

QString AuthStore::passwordError(const QString& password) {
    if (password.isEmpty())
        return tr("Field is empty");
    return password.size() >= 8 ? QString() : tr("Check your password");
}

QString AuthStore::signInErrorText(const RemoteException& error) {
    const QString text = error.generalMessages().value(QStringLiteral("message")).toString();
    if (text.contains(QLatin1String("error.user_locked")))
        return tr("Your account has been locked. Please contact support.");
    if (text.contains(QLatin1String("error.wrong_auth")))
        return tr("Incorrect username or password.");
    if (text.contains(QLatin1String("error.username_not_unique")))
        return tr("A user with this username already exists.");
    if (text.contains(QLatin1String("error.bad_password")) || text.toLower().contains(QLatin1String("bad password")))
        return tr("The password must contain at least 8 characters, including an uppercase letter, a lowercase "
                  "letter, a number, and a special character.");
    return tr("Incorrect email or password");
}

void AuthStore::editEmail(const QString& text) {
    if (!m_isTimerFinished)
        clearTimer();
    Action action(*this);
    assign(m_emailText, text, &AuthStore::emailTextChanged);
    assign(m_errorMessageEmail, QString(), &AuthStore::errorMessageEmailChanged);
}

void AuthStore::editPassword(const QString& text) {
    Action action(*this);
    assign(m_passwordText, text, &AuthStore::passwordTextChanged);
    assign(m_errorMessagePassword, QString(), &AuthStore::errorMessagePasswordChanged);
    assign(m_errorMessageRepeatePassword, QString(), &AuthStore::errorMessageRepeatePasswordChanged);
}

void AuthStore::editRepeatPassword(const QString& text) {
    Action action(*this);
    assign(m_repeatePassword, text, &AuthStore::repeatePasswordChanged);
    assign(m_errorMessagePassword, QString(), &AuthStore::errorMessagePasswordChanged);
    assign(m_errorMessageRepeatePassword, QString(), &AuthStore::errorMessageRepeatePasswordChanged);
}

void AuthStore::editRefCode(const QString& text) {
    Action action(*this);
    assign(m_refCodeText, text, &AuthStore::refCodeTextChanged);
    assign(m_errorMessageRefCode, QString(), &AuthStore::errorMessageRefCodeChanged);
}

void AuthStore::setBusy(bool status, bool method) {
    Action action(*this);
    assign(m_statusButtonLoading, status, &AuthStore::statusButtonLoadingChanged);
    assign(m_methodIsLoading, method, &AuthStore::methodIsLoadingChanged);
}

void AuthStore::validateLoginRequest() { launch(login()); }
void AuthStore::validateRegistrationRequest() { launch(registration()); }
void AuthStore::forgotPassword() { launch(resetPassword()); }
void AuthStore::checkIsApproved() { launch(confirmEmail()); }

QCoro::Task<> AuthStore::login() {
    QPointer<AuthStore> self(this);
    setBusy(true, true);
    {
        Action action(*this);
        assign(m_errorMessageEmail, emailError(m_emailText), &AuthStore::errorMessageEmailChanged);
        assign(m_errorMessagePassword, passwordError(m_passwordText), &AuthStore::errorMessagePasswordChanged);
    }
    if (m_errorMessageEmail.isEmpty() && m_errorMessagePassword.isEmpty()) {
        co_await signIn(false);
        if (!self)
            co_return;
    }
    setBusy(false, false);
}

QCoro::Task<> AuthStore::signIn(bool isRegistration) {
    QPointer<AuthStore> self(this);
    const auto service = m_service;
    const QString email = m_emailText;
    const QString password = m_passwordText;
    NavigationService& navigation = m_navigation;
    setBusy(m_statusButtonLoading, true);
    // A failure of the connection gets the request handler's own dialog; the rest say what went wrong.
    const Request request = [service, email, password] { return service->login(email, password); };
    const OnError onError = [&navigation](const RemoteException& error) {
        navigation.showSnackBar(signInErrorText(error));
    };
    const std::optional<bool> approved = co_await NetworkRequestHandler::handle<bool>(request, onError);
    if (!self)
        co_return;
    if (approved && *approved) {
        navigation.go(QStringLiteral("/home"),
                      QVariantMap{{QStringLiteral("emailAfterRegistration"), isRegistration ? email : QString()},
                                  {QStringLiteral("isNotBackground"), true}});
    } else if (approved) {
        navigation.showErrorDialog(tr("Follow the link in the email to use the app."), std::function<void()>(),
                                   tr("Account not activated"));
    }
    setBusy(m_statusButtonLoading, false);
}

QCoro::Task<> AuthStore::registration() {
    QPointer<AuthStore> self(this);
    setBusy(true, true);
    {
        Action action(*this);
        assign(m_errorMessageEmail, emailError(m_emailText), &AuthStore::errorMessageEmailChanged);
        assign(m_errorMessagePassword, passwordError(m_passwordText), &AuthStore::errorMessagePasswordChanged);
        assign(m_errorMessageRepeatePassword, passwordError(m_repeatePassword),
               &AuthStore::errorMessageRepeatePasswordChanged);
        if (m_repeatePassword != m_passwordText) {
            assign(m_errorMessageRepeatePassword, tr("Passwords don't match"),
                   &AuthStore::errorMessageRepeatePasswordChanged);
            assign(m_errorMessagePassword, tr("Passwords don't match"), &AuthStore::errorMessagePasswordChanged);
        }
    }
    if (m_errorMessageEmail.isEmpty() && m_errorMessagePassword.isEmpty() && m_errorMessageRepeatePassword.isEmpty()) {
        const auto service = m_service;
        const QString email = m_emailText, password = m_passwordText, code = m_refCodeText;
        NavigationService& navigation = m_navigation;
        const Request request = [service, email, password, code] {
            return service->registration(email, password, code);
        };
        const OnError onError = [&navigation](const RemoteException& error) {
            const QString fallback = tr("Incorrect email or password");
            navigation.showSnackBar(ParserBackendErrors::parserError(error.generalMessages(), fallback));
        };
        const std::optional<bool> registered = co_await NetworkRequestHandler::handle<bool>(request, onError);
        if (!self)
            co_return;
        if (registered)
            setConfirmEmailDialogShowing(true);
    }
    setBusy(false, false);
}

QCoro::Task<> AuthStore::confirmEmail() {
    if (m_statusButtonLoading)
        co_return;
    QPointer<AuthStore> self(this);
    setBusy(true, m_methodIsLoading);
    co_await signIn(true);
    if (self)
        setBusy(false, m_methodIsLoading);
}

QCoro::Task<> AuthStore::resetPassword() {
    {
        Action action(*this);
        assign(m_errorMessageEmail, emailError(m_emailText), &AuthStore::errorMessageEmailChanged);
    }
    if (!m_errorMessageEmail.isEmpty())
        co_return;
    QPointer<AuthStore> self(this);
    const auto service = m_service;
    const QString email = m_emailText;
    NavigationService& navigation = m_navigation;
    setBusy(m_statusButtonLoading, true);
    const Request request = [service, email] { return service->forgotPassword(email); };
    const OnError onError = [&navigation](const RemoteException&) {
        navigation.showSnackBar(tr("An error occurred, are you sure you were registered earlier?"));
    };
    const std::optional<bool> sent = co_await NetworkRequestHandler::handle<bool>(request, onError);
    if (!self)
        co_return;
    if (sent) {
        {
            Action action(*this);
            assign(m_isTimerFinished, false, &AuthStore::isTimerFinishedChanged);
            assign(m_secondsRemaining, resendSeconds, &AuthStore::secondsRemainingChanged);
            assign(m_isButtonForgetShowed, false, &AuthStore::isButtonForgetShowedChanged);
        }
        startCountdown();
        setConfirmDialogShowing(true);
    }
    setBusy(m_statusButtonLoading, false);
}

void AuthStore::startCountdown() {
    m_countdown.stop();
    Action action(*this);
    assign(m_isTimerFinished, false, &AuthStore::isTimerFinishedChanged);
    m_countdown.start();
}

void AuthStore::tick() {
    if (m_secondsRemaining <= 0)
        return;
    Action action(*this);
    assign(m_secondsRemaining, m_secondsRemaining - 1, &AuthStore::secondsRemainingChanged);
    if (m_secondsRemaining == 0) {
        m_countdown.stop();
        assign(m_isTimerFinished, true, &AuthStore::isTimerFinishedChanged);
    }
}

void AuthStore::clearTimer() {
    m_countdown.stop();
    Action action(*this);
    assign(m_isTimerFinished, true, &AuthStore::isTimerFinishedChanged);
    assign(m_secondsRemaining, resendSeconds, &AuthStore::secondsRemainingChanged);
    assign(m_isButtonForgetShowed, true, &AuthStore::isButtonForgetShowedChanged);
}

void AuthStore::clearPasswordFields() {
    Action action(*this);
    assign(m_passwordText, QString(), &AuthStore::passwordTextChanged);
    assign(m_errorMessagePassword, QString(), &AuthStore::errorMessagePasswordChanged);
    assign(m_repeatePassword, QString(), &AuthStore::repeatePasswordChanged);
    assign(m_errorMessageRepeatePassword, QString(), &AuthStore::errorMessageRepeatePasswordChanged);
}

void AuthStore::openAuthScreen() {
    if (!m_hasSavedUsername)
        clearPasswordFields();
    m_navigation.go(QStringLiteral("/auth"), QVariant());
}

void AuthStore::openRegistrationScreen() {
    if (!m_hasSavedUsername)
        clearPasswordFields();
    m_navigation.go(QStringLiteral("/registration"), QVariant());
}

void AuthStore::openForgotPasswordScreen() {
    clearPasswordFields();
    m_navigation.go(QStringLiteral("/forgot_password"), QVariant());
}

void AuthStore::setOpenViaURLShowing(bool showing) {
    Action action(*this);
    assign(m_isOpenViaURLShowing, showing, &AuthStore::isOpenViaURLShowingChanged);
}

void AuthStore::setConfirmDialogShowing(bool showing) {
    Action action(*this);
    assign(m_isConfirmDialogShowing, showing, &AuthStore::isConfirmDialogShowingChanged);
}

void AuthStore::setConfirmEmailDialogShowing(bool showing) {
    Action action(*this);
    assign(m_isConfirmEmailDialogShowing, showing, &AuthStore::isConfirmEmailDialogShowingChanged);
}
