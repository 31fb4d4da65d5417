#include "UserStore.h"

#include "Launch.h"
#include "MainService.h"
#include "MainStore.h"
#include "NavigationService.h"
#include "ParserBackendErrors.h"
#include "ServiceLocator.h"
#include "UserService.h"
#include "VpnService.h"

#include <QPointer>

namespace {
// Named before it is awaited: g++ 12 destroys temporaries inside a co_await expression twice.
using OnError = std::function<void(const RemoteException&)>;
} // namespace

UserStore::UserStore(QObject* parent)
    : UserStore(ServiceLocator::instance().find<UserService>(), ServiceLocator::instance().find<MainService>(),
                NavigationService::instance(), ServiceLocator::instance().find<VpnService>(), parent) {}

UserStore::UserStore(std::shared_ptr<UserService> service, std::shared_ptr<MainService> mainService,
                     NavigationService& navigation, std::shared_ptr<VpnService> vpn, QObject* parent)
    : ObservableObject(parent)
    , m_service(std::move(service))
    , m_mainService(std::move(mainService))
    , m_vpn(std::move(vpn))
    , m_navigation(navigation) {
    if (!m_service) {
        // Created by QML where no service is registered (a test, a preview): it shows the defaults.
        qWarning("UserStore: no UserService is registered; showing an empty account");
        return;
    }
    UserService* source = m_service.get();
    connect(source, &UserService::isLoadingInitUserChanged, this, &UserStore::isLoadingInitUserChanged);
    connect(source, &UserService::isErrorInitUserChanged, this, &UserStore::isErrorInitUserChanged);
    connect(source, &UserService::currentUserChanged, this, &UserStore::currentUserChanged);
    connect(source, &UserService::personalInfoChanged, this, &UserStore::personalInfoChanged);
    connect(source, &UserService::isUserActiveChanged, this, &UserStore::isUserActiveChanged);
    connect(source, &UserService::currentIpChanged, this, &UserStore::currentIpChanged);
    connect(source, &UserService::currentCountryChanged, this, &UserStore::currentCountryChanged);
    connect(source, &UserService::isUserPlanFreeChanged, this, &UserStore::isUserPlanFreeChanged);
    connect(source, &UserService::activeUserPlanChanged, this, &UserStore::activeUserPlanChanged);
    // Every load of an account that is not approved, the first one too, and whether or not anything changed.
    connect(source, &UserService::userLoaded, this, [this] {
        if (!m_service->isUserActive())
            showAccountNotActivated();
    });
}

UserStore::~UserStore() = default;

bool UserStore::isLoadingInitUser() const { return !m_service || m_service->isLoadingInitUser(); }
bool UserStore::isErrorInitUser() const { return m_service && m_service->isErrorInitUser(); }
QVariantMap UserStore::currentUser() const {
    return record::toVariantMap(m_service ? m_service->currentUser() : UserDetailModel());
}
QVariantMap UserStore::personalInfo() const {
    return record::toVariantMap(m_service ? m_service->personalInfo() : UserService::unknownPersonalInfo());
}
bool UserStore::isUserActive() const { return m_service && m_service->isUserActive(); }
QString UserStore::currentIp() const { return m_service ? m_service->currentIp() : QString(); }
QString UserStore::currentCountry() const { return m_service ? m_service->currentCountry() : QString(); }
bool UserStore::isUserPlanFree() const { return !m_service || m_service->isUserPlanFree(); }
QVariantMap UserStore::activeUserPlan() const {
    return record::toVariantMap(m_service ? m_service->activeUserPlan() : UserPlanModel());
}
RecordListModel* UserStore::couponsList() const { return m_service ? m_service->couponsList() : nullptr; }

void UserStore::setEmailAfterRegistration(const QString& email) {
    if (m_isComplete)
        return; // read once, when the store is created; later changes of the route's data do not count
    Action action(*this);
    assign(m_emailAfterRegistration, email, &UserStore::emailAfterRegistrationChanged);
}

void UserStore::componentComplete() {
    if (m_isComplete)
        return;
    m_isComplete = true;
    Action action(*this);
    assign(m_isShowRegistrationDialog, !m_emailAfterRegistration.isEmpty(),
           &UserStore::isShowRegistrationDialogChanged);
}

void UserStore::closeRegistrationDialog() {
    Action action(*this);
    assign(m_isShowRegistrationDialog, false, &UserStore::isShowRegistrationDialogChanged);
}

void UserStore::showAccountNotActivated() {
    QPointer<UserStore> self(this);
    // Shown even while another error is up: the one-error-dialog rule would drop it, and the user would stay
    // in an account that cannot be used.
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), tr("Account not activated"));
    properties.insert(QStringLiteral("message"), tr("Follow the link in the email to use the app."));
    m_navigation.showAlertDialog(
        NavigationService::errorDialogSource(), properties,
        [self](const QVariant&) {
            if (self)
                self->logout();
        },
        false);
}

void UserStore::editOldPassword(const QString& text) {
    Action action(*this);
    assign(m_oldPasswordText, text, &UserStore::oldPasswordTextChanged);
}

