#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class SaveLastSelectedUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(bool value) { return m_repository->saveLastSelected(value); }
};
