#pragma once

#include "UseCase.h"
#include "VPNRepository.h"

class FetchHealthcheckUseCase : public UseCase<VPNRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(QueryParameters query) {
        return m_repository->fetchHealthcheck(std::move(query));
    }
};
