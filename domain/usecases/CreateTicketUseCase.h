#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class CreateTicketUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(RecordJson body) { return m_repository->createTicket(std::move(body)); }
};
