#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class FetchUserBalanceUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<UserBalanceModel>> execute() { return m_repository->fetchUserBalance(); }
};
