#pragma once

#include "AppServerApiClients.h"
#include "CouponData.h"
#include "PersonalInfoData.h"
#include "UserDetailData.h"

#include <memory>

// The account's endpoints.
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

private:
    std::shared_ptr<UserAppServerApiClient> m_client;
};
