#pragma once

#include "AppPreferences.h"
#include "CouponModel.h"
#include "MessageModel.h"
#include "Outcome.h"
#include "PaginationModel.h"
#include "PersonalInfoModel.h"
#include "TicketModel.h"
#include "UserApiService.h"
#include "UserDetailModel.h"

#include <memory>

// The account's calls, each turned into an Outcome with the mapped model.
class UserRemoteDataSource {
public:
    using Query = UserApiService::Query;

    UserRemoteDataSource(std::shared_ptr<UserApiService> api, std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<Outcome<UserDetailModel>> fetchUser();
    QCoro::Task<Outcome<PersonalInfoModel>> fetchPersonalInfo();
    QCoro::Task<Outcome<UserPlanModel>> fetchActiveUserPlan();
    QCoro::Task<Outcome<PaginationModel<CouponModel>>> fetchCouponsList(Query query);
    QCoro::Task<Outcome<bool>> setCoupon(Json body);
    // The account goes, and with it everything kept of it here but the language and the agreement.
    QCoro::Task<Outcome<bool>> deleteAccount();
    // A wrong old password is refused before any request: the stored password is the one signed in with.
    QCoro::Task<Outcome<bool>> changePassword(qint64 id, QString password, QString oldPassword);
    QCoro::Task<Outcome<PaginationModel<TicketModel>>> fetchTickets(Query query);
    QCoro::Task<Outcome<TicketModel>> fetchTicketDetail(qint64 id);
    QCoro::Task<Outcome<bool>> createTicket(Json body);
    QCoro::Task<Outcome<PaginationModel<MessageModel>>> fetchTicketMessages(Query query);
    QCoro::Task<Outcome<bool>> createMessageTicket(Json body);

    // The failure of a password change whose old password is not the stored one.
    static RemoteException oldPasswordIncorrect();

private:
    std::shared_ptr<UserApiService> m_api;
    std::shared_ptr<AppPreferences> m_preferences;
};
