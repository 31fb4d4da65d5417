#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class FetchPasswordUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<std::optional<QString>> execute() { return m_repository->fetchPassword(); }
};
