#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class DeleteAccountUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute() { return m_repository->deleteAccount(); }
};
