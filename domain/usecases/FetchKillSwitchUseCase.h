#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchKillSwitchUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    bool execute() { return m_repository->getKillSwitch(); }
};
