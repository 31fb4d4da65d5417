#pragma once

#include "BillingInfoData.h"
#include "CheckCouponData.h"
#include "FundBalanceData.h"
#include "SubDurationData.h"
#include "UniversalBillingApiClient.h"
#include "UserBalanceData.h"

#include <memory>

// The billing endpoints.
class UniversalBillingRemoteService {
public:
    explicit UniversalBillingRemoteService(std::shared_ptr<UniversalBillingApiClient> client)
        : m_client(std::move(client)) {}

    // The plan catalogue ("data" and "meta"). Asks for Russian texts; the access-token interceptor puts the
    // interface language in its place.
    QCoro::Task<DataListResponse<SubDurationData>> fetchPlans(QueryParameters query);
    // The payment systems for the web, as the decoded JSON answer: the caller reads the list.
    QCoro::Task<Json> fetchPaymentOptions();
    QCoro::Task<ItemArrayResponse<BillingInfoData>> fetchBillingInfo(QueryParameters query);
    QCoro::Task<UserBalanceData> fetchUserBalance();
    QCoro::Task<FundBalanceData> fetchPaymentUrl(Json body);
    QCoro::Task<CheckCouponData> checkCoupon(QString code);
    // Nothing is read from the answer.
    QCoro::Task<> setNewPlan(Json body);

private:
    std::shared_ptr<UniversalBillingApiClient> m_client;
};
