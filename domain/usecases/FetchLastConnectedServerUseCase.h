#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchLastConnectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    std::optional<ServerModel> execute() { return m_repository->getLastConnectedServer(); }
};
