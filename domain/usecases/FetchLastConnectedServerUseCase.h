#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class FetchLastConnectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    std::optional<ServerModel> execute() { return m_repository->getLastConnectedServer(); }
};
