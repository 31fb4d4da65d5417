#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class FetchSpParamUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QString execute() { return m_repository->fetchSpParam(); }
};
