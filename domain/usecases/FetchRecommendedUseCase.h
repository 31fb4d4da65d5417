#pragma once

#include "UserRepository.h"
#include "UseCase.h"

class FetchRecommendedUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    bool execute() { return m_repository->getRecommended(); }
};
