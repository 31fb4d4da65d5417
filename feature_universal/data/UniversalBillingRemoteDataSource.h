#pragma once

#include "BillingInfoModel.h"
#include "CheckCouponModel.h"
#include "FundBalanceModel.h"
#include "Outcome.h"
#include "PaginationModel.h"
#include "PaymentSystemModel.h"
#include "UniversalBillingRemoteService.h"
#include "UserBalanceModel.h"

#include <memory>

// The billing calls, each turned into an Outcome with the mapped models.
class UniversalBillingRemoteDataSource {
public:
    explicit UniversalBillingRemoteDataSource(std::shared_ptr<UniversalBillingRemoteService> service)
        : m_service(std::move(service)) {}

    QCoro::Task<Outcome<PaginationModel<SubDurationModel>>> fetchPlans(QueryParameters query);
    // A list that is not a list of payment systems fails as an invalid response.
    QCoro::Task<Outcome<QList<PaymentSystemModel>>> fetchPaymentOptions();
    QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> fetchBillingInfo(QueryParameters query);
    QCoro::Task<Outcome<UserBalanceModel>> fetchUserBalance();
    QCoro::Task<Outcome<FundBalanceModel>> fetchPaymentUrl(RecordJson body);
    // The invoices the query selects, by the same call as the history.
    QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> fetchPaymentStatus(QueryParameters query);
    QCoro::Task<Outcome<CheckCouponModel>> checkCoupon(QString code);
    QCoro::Task<Outcome<bool>> setNewPlan(RecordJson body);

    // The plans that can be shown (a first translation with a logo), in the answer's order, with the answer's
    // paging numbers as they came.
    static PaginationModel<SubDurationModel> plansPage(const DataListResponse<SubDurationData>& response);
    // The answer read as payment systems; throws RecordError when it is not a list of them.
    static QList<PaymentSystemModel> paymentSystems(const Json& answer);

private:
    std::shared_ptr<UniversalBillingRemoteService> m_service;
};
