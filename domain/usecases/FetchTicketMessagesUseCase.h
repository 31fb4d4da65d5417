#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchTicketMessagesUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<MessageModel>>> execute(UserRepository::Query query) {
        return m_repository->fetchTicketMessages(std::move(query));
    }
};
