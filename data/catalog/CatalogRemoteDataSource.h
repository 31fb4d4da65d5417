#pragma once

#include "AgreementModel.h"
#include "AppPreferences.h"
#include "CatalogApiService.h"
#include "Outcome.h"

#include <memory>

class CatalogRemoteDataSource {
public:
    CatalogRemoteDataSource(std::shared_ptr<CatalogApiService> api, std::shared_ptr<AppPreferences> preferences)
        : m_api(std::move(api))
        , m_preferences(std::move(preferences)) {}

    QCoro::Task<Outcome<AgreementModel>> fetchAgreementText();

private:
    std::shared_ptr<CatalogApiService> m_api;
    std::shared_ptr<AppPreferences> m_preferences;
};
