#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class RequestLoginUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(QString username, QString password) {
        return m_repository->login(std::move(username), std::move(password));
    }
};
