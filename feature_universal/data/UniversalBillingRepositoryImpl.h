#pragma once

#include "UniversalBillingRemoteDataSource.h"
#include "UniversalBillingRepository.h"

#include <memory>

// Every operation goes to the remote data source unchanged.
class UniversalBillingRepositoryImpl final : public UniversalBillingRepository {
public:
    explicit UniversalBillingRepositoryImpl(std::shared_ptr<UniversalBillingRemoteDataSource> source)
        : m_source(std::move(source)) {}

    QCoro::Task<Outcome<PaginationModel<SubDurationModel>>> fetchPlans(QueryParameters query) override {
        return m_source->fetchPlans(std::move(query));
    }
    QCoro::Task<Outcome<QList<PaymentSystemModel>>> fetchPaymentOptions() override {
        return m_source->fetchPaymentOptions();
    }
    QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> fetchBillingInfo(QueryParameters query) override {
        return m_source->fetchBillingInfo(std::move(query));
    }
    QCoro::Task<Outcome<UserBalanceModel>> fetchUserBalance() override { return m_source->fetchUserBalance(); }
    QCoro::Task<Outcome<FundBalanceModel>> fetchPaymentUrl(RecordJson body) override {
        return m_source->fetchPaymentUrl(std::move(body));
    }
    QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> fetchPaymentStatus(QueryParameters query) override {
        return m_source->fetchPaymentStatus(std::move(query));
    }
    QCoro::Task<Outcome<CheckCouponModel>> checkCoupon(QString code) override {
        return m_source->checkCoupon(std::move(code));
    }
    QCoro::Task<Outcome<bool>> setNewPlan(RecordJson body) override { return m_source->setNewPlan(std::move(body)); }

private:
    std::shared_ptr<UniversalBillingRemoteDataSource> m_source;
};
