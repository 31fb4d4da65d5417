#pragma once

#include "FaqModel.h"
#include "Outcome.h"
#include "PaginationModel.h"
#include "ServerCountryModel.h"

#include <QCoroTask>
#include <QString>

// Application-wide data: the interface language (stored locally), the countries with VPN servers and the FAQ.
class MainRepository {
public:
    virtual ~MainRepository() = default;
    // The stored language code; empty when none has been chosen yet.
    virtual QString fetchLocalization() = 0;
    virtual QCoro::Task<bool> updateLocalization(QString code) = 0;
    virtual QCoro::Task<Outcome<PaginationModel<ServerCountryModel>>> fetchVpnCountries(QueryParameters query) = 0;
    // `language` goes out as Accept-Language; the request chain replaces it with the interface language.
    virtual QCoro::Task<Outcome<PaginationModel<FaqModel>>> fetchFAQList(QueryParameters query, QString language) = 0;
};
