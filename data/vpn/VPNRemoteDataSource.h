#pragma once

#include "Outcome.h"
#include "PaginationModel.h"
#include "ServerModel.h"
#include "VPNApiService.h"
#include "VpnConfigModel.h"

#include <memory>

// The connection endpoints as Outcomes: a backend failure is returned, never thrown.
class VPNRemoteDataSource {
public:
    explicit VPNRemoteDataSource(std::shared_ptr<VPNApiService> api)
        : m_api(std::move(api)) {}

    // The share link, the configuration and the link's user id become secrets before anything can log them.
    QCoro::Task<Outcome<VpnConfigModel>> setVpnConfig(qint64 countryId);
    QCoro::Task<Outcome<bool>> fetchHealthcheck(QueryParameters query);
    QCoro::Task<Outcome<qint64>> fetchConnectionCount();
    QCoro::Task<Outcome<PaginationModel<ServerModel>>> fetchVPNServers(QueryParameters query);
    QCoro::Task<Outcome<bool>> setFavouritesServer(qint64 serverId, bool isFavourite);

private:
    std::shared_ptr<VPNApiService> m_api;
};
