#include "UniversalBillingRemoteDataSource.h"

#include "HttpExceptionMapper.h"
#include "PaymentSystemData.h"
#include "RemoteCall.h"

namespace {

PaginationModel<BillingInfoModel> invoicesPage(const ItemArrayResponse<BillingInfoData>& response) {
    QList<BillingInfoModel> items;
    items.reserve(response.items.size());
    for (const BillingInfoData& item : response.items)
        items << BillingInfoDataMapper::toModel(item);
    return paginationMapper(std::move(items), response.meta);
}

} // namespace

PaginationModel<SubDurationModel>
UniversalBillingRemoteDataSource::plansPage(const DataListResponse<SubDurationData>& response) {
    QList<SubDurationModel> items;
    for (const SubDurationData& plan : response.data.value_or(QList<SubDurationData>())) {
        SubDurationModel model = SubDurationDataMapper::toModel(plan);
        // A plan card needs its title and icon from the first translation.
        if (!model.translations.isEmpty() && !model.translations.first().logo.isEmpty())
            items << std::move(model);
    }
    return paginationMapper(std::move(items), response.meta);
}

QList<PaymentSystemModel> UniversalBillingRemoteDataSource::paymentSystems(const Json& answer) {
    if (!answer.is_array())
        throw DecodeError(std::string("payment systems: expected a list, got ") + answer.type_name());
    QList<PaymentSystemModel> systems;
    systems.reserve(static_cast<qsizetype>(answer.size()));
    for (const Json& element : answer)
        systems << PaymentSystemDataMapper::toModel(record::fromJson<PaymentSystemData>(element));
    return systems;
}

QCoro::Task<Outcome<PaginationModel<SubDurationModel>>>
UniversalBillingRemoteDataSource::fetchPlans(QueryParameters query) {
    const auto service = m_service;
    const std::function<QCoro::Task<PaginationModel<SubDurationModel>>()> call =
        [service, query]() -> QCoro::Task<PaginationModel<SubDurationModel>> {
        co_return plansPage(co_await service->fetchPlans(query));
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<QList<PaymentSystemModel>>> UniversalBillingRemoteDataSource::fetchPaymentOptions() {
    const auto service = m_service;
    const std::function<QCoro::Task<QList<PaymentSystemModel>>()> call =
        [service]() -> QCoro::Task<QList<PaymentSystemModel>> {
        const Json answer = co_await service->fetchPaymentOptions();
        try {
            co_return paymentSystems(answer);
        } catch (...) {
            // Read here rather than by the client, but the same failure as any answer of the wrong shape.
            throw HttpExceptionMapper::map(std::current_exception())
                .copyWith(ServerError{0, std::nullopt, {{QStringLiteral("message"), QString()}}});
        }
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>>
UniversalBillingRemoteDataSource::fetchBillingInfo(QueryParameters query) {
    const auto service = m_service;
    const std::function<QCoro::Task<PaginationModel<BillingInfoModel>>()> call =
        [service, query]() -> QCoro::Task<PaginationModel<BillingInfoModel>> {
        co_return invoicesPage(co_await service->fetchBillingInfo(query));
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<UserBalanceModel>> UniversalBillingRemoteDataSource::fetchUserBalance() {
    const auto service = m_service;
    const std::function<QCoro::Task<UserBalanceModel>()> call = [service]() -> QCoro::Task<UserBalanceModel> {
        co_return UserBalanceDataMapper::toModel(co_await service->fetchUserBalance());
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<FundBalanceModel>> UniversalBillingRemoteDataSource::fetchPaymentUrl(RecordJson body) {
    const auto service = m_service;
    const std::function<QCoro::Task<FundBalanceModel>()> call = [service, body]() -> QCoro::Task<FundBalanceModel> {
        co_return FundBalanceDataMapper::toModel(co_await service->fetchPaymentUrl(body));
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>>
UniversalBillingRemoteDataSource::fetchPaymentStatus(QueryParameters query) {
    return fetchBillingInfo(std::move(query));
}

QCoro::Task<Outcome<CheckCouponModel>> UniversalBillingRemoteDataSource::checkCoupon(QString code) {
    const auto service = m_service;
    const std::function<QCoro::Task<CheckCouponModel>()> call = [service, code]() -> QCoro::Task<CheckCouponModel> {
        co_return CheckCouponDataMapper::toModel(co_await service->checkCoupon(code));
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<bool>> UniversalBillingRemoteDataSource::setNewPlan(RecordJson body) {
    const auto service = m_service;
    const std::function<QCoro::Task<bool>()> call = [service, body]() -> QCoro::Task<bool> {
        co_await service->setNewPlan(body);
        co_return true;
    };
    co_return co_await remoteCall(call);
}
