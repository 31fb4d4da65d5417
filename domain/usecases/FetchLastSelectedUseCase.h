#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchLastSelectedUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    bool execute() { return m_repository->getLastSelected(); }
};
