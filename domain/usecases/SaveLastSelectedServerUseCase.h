#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class SaveLastSelectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(ServerModel server) { return m_repository->saveLastSelectedServer(std::move(server)); }
};
