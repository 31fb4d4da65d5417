#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class SaveLastSelectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(ServerModel server) { return m_repository->saveLastSelectedServer(std::move(server)); }
};
