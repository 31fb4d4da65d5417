#pragma once

#include "AppServerApiClients.h"
#include "CouponData.h"
#include "MessageData.h"
#include "PersonalInfoData.h"
#include "TicketData.h"
#include "UserDetailData.h"

#include <memory>

// The account's endpoints, its support tickets' among them.
class UserApiService {
public:
    using Query = QList<std::pair<QString, QString>>;

    explicit UserApiService(std::shared_ptr<UserAppServerApiClient> client)
        : m_client(std::move(client)) {}

    // The account with its last and active plans embedded.
    QCoro::Task<UserDetailData> fetchUser();
    QCoro::Task<PersonalInfoData> fetchPersonalInfo();
    QCoro::Task<UserPlanData> fetchActiveUserPlan();
    QCoro::Task<ItemArrayResponse<CouponData>> fetchCouponsList(Query query);
    QCoro::Task<> setCoupon(Json body);
    QCoro::Task<> removeUser();
    QCoro::Task<> changePassword(qint64 id, QString password, QString oldPassword);
    QCoro::Task<ItemArrayResponse<TicketData>> fetchTickets(Query query);
    QCoro::Task<TicketData> fetchTicketDetail(qint64 id);
    // The new ticket with its first message; the answer is not used.
    QCoro::Task<> createTicket(Json body);
    QCoro::Task<ItemArrayResponse<MessageData>> fetchTicketMessages(Query query);
    QCoro::Task<MessageSubmitData> createMessageTicket(Json body);

private:
    std::shared_ptr<UserAppServerApiClient> m_client;
};
