#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchActiveUserPlan : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<UserPlanModel>> execute() { return m_repository->fetchActiveUserPlan(); }
};
