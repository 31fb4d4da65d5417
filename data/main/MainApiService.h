#pragma once

#include "AppServerApiClients.h"
#include "CountryData.h"
#include "FaqData.h"
#include "PaginationModel.h"

#include <memory>

// The catalogue lists: the countries and the FAQ.
class MainApiService {
public:
    explicit MainApiService(std::shared_ptr<MainAppServerApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<ItemArrayResponse<CountryData>> fetchVpnCountries(QueryParameters query);
    // `language` is sent as Accept-Language.
    QCoro::Task<ItemArrayResponse<FaqData>> fetchFAQList(QueryParameters query, QString language);

private:
    std::shared_ptr<MainAppServerApiClient> m_client;
};
