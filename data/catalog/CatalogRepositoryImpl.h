#pragma once

#include "CatalogRemoteDataSource.h"
#include "CatalogRepository.h"

#include <memory>

class CatalogRepositoryImpl final : public CatalogRepository {
public:
    explicit CatalogRepositoryImpl(std::shared_ptr<CatalogRemoteDataSource> source)
        : m_source(std::move(source)) {}

    QCoro::Task<Outcome<AgreementModel>> fetchAgreementText() override { return m_source->fetchAgreementText(); }

private:
    std::shared_ptr<CatalogRemoteDataSource> m_source;
};
