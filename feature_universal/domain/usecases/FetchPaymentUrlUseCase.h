#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class FetchPaymentUrlUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<FundBalanceModel>> execute(RecordJson body) {
        return m_repository->fetchPaymentUrl(std::move(body));
    }
};
