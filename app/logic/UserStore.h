#pragma once

#include "ObservableObject.h"
#include "RecordListModel.h"

#include <QCoroTask>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainService;
class NavigationService;
class UserService;
class VpnService;

// The account as the signed-in area shows it, made by the area's shell for each visit: the service's values,
// the password-change form, the welcome after a registration and the account-level dialogs and actions.
class UserStore : public ObservableObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool isLoadingInitUser READ isLoadingInitUser NOTIFY isLoadingInitUserChanged)
    Q_PROPERTY(bool isErrorInitUser READ isErrorInitUser NOTIFY isErrorInitUserChanged)
    Q_PROPERTY(QVariantMap currentUser READ currentUser NOTIFY currentUserChanged)
    Q_PROPERTY(QVariantMap personalInfo READ personalInfo NOTIFY personalInfoChanged)
    Q_PROPERTY(bool isUserActive READ isUserActive NOTIFY isUserActiveChanged)
    Q_PROPERTY(QString currentIp READ currentIp NOTIFY currentIpChanged)
    Q_PROPERTY(QString currentCountry READ currentCountry NOTIFY currentCountryChanged)
    Q_PROPERTY(bool isUserPlanFree READ isUserPlanFree NOTIFY isUserPlanFreeChanged)
    Q_PROPERTY(QVariantMap activeUserPlan READ activeUserPlan NOTIFY activeUserPlanChanged)
    Q_PROPERTY(RecordListModel* couponsList READ couponsList CONSTANT)
    // Set once, where QML creates the store; later writes are ignored.
    Q_PROPERTY(QString emailAfterRegistration READ emailAfterRegistration WRITE setEmailAfterRegistration NOTIFY
                   emailAfterRegistrationChanged)
    Q_PROPERTY(bool isShowRegistrationDialog READ isShowRegistrationDialog NOTIFY isShowRegistrationDialogChanged)
    Q_PROPERTY(QString oldPasswordText READ oldPasswordText NOTIFY oldPasswordTextChanged)
    Q_PROPERTY(QString newPasswordText READ newPasswordText NOTIFY newPasswordTextChanged)
    Q_PROPERTY(QString confirmNewPasswordText READ confirmNewPasswordText NOTIFY confirmNewPasswordTextChanged)
    Q_PROPERTY(QString errorMessageNewPassword READ errorMessageNewPassword NOTIFY errorMessageNewPasswordChanged)
    Q_PROPERTY(QString errorMessageConfirmNewPassword READ errorMessageConfirmNewPassword NOTIFY
                   errorMessageConfirmNewPasswordChanged)
    // Requests under way, so their buttons can show that they wait.
    Q_PROPERTY(bool isChangingPassword READ isChangingPassword NOTIFY isChangingPasswordChanged)
    Q_PROPERTY(bool isDeletingAccount READ isDeletingAccount NOTIFY isDeletingAccountChanged)

public:
    // Over the registry's services.
    explicit UserStore(QObject* parent = nullptr);
    // With a VPN service, signing out or deleting the account first ends the connection.
    UserStore(std::shared_ptr<UserService> service, std::shared_ptr<MainService> mainService,
              NavigationService& navigation, std::shared_ptr<VpnService> vpn = {}, QObject* parent = nullptr);
    ~UserStore() override;

    bool isLoadingInitUser() const;
    bool isErrorInitUser() const;
    QVariantMap currentUser() const;
    QVariantMap personalInfo() const;
    bool isUserActive() const;
    QString currentIp() const;
    QString currentCountry() const;
    bool isUserPlanFree() const;
    QVariantMap activeUserPlan() const;
    RecordListModel* couponsList() const;
    const QString& emailAfterRegistration() const { return m_emailAfterRegistration; }
    void setEmailAfterRegistration(const QString& email);
    bool isShowRegistrationDialog() const { return m_isShowRegistrationDialog; }
    const QString& oldPasswordText() const { return m_oldPasswordText; }
    const QString& newPasswordText() const { return m_newPasswordText; }
    const QString& confirmNewPasswordText() const { return m_confirmNewPasswordText; }
    const QString& errorMessageNewPassword() const { return m_errorMessageNewPassword; }
    const QString& errorMessageConfirmNewPassword() const { return m_errorMessageConfirmNewPassword; }
    bool isChangingPassword() const { return m_isChangingPassword; }
    bool isDeletingAccount() const { return m_isDeletingAccount; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void closeRegistrationDialog();
    // The three inputs of the password-change page, as the user edits them.
    Q_INVOKABLE void editOldPassword(const QString& text);
    Q_INVOKABLE void editNewPassword(const QString& text);
    Q_INVOKABLE void editConfirmNewPassword(const QString& text);

    Q_INVOKABLE void logout();
    Q_INVOKABLE void deleteAccunt();
    Q_INVOKABLE void setCoupon();
    Q_INVOKABLE void openRecoveryView();
    Q_INVOKABLE void recoveryPassword();

    // The same actions, awaitable.
    QCoro::Task<> logoutAsync();
    QCoro::Task<> deleteAccountAsync();
    QCoro::Task<> setCouponAsync();
    QCoro::Task<> recoveryPasswordAsync();

Q_SIGNALS:
    void isLoadingInitUserChanged();
    void isErrorInitUserChanged();
    void currentUserChanged();
    void personalInfoChanged();
    void isUserActiveChanged();
    void currentIpChanged();
    void currentCountryChanged();
    void isUserPlanFreeChanged();
    void activeUserPlanChanged();
    void emailAfterRegistrationChanged();
    void isShowRegistrationDialogChanged();
    void oldPasswordTextChanged();
    void newPasswordTextChanged();
    void confirmNewPasswordTextChanged();
    void errorMessageNewPasswordChanged();
    void errorMessageConfirmNewPasswordChanged();
    void isChangingPasswordChanged();
    void isDeletingAccountChanged();

private:
    // An account whose e-mail is not confirmed may not use the program: the dialog's only way out signs out.
    void showAccountNotActivated();
    void clearPasswordFields();
    void setChangingPassword(bool value);
    void setDeletingAccount(bool value);

    std::shared_ptr<UserService> m_service;
    std::shared_ptr<MainService> m_mainService;
    std::shared_ptr<VpnService> m_vpn;
    NavigationService& m_navigation;
    QString m_emailAfterRegistration;
    bool m_isComplete = false;
    bool m_isShowRegistrationDialog = false;
    QString m_oldPasswordText;
    QString m_newPasswordText;
    QString m_confirmNewPasswordText;
    QString m_errorMessageNewPassword;
    QString m_errorMessageConfirmNewPassword;
    bool m_isSettingCoupon = false;
    bool m_isChangingPassword = false;
    bool m_isDeletingAccount = false;
};
