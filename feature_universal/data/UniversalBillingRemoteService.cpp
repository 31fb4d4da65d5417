#include "UniversalBillingRemoteService.h"

// Decoders and options are named before they are awaited: g++ 12 destroys temporaries inside a co_await
// expression twice and rejects braced lists there.

QCoro::Task<DataListResponse<SubDurationData>> UniversalBillingRemoteService::fetchPlans(QueryParameters query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    options.headers << std::pair(QByteArray("Accept-Language"), QByteArray("ru"));
    const Decoder<SubDurationData> decoder = [](const Json& item) { return record::fromJson<SubDurationData>(item); };
    co_return co_await m_client->requestDataList<SubDurationData>(RestMethod::get, QStringLiteral("/subscriptions/all"),
                                                                  std::move(options), decoder);
}

QCoro::Task<Json> UniversalBillingRemoteService::fetchPaymentOptions() {
    RequestOptions options;
    options.queryParameters << std::pair(QStringLiteral("is_web_payment"), QStringLiteral("true"));
    co_return co_await m_client->request(RestMethod::get, QStringLiteral("/billing/options"), std::move(options));
}

QCoro::Task<ItemArrayResponse<BillingInfoData>> UniversalBillingRemoteService::fetchBillingInfo(QueryParameters query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    const Decoder<BillingInfoData> decoder = [](const Json& item) { return record::fromJson<BillingInfoData>(item); };
    co_return co_await m_client->requestItems<BillingInfoData>(RestMethod::get, QStringLiteral("/billing"),
                                                               std::move(options), decoder);
}

QCoro::Task<UserBalanceData> UniversalBillingRemoteService::fetchUserBalance() {
    RequestOptions options;
    const Decoder<UserBalanceData> decoder = [](const Json& body) { return record::fromJson<UserBalanceData>(body); };
    co_return co_await m_client->requestObject<UserBalanceData>(RestMethod::get, QStringLiteral("/balance/own"),
                                                                std::move(options), decoder);
}

QCoro::Task<FundBalanceData> UniversalBillingRemoteService::fetchPaymentUrl(Json body) {
    RequestOptions options;
    options.body = std::move(body);
    const Decoder<FundBalanceData> decoder = [](const Json& answer) {
        return record::fromJson<FundBalanceData>(answer);
    };
    co_return co_await m_client->requestObject<FundBalanceData>(
        RestMethod::post, QStringLiteral("/payment/fund_balance"), std::move(options), decoder);
}

QCoro::Task<CheckCouponData> UniversalBillingRemoteService::checkCoupon(QString code) {
    RequestOptions options;
    options.body = Json{{"coupon", code.toStdString()}};
    const Decoder<CheckCouponData> decoder = [](const Json& answer) {
        return record::fromJson<CheckCouponData>(answer);
    };
    co_return co_await m_client->requestObject<CheckCouponData>(RestMethod::post, QStringLiteral("/promocodes/verify"),
                                                                std::move(options), decoder);
}

QCoro::Task<> UniversalBillingRemoteService::setNewPlan(Json body) {
    RequestOptions options;
    options.body = std::move(body);
    co_await m_client->request(RestMethod::post, QStringLiteral("/billing/use_credit"), std::move(options));
}
