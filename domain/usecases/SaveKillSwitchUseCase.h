#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class SaveKillSwitchUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(bool value) { return m_repository->saveKillSwitch(value); }
};
