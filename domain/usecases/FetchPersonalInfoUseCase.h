#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchPersonalInfoUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PersonalInfoModel>> execute() { return m_repository->fetchPersonalInfo(); }
};
