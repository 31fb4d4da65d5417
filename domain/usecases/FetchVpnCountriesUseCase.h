#pragma once

#include "MainRepository.h"
#include "UseCase.h"

class FetchVpnCountriesUseCase : public UseCase<MainRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<ServerCountryModel>>> execute(QueryParameters query) {
        return m_repository->fetchVpnCountries(std::move(query));
    }
};