void UserStore::editNewPassword(const QString& text) {
    Action action(*this);
    assign(m_newPasswordText, text, &UserStore::newPasswordTextChanged);
}

void UserStore::editConfirmNewPassword(const QString& text) {
    Action action(*this);
    assign(m_confirmNewPasswordText, text, &UserStore::confirmNewPasswordTextChanged);
}

void UserStore::clearPasswordFields() {
    Action action(*this);
    assign(m_oldPasswordText, QString(), &UserStore::oldPasswordTextChanged);
    assign(m_newPasswordText, QString(), &UserStore::newPasswordTextChanged);
    assign(m_confirmNewPasswordText, QString(), &UserStore::confirmNewPasswordTextChanged);
    assign(m_errorMessageNewPassword, QString(), &UserStore::errorMessageNewPasswordChanged);
    assign(m_errorMessageConfirmNewPassword, QString(), &UserStore::errorMessageConfirmNewPasswordChanged);
}

void UserStore::logout() { launch(logoutAsync()); }
void UserStore::deleteAccunt() { launch(deleteAccountAsync()); }
void UserStore::setCoupon() { launch(setCouponAsync()); }
void UserStore::recoveryPassword() { launch(recoveryPasswordAsync()); }

namespace {
// The area's start-up load must not go on for an account that is leaving.
void endAreaLoad() {
    if (const auto main = ServiceLocator::instance().find<MainStore>())
        main->endInit();
}
} // namespace

QCoro::Task<> UserStore::logoutAsync() {
    if (!m_service)
        co_return;
    endAreaLoad();
    QPointer<UserStore> self(this);
    const auto service = m_service;
    // A connection, an attempt at one, or a pending automatic one never outlives the account.
    if (const auto vpn = m_vpn) {
        co_await vpn->endForSignOut();
        if (!self)
            co_return;
    }
    const bool signedOut = co_await service->logout();
    if (!self || !signedOut)
        co_return;
    // Leaving the area may end this store, so nothing of it is touched after go().
    if (const auto mainService = m_mainService)
        mainService->setNavigationBlock(SidebarItems::home, 0);
    m_navigation.go(QStringLiteral("/auth"), QVariant());
}

QCoro::Task<> UserStore::deleteAccountAsync() {
    if (!m_service)
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    if (m_isDeletingAccount)
        co_return;
    setDeletingAccount(true);
    endAreaLoad();
    if (const auto vpn = m_vpn) // the tunnel ends before the account it belongs to
        co_await vpn->endForSignOut();
    const bool deleted = co_await service->deleteAccount();
    if (!self)
        co_return;
    setDeletingAccount(false);
    // The user asked for it and confirmed it: a failure is never silent.
    if (!deleted) {
        m_navigation.showSnackBar(tr("The account could not be deleted. Please try again later."));
        co_return;
    }
    co_await logoutAsync();
}

void UserStore::setDeletingAccount(bool value) {
    if (m_isDeletingAccount == value)
        return;
    m_isDeletingAccount = value;
    Q_EMIT isDeletingAccountChanged();
}

void UserStore::setChangingPassword(bool value) {
    if (m_isChangingPassword == value)
        return;
    m_isChangingPassword = value;
    Q_EMIT isChangingPasswordChanged();
}

QCoro::Task<> UserStore::setCouponAsync() {
    if (!m_service || m_isSettingCoupon)
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    m_isSettingCoupon = true;
    const bool created = co_await service->setCoupon();
    if (!self)
        co_return;
    m_isSettingCoupon = false;
    if (!created)
        m_navigation.showSnackBar(tr("You have reached the coupon limit"));
}

void UserStore::openRecoveryView() {
    clearPasswordFields();
    QPointer<UserStore> self(this);
    m_navigation.push(QStringLiteral("/recovery_password"), QVariant(), [self](const QVariant&) {
        if (self)
            self->clearPasswordFields();
    });
}

QCoro::Task<> UserStore::recoveryPasswordAsync() {
    {
        Action action(*this);
        QString error;
        if (m_newPasswordText != m_confirmNewPasswordText)
            error = tr("Passwords don't match");
        else if (m_newPasswordText.size() < 8)
            error = tr("Check your password");
        assign(m_errorMessageNewPassword, error, &UserStore::errorMessageNewPasswordChanged);
        assign(m_errorMessageConfirmNewPassword, error, &UserStore::errorMessageConfirmNewPasswordChanged);
    }
    if (!m_service || m_isChangingPassword || !m_errorMessageNewPassword.isEmpty())
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    NavigationService& navigation = m_navigation;
    // Only while the page's store is there to say it about.
    const OnError onError = [self, &navigation](const RemoteException& error) {
        if (self)
            navigation.showSnackBar(error.serverError() ? ParserBackendErrors::parserError(error.generalMessages())
                                                        : tr("Error while password changing"));
    };
    setChangingPassword(true);
    const bool changed = co_await service->recoveryPassword(m_newPasswordText, m_oldPasswordText, onError);
    if (!self)
        co_return;
    setChangingPassword(false);
    if (!changed)
        co_return;
    clearPasswordFields();
    navigation.showSnackBar(tr("Password changed"), NavigationService::SnackBarType::success);
}
