#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchTicketDetailUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<TicketModel>> execute(qint64 id) { return m_repository->fetchTicketDetail(id); }
};
