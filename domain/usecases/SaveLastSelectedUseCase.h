#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class SaveLastSelectedUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(bool value) { return m_repository->saveLastSelected(value); }
};
