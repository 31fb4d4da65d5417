/*
 * Forwards the calls of MainRepository to one shared data source and adds no logic, caching or
 * error handling of its own. Failures therefore reach the caller just as the source reports them,
 * as an Outcome or a bool.
 */
#pragma once

#include "MainRemoteDataSource.h"
#include "MainRepository.h"

class LocaleRepositoryImpl final : public MainRepository {
public:
    explicit LocaleRepositoryImpl(std::shared_ptr<MainRemoteDataSource> source)
        : m_source(std::move(source)) {}

    QString fetchLocalization() override { return m_source->fetchLocalization(); }
    /* Hands back the source's own task instead of awaiting it, so no second coroutine frame is
       created here. */
    QCoro::Task<bool> updateLocalization(QString code) override {
        return m_source->updateLocalization(std::move(code));
    }
    QCoro::Task<Outcome<PaginationModel<ServerCountryModel>>> fetchVpnCountries(QueryParameters query) override {
        return m_source->fetchVpnCountries(std::move(query));
    }
    QCoro::Task<Outcome<PaginationModel<FaqModel>>> fetchFAQList(QueryParameters query, QString language) override {
        return m_source->fetchFAQList(std::move(query), std::move(language));
    }

private:
    std::shared_ptr<MainRemoteDataSource> m_source;
};
