#pragma once

#include "CouponModel.h"
#include "MessageModel.h"
#include "Outcome.h"
#include "PaginationModel.h"
#include "PersonalInfoModel.h"
#include "ServerModel.h"
#include "TicketModel.h"
#include "UserDetailModel.h"

#include <QCoroTask>

#include <optional>

// The signed-in user's data: the account, its plan, promo codes and support tickets from the backend, and the VPN
// settings and remembered servers kept on this machine.
class UserRepository {
public:
    using Query = QList<std::pair<QString, QString>>;

    virtual ~UserRepository() = default;

    virtual QCoro::Task<Outcome<UserDetailModel>> fetchUser() = 0;
    virtual QCoro::Task<Outcome<PersonalInfoModel>> fetchPersonalInfo() = 0;
    virtual QCoro::Task<Outcome<UserPlanModel>> fetchActiveUserPlan() = 0;
    virtual QCoro::Task<Outcome<PaginationModel<CouponModel>>> fetchCouponsList(Query query) = 0;
    virtual QCoro::Task<Outcome<bool>> setCoupon(RecordJson body) = 0;
    // Deletes the account, then everything kept of it here but the language and the agreement.
    virtual QCoro::Task<Outcome<bool>> deleteAccount() = 0;
    // Refused without a request when the old password is not the stored one; the new one is stored.
    virtual QCoro::Task<Outcome<bool>> changePassword(qint64 id, QString password, QString oldPassword) = 0;
    // Support tickets and their messages.
    virtual QCoro::Task<Outcome<PaginationModel<TicketModel>>> fetchTickets(Query query) = 0;
    virtual QCoro::Task<Outcome<TicketModel>> fetchTicketDetail(qint64 id) = 0;
    virtual QCoro::Task<Outcome<bool>> createTicket(RecordJson body) = 0;
    virtual QCoro::Task<Outcome<PaginationModel<MessageModel>>> fetchTicketMessages(Query query) = 0;
    virtual QCoro::Task<Outcome<bool>> createMessageTicket(RecordJson body) = 0;

    virtual bool getKillSwitch() = 0;
    virtual QCoro::Task<bool> saveKillSwitch(bool value) = 0;
    virtual bool getAutoConnect() = 0;
    virtual QCoro::Task<bool> saveAutoConnect(bool value) = 0;
    virtual bool getLastSelected() = 0;
    virtual QCoro::Task<bool> saveLastSelected(bool value) = 0;
    virtual bool getRecommended() = 0;
    virtual QCoro::Task<bool> saveRecommended(bool value) = 0;
    // None when nothing usable is stored.
    virtual std::optional<ServerModel> getLastSelectedServer() = 0;
    virtual QCoro::Task<bool> saveLastSelectedServer(ServerModel server) = 0;
    virtual std::optional<ServerModel> getLastConnectedServer() = 0;
    virtual QCoro::Task<bool> saveLastConnectedServer(ServerModel server) = 0;
};
