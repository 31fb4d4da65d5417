/*
 * Joins two sources behind one interface. The language calls go straight to the preferences, while
 * the list calls go through the API service and come back as an Outcome with models instead of
 * wire records. Both sources are shared pointers and are used without a null check, so neither may
 * be null.
 */
#pragma once

#include "AppPreferences.h"
#include "FaqModel.h"
#include "MainApiService.h"
#include "Outcome.h"
#include "ServerCountryModel.h"

#include <memory>

// Application-wide data: the language lives in the preferences, the countries and the FAQ come from the backend.
class MainRemoteDataSource {
public:
    MainRemoteDataSource(std::shared_ptr<MainApiService> api, std::shared_ptr<AppPreferences> preferences)
        : m_api(std::move(api))
        , m_preferences(std::move(preferences)) {}

    // Answers at once from the preferences, while saving is a task that has to be awaited for its
    // result.
    QString fetchLocalization() const { return m_preferences->localization(); }
    QCoro::Task<bool> updateLocalization(QString code) { return m_preferences->saveLocalization(std::move(code)); }

    QCoro::Task<Outcome<PaginationModel<ServerCountryModel>>> fetchVpnCountries(QueryParameters query);
    QCoro::Task<Outcome<PaginationModel<FaqModel>>> fetchFAQList(QueryParameters query, QString language);

private:
    std::shared_ptr<MainApiService> m_api;
    std::shared_ptr<AppPreferences> m_preferences;
};
