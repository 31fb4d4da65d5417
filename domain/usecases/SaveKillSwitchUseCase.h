#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class SaveKillSwitchUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(bool value) { return m_repository->saveKillSwitch(value); }
};
