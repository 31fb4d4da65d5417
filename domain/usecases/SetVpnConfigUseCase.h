#pragma once

#include "UseCase.h"
#include "VPNRepository.h"

class SetVpnConfigUseCase : public UseCase<VPNRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<VpnConfigModel>> execute(qint64 countryId) { return m_repository->setVpnConfig(countryId); }
};
