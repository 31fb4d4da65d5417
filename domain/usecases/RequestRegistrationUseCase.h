#pragma once

#include "AuthRepository.h"
#include "UseCase.h"

class RequestRegistrationUseCase : public UseCase<AuthRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(QString username, QString password, QString inviteLink) {
        return m_repository->registration(std::move(username), std::move(password), std::move(inviteLink));
    }
};
