#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class ForgotPasswordUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(QString username) { return m_repository->forgetPassword(std::move(username)); }
};
