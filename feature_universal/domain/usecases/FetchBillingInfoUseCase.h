#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class FetchBillingInfoUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> execute(QueryParameters query) {
        return m_repository->fetchBillingInfo(std::move(query));
    }
};
