#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class FetchLastSelectedServerUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    std::optional<ServerModel> execute() { return m_repository->getLastSelectedServer(); }
};
