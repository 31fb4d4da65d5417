#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class FetchPlansUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<SubDurationModel>>> execute(QueryParameters query) {
        return m_repository->fetchPlans(std::move(query));
    }
};
