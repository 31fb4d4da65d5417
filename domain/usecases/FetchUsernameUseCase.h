#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class FetchUsernameUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    std::optional<QString> execute() { return m_repository->fetchUsername(); }
};
