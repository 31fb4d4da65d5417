#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class SaveSpParamUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute() { return m_repository->saveSpParam(); }
};
