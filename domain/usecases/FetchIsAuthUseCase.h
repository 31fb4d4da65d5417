#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class FetchIsAuthUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute() { return m_repository->fetchIsAuth(); }
};
