#pragma once

#include "ObservableObject.h"
#include "PriorityFeedback.h"
#include "RecordListModel.h"
#include "SupportDepartmentType.h"
#include "TicketModel.h"

#include <QColor>
#include <QCoroTask>
#include <QJSValue>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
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
    Q_PROPERTY(bool isSettingCoupon READ isSettingCoupon NOTIFY isSettingCouponChanged)
    // Support tickets: the list with its search, the new-ticket form and the open chat.
    Q_PROPERTY(RecordListModel* ticketsList READ ticketsList CONSTANT)
    Q_PROPERTY(RecordListModel* messageTicketList READ messageTicketList CONSTANT)
    Q_PROPERTY(bool isLoadingMessagesTicket READ isLoadingMessagesTicket NOTIFY isLoadingMessagesTicketChanged)
    Q_PROPERTY(QString searchTicketText READ searchTicketText NOTIFY searchTicketTextChanged)
    Q_PROPERTY(bool isSearchingTickets READ isSearchingTickets NOTIFY isSearchingTicketsChanged)
    Q_PROPERTY(QVariantMap selectedTicket READ selectedTicketMap NOTIFY selectedTicketChanged)
    // The chosen codes; 0 while nothing is chosen.
    Q_PROPERTY(int selectedPriority READ selectedPriorityCode NOTIFY selectedPriorityChanged)
    Q_PROPERTY(int selectedDepartment READ selectedDepartmentCode NOTIFY selectedDepartmentChanged)
    Q_PROPERTY(QString ticketSubjectText READ ticketSubjectText NOTIFY ticketSubjectTextChanged)
    Q_PROPERTY(QString ticketMessageText READ ticketMessageText NOTIFY ticketMessageTextChanged)
    Q_PROPERTY(bool isSendingMessage READ isSendingMessage NOTIFY isSendingMessageChanged)
    Q_PROPERTY(bool isCreatingTicket READ isCreatingTicket NOTIFY isCreatingTicketChanged)
    // Subject and message not blank, a priority and a department chosen, nothing being created.
    Q_PROPERTY(bool canCreateTicket READ canCreateTicket NOTIFY canCreateTicketChanged)
    // A message not blank, to an open ticket, nothing being sent.
    Q_PROPERTY(bool canSendMessage READ canSendMessage NOTIFY canSendMessageChanged)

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
    bool isSettingCoupon() const { return m_isSettingCoupon; }
    RecordListModel* ticketsList() const;
    RecordListModel* messageTicketList() const;
    bool isLoadingMessagesTicket() const;
    const QString& searchTicketText() const { return m_searchTicketText; }
    bool isSearchingTickets() const { return m_isSearchingTickets; }
    const TicketModel& selectedTicket() const { return m_selectedTicket; }
    QVariantMap selectedTicketMap() const { return record::toVariantMap(m_selectedTicket); }
    PriorityFeedback selectedPriority() const { return m_selectedPriority; }
    SupportDepartmentType selectedDepartment() const { return m_selectedDepartment; }
    int selectedPriorityCode() const { return static_cast<int>(code(m_selectedPriority)); }
    int selectedDepartmentCode() const { return static_cast<int>(code(m_selectedDepartment)); }
    const QString& ticketSubjectText() const { return m_ticketSubjectText; }
    const QString& ticketMessageText() const { return m_ticketMessageText; }
    bool isSendingMessage() const { return m_isSendingMessage; }
    bool isCreatingTicket() const { return m_isCreatingTicket; }
    bool canCreateTicket() const { return m_canCreateTicket; }
    bool canSendMessage() const { return m_canSendMessage; }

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

    // Every edit of the search field: one search, a second after the last edit, for the text then.
    Q_INVOKABLE void handleTaskSearch(const QString& text);
    Q_INVOKABLE void openCreateTicket();
    Q_INVOKABLE void editTicketSubject(const QString& text);
    // The new ticket's message and the chat's input: one field serves both pages.
    Q_INVOKABLE void editTicketMessage(const QString& text);
    // Codes of the values; any other code is "nothing chosen".
    Q_INVOKABLE void changeSelectedPriority(int code);
    Q_INVOKABLE void changeSelectedDepartment(int code);
    // The option picker for "PriorityFeedback" or "SupportDepartmentType".
    Q_INVOKABLE void openSelectOption(const QString& typeOption);
    // onCreated runs once the ticket is created and its page closed.
    Q_INVOKABLE void createTicket(const QJSValue& onCreated);
    // The ticket of the list with this id.
    Q_INVOKABLE void openDetailsTicket(qint64 id);
    Q_INVOKABLE void sendMessage();
    Q_INVOKABLE static QColor priorityColor(qint64 priorityCode);
    Q_INVOKABLE static QString chatTime(const QString& created);

    // The same actions, awaitable.
    QCoro::Task<> logoutAsync();
    QCoro::Task<> deleteAccountAsync();
    QCoro::Task<> setCouponAsync();
    QCoro::Task<> recoveryPasswordAsync();
    QCoro::Task<> handleTaskSearchAsync(QString text);
    QCoro::Task<> createTicketAsync(std::function<void()> onCreated);
    QCoro::Task<> openDetailsTicketAsync(TicketModel ticket);
    QCoro::Task<> sendMessageAsync();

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
    void isSettingCouponChanged();
    void isLoadingMessagesTicketChanged();
    void searchTicketTextChanged();
    void isSearchingTicketsChanged();
    void selectedTicketChanged();
    void selectedPriorityChanged();
    void selectedDepartmentChanged();
    void ticketSubjectTextChanged();
    void ticketMessageTextChanged();
    void isSendingMessageChanged();
    void isCreatingTicketChanged();
    void canCreateTicketChanged();
    void canSendMessageChanged();
    // A message was sent: the chat shows its newest message.
    void scrollChatToNewest();

private:
    // An account whose e-mail is not confirmed may not use the program: the dialog's only way out signs out.
    void showAccountNotActivated();
    void clearPasswordFields();
    void setChangingPassword(bool value);
    void setDeletingAccount(bool value);
    void clearTicketParameters();
    void clearChatParameters(bool isUpdate);
    // Recomputes the two enabling rules; called inside the action that changed their inputs.
    void updateTicketRules();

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
    QString m_searchTicketText;
    bool m_isSearchingTickets = false;
    int m_searchRun = 0;
    TicketModel m_selectedTicket;
    int m_openRun = 0;
    PriorityFeedback m_selectedPriority = PriorityFeedback::empty;
    SupportDepartmentType m_selectedDepartment = SupportDepartmentType::empty;
    QString m_ticketSubjectText;
    QString m_ticketMessageText;
    bool m_isSendingMessage = false;
    quint64 m_sendRun = 0; // the latest send owns the busy state
    bool m_isCreatingTicket = false;
    bool m_canCreateTicket = false;
    bool m_canSendMessage = false;
};
