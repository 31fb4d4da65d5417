#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class FetchLastSelectedUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    bool execute() { return m_repository->getLastSelected(); }
};
