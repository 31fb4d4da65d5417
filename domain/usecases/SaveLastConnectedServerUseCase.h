#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class SaveLastConnectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(ServerModel server) { return m_repository->saveLastConnectedServer(std::move(server)); }
};
