#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchTicketsUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<TicketModel>>> execute(UserRepository::Query query) {
        return m_repository->fetchTickets(std::move(query));
    }
};
