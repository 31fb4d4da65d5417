#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class SendMessageToTicketUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(RecordJson body) { return m_repository->createMessageTicket(std::move(body)); }
};
