/*
 * Turns the two catalogue queries into GET requests on the shared client. Each method packs its
 * query into RequestOptions and passes a decoder that builds one record from one JSON element; the
 * client returns the decoded items. Errors are not caught here, so they surface where the task is
 * awaited.
 */
#include "MainApiService.h"

QCoro::Task<ItemArrayResponse<CountryData>> MainApiService::fetchVpnCountries(QueryParameters query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    // Named first: g++ 12 destroys temporaries inside a co_await expression twice.
    const Decoder<CountryData> decoder = [](const Json& item) { return record::fromJson<CountryData>(item); };
    // The local copy lives in the coroutine frame and keeps the client alive while the request is
    // pending, even if this service is destroyed meanwhile.
    const auto client = m_client;
    co_return co_await client->requestItems<CountryData>(RestMethod::get, QStringLiteral("/nation"), std::move(options),
                                                         decoder);
}

QCoro::Task<ItemArrayResponse<FaqData>> MainApiService::fetchFAQList(QueryParameters query, QString language) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    options.headers = {{"Accept-Language", language.toUtf8()}};
    const Decoder<FaqData> decoder = [](const Json& item) { return record::fromJson<FaqData>(item); };
    const auto client = m_client;
    co_return co_await client->requestItems<FaqData>(RestMethod::get, QStringLiteral("/faq"), std::move(options),
                                                     decoder);
}
