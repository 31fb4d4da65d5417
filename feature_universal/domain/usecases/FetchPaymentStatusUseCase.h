#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class FetchPaymentStatusUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<BillingInfoModel>>> execute(QueryParameters query) {
        return m_repository->fetchPaymentStatus(std::move(query));
    }
};
