#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class SetNewPlanUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(RecordJson body) { return m_repository->setNewPlan(std::move(body)); }
};
