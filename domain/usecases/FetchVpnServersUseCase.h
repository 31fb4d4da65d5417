#pragma once

#include "UseCase.h"
#include "VPNRepository.h"

class FetchVpnServersUseCase : public UseCase<VPNRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<ServerModel>>> execute(QueryParameters query) {
        return m_repository->fetchVPNServers(std::move(query));
    }
};
