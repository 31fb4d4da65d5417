#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchUserUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<UserDetailModel>> execute() { return m_repository->fetchUser(); }
};
