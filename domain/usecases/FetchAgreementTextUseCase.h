#pragma once

#include "CatalogRepository.h"
#include "UseCase.h"

class FetchAgreementTextUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    // The text of the first translation; empty when there is none.
    QCoro::Task<Outcome<QString>> execute() {
        const auto repository = m_repository;
        const auto agreement = co_await repository->fetchAgreementText();
        if (!agreement.isSuccess())
            co_return Outcome<QString>::failure(agreement.error());
        const auto& translations = agreement.value().translations;
        co_return Outcome<QString>::success(translations.isEmpty() ? QString() : translations.first().text);
    }
};
