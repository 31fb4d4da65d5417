#pragma once

#include "Outcome.h"
#include "PaginationModel.h"
#include "ServerModel.h"
#include "VpnConfigModel.h"

#include <QCoroTask>

// The connection's backend: start a connection, the backend's health, the connected devices, the servers
// and the favourites.
class VPNRepository {
public:
    virtual ~VPNRepository() = default;
    virtual QCoro::Task<Outcome<VpnConfigModel>> setVpnConfig(qint64 countryId) = 0;
    virtual QCoro::Task<Outcome<bool>> fetchHealthcheck(QueryParameters query) = 0;
    virtual QCoro::Task<Outcome<qint64>> fetchConnectionCount() = 0;
    virtual QCoro::Task<Outcome<PaginationModel<ServerModel>>> fetchVPNServers(QueryParameters query) = 0;
    virtual QCoro::Task<Outcome<bool>> setFavouritesServer(qint64 serverId, bool isFavourite) = 0;
};
