#pragma once

#include "MainRepository.h"
#include "UseCase.h"

class FetchFaqListUseCase : public UseCase<MainRepository> {
public:
    using UseCase::UseCase;
    // Asked for in English; the request chain sends the interface language instead.
    QCoro::Task<Outcome<PaginationModel<FaqModel>>> execute(QueryParameters query) {
        return m_repository->fetchFAQList(std::move(query), QStringLiteral("en"));
    }
};
