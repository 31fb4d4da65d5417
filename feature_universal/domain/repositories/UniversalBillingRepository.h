#pragma once

#include "BillingInfoModel.h"
#include "CheckCouponModel.h"
#include "FundBalanceModel.h"
#include "Outcome.h"
#include "PaginationModel.h"
#include "PaymentSystemModel.h"
#include "SubDurationModel.h"
#include "UserBalanceModel.h"

#include <QCoroTask>

// The billing backend: plans, payment systems, invoices, the balance, top-ups, coupons and purchases with the
// balance.
class UniversalBillingRepository {
public:
    virtual ~UniversalBillingRepository() = default;

    // Only plans that can be shown: with a first translation that has a logo.
    virtual QCoro::Task<Outcome<PaginationModel<SubDurationModel>>> fetchPlans(QueryParameters query) = 0;
    virtual QCoro::Task<Outcome<QList<PaymentSystemModel>>> fetchPaymentOptions() = 0;
    virtual QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> fetchBillingInfo(QueryParameters query) = 0;
    virtual QCoro::Task<Outcome<UserBalanceModel>> fetchUserBalance() = 0;
    // A new invoice and the page where it is paid.
    virtual QCoro::Task<Outcome<FundBalanceModel>> fetchPaymentUrl(RecordJson body) = 0;
    virtual QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> fetchPaymentStatus(QueryParameters query) = 0;
    virtual QCoro::Task<Outcome<CheckCouponModel>> checkCoupon(QString code) = 0;
    // Buys a plan with the balance.
    virtual QCoro::Task<Outcome<bool>> setNewPlan(RecordJson body) = 0;
};
