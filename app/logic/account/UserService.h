#pragma once

#include "AppUseCases.h"
#include "CouponModel.h"
#include "FetchIsAuthUseCase.h"
#include "MessageModel.h"
#include "ObservableObject.h"
#include "PersonalInfoModel.h"
#include "RecordListModel.h"
#include "RequestLogoutUseCase.h"
#include "Session.h"
#include "TicketModel.h"
#include "UserDetailModel.h"

#include <QCoroTask>

#include <functional>
#include <memory>

// What the program knows of the signed-in account: the account, the caller's network information, the
// active plan and the promo codes; and the account's operations. Lives for the process; every sign-in,
// sign-out and deletion forgets the account before, and an answer for it that comes later is dropped.
class UserService : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoadingInitUser READ isLoadingInitUser NOTIFY isLoadingInitUserChanged)
    Q_PROPERTY(bool isErrorInitUser READ isErrorInitUser NOTIFY isErrorInitUserChanged)
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(bool isUserActive READ isUserActive NOTIFY isUserActiveChanged)
    Q_PROPERTY(QString currentIp READ currentIp NOTIFY currentIpChanged)
    Q_PROPERTY(QString currentCountry READ currentCountry NOTIFY currentCountryChanged)
    Q_PROPERTY(bool isUserPlanFree READ isUserPlanFree NOTIFY isUserPlanFreeChanged)
    Q_PROPERTY(bool isLoadingMessagesTicket READ isLoadingMessagesTicket NOTIFY isLoadingMessagesTicketChanged)

public:
    static constexpr int couponCodeLength = 14;
    static inline const QString couponAlphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

    UserService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<FetchIsAuthUseCase> fetchIsAuth,
                std::shared_ptr<RequestLogoutUseCase> logout);

    bool isLoadingInitUser() const { return m_isLoadingInitUser; }
    bool isErrorInitUser() const { return m_isErrorInitUser; }
    bool isAuth() const { return m_isAuth; }
    const UserDetailModel& currentUser() const { return m_currentUser; }
    bool isUserActive() const { return m_isUserActive; }
    // The account record of the session now has come (userLoaded has been sent for it).
    bool isAccountLoaded() const { return m_loadedSession != 0 && Session::isCurrent(m_loadedSession); }
    const PersonalInfoModel& personalInfo() const { return m_personalInfo; }
    const QString& currentIp() const { return m_currentIp; }
    const QString& currentCountry() const { return m_currentCountry; }
    const UserPlanModel& activeUserPlan() const { return m_activeUserPlan; }
    bool isUserPlanFree() const { return m_isUserPlanFree; }
    const QList<CouponModel>& coupons() const { return m_coupons; }
    // The promo codes for QML, one row per code; the same object for the life of the service.
    RecordListModel* couponsList() { return &m_couponsList; }
    // Support tickets, latest message first, and the messages of the open chat, newest first; for QML the same
    // list objects for the life of the service.
    const QList<TicketModel>& tickets() const { return m_tickets; }
    RecordListModel* ticketsList() { return &m_ticketsList; }
    const QList<MessageModel>& messages() const { return m_messages; }
    RecordListModel* messageTicketList() { return &m_messageTicketList; }
    bool isLoadingMessagesTicket() const { return m_isLoadingMessagesTicket; }

    // The whole account in order; the first failure stops it and sets isErrorInitUser.
    QCoro::Task<> init();
    QCoro::Task<> fetchIsAuth();
    // These throw std::runtime_error on a failure, named after the operation.
    QCoro::Task<> fetchUser();
    QCoro::Task<> fetchPersonalInfo();
    QCoro::Task<> fetchActivePlan();
    QCoro::Task<> fetchCouponsList();
    // A new promo code for the account; false when the backend refused it.
    QCoro::Task<bool> setCoupon();
    QCoro::Task<bool> deleteAccount();
    // Through the request handler: connection failures get its dialog, the rest go to onError.
    QCoro::Task<bool> recoveryPassword(QString newPassword, QString oldPassword,
                                       std::function<void(const RemoteException&)> onError);
    QCoro::Task<bool> logout();

    // The ticket operations run through the request handler, which shows connection failures; the list stays as
    // it was on a failure. Only the latest of overlapping list or message loads is shown.
    QCoro::Task<> fetchTickets(QString searchTicketText = {});
    // The ticket as the backend has it now; the empty ticket when it could not be had.
    QCoro::Task<TicketModel> fetchDetailsTicket(TicketModel ticket);
    // Creates the ticket and reloads the list; false when the backend refused it.
    QCoro::Task<bool> setTicket(RecordJson body);
    // After a second's pause; a chat being opened (not isUpdate) shows no other ticket's messages meanwhile.
    QCoro::Task<> fetchMessagesSelectedTicket(qint64 ticketId, bool isUpdate = false);
    // Sends the message and reloads the chat; false when the backend refused it.
    QCoro::Task<bool> setMessage(RecordJson body, qint64 ticketId);
    void setLoadingMessageTicket(bool flag);

    // 14 characters drawn uniformly and independently from the 62 letters and digits by the system's
    // cryptographically secure generator.
    static QString newCouponCode();
    // What the caller's network information is before the first load.
    static PersonalInfoModel unknownPersonalInfo();

Q_SIGNALS:
    void isLoadingInitUserChanged();
    void isErrorInitUserChanged();
    void isAuthChanged();
    void currentUserChanged();
    void isUserActiveChanged();
    void personalInfoChanged();
    void currentIpChanged();
    void currentCountryChanged();
    void activeUserPlanChanged();
    void isUserPlanFreeChanged();
    void isLoadingMessagesTicketChanged();
    // The account has been loaded, after its values are in place; sent for every successful load, changed or not.
    void userLoaded();

private:
    // Every value back to its start, at once.
    void forgetAccount();

    std::shared_ptr<AppUseCases> m_useCases;
    std::shared_ptr<FetchIsAuthUseCase> m_fetchIsAuth;
    std::shared_ptr<RequestLogoutUseCase> m_logout;
    bool m_isLoadingInitUser = true;
    bool m_isErrorInitUser = false;
    bool m_isAuth = false;
    UserDetailModel m_currentUser;
    bool m_isUserActive = false;
    Session::Generation m_loadedSession = 0;
    PersonalInfoModel m_personalInfo = unknownPersonalInfo();
    QString m_currentIp;
    QString m_currentCountry;
    UserPlanModel m_activeUserPlan;
    bool m_isUserPlanFree = true;
    QList<CouponModel> m_coupons;
    RecordListModel m_couponsList{RecordListModel::rolesOf<CouponModel>()};
    int m_initRun = 0;
    QList<TicketModel> m_tickets;
    RecordListModel m_ticketsList{RecordListModel::rolesOf<TicketModel>()};
    QList<MessageModel> m_messages;
    RecordListModel m_messageTicketList{RecordListModel::rolesOf<MessageModel>()};
    bool m_isLoadingMessagesTicket = false;
    int m_ticketsRun = 0;
    int m_messagesRun = 0;
    int m_messagesLoadingRun = 0;
    qint64 m_messagesTicketId = 0; // the ticket whose chat the message list holds
};
