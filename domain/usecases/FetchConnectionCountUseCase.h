#pragma once

#include "UseCase.h"
#include "VPNRepository.h"

class FetchConnectionCountUseCase : public UseCase<VPNRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<qint64>> execute() { return m_repository->fetchConnectionCount(); }
};
