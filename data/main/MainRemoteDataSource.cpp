/*
 * Fetches the countries and the FAQ and converts them from wire records to models. Each method
 * wraps the API call and the conversion in one closure and gives it to remoteCall, which yields
 * the Outcome, so a failure in either step arises inside that call.
 */
#include "MainRemoteDataSource.h"

#include "RemoteCall.h"

namespace {
// Keeps the order of the items. When the answer has no meta, paginationMapper fills the paging
// numbers with 0.
template <class Data, class Model, class Mapper>
PaginationModel<Model> toPage(const ItemArrayResponse<Data>& response, Mapper mapper) {
    QList<Model> items;
    items.reserve(response.items.size());
    for (const Data& item : response.items)
        items << mapper(item);
    return paginationMapper(std::move(items), response.meta);
}
} // namespace

QCoro::Task<Outcome<PaginationModel<ServerCountryModel>>>
MainRemoteDataSource::fetchVpnCountries(QueryParameters query) {
    const auto api = m_api;
    // The closure is a coroutine whose captures live in the closure object, not in its frame.
    // Naming it keeps api and query alive until the await below has ended.
    const std::function<QCoro::Task<PaginationModel<ServerCountryModel>>()> call =
        [api, query]() -> QCoro::Task<PaginationModel<ServerCountryModel>> {
        co_return toPage<CountryData, ServerCountryModel>(co_await api->fetchVpnCountries(query),
                                                          &CountryDataMapper::toModel);
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<PaginationModel<FaqModel>>> MainRemoteDataSource::fetchFAQList(QueryParameters query,
                                                                                   QString language) {
    const auto api = m_api;
    const std::function<QCoro::Task<PaginationModel<FaqModel>>()> call =
        [api, query, language]() -> QCoro::Task<PaginationModel<FaqModel>> {
        co_return toPage<FaqData, FaqModel>(co_await api->fetchFAQList(query, language), &FaqDataMapper::toModel);
    };
    co_return co_await remoteCall(call);
}
