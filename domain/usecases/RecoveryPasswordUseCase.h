#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class RecoveryPasswordUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(qint64 id, QString newPassword, QString oldPassword) {
        return m_repository->changePassword(id, std::move(newPassword), std::move(oldPassword));
    }
};
