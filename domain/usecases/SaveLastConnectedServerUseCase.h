#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class SaveLastConnectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(ServerModel server) { return m_repository->saveLastConnectedServer(std::move(server)); }
};
