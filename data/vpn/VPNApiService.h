#pragma once

#include "AppServerApiClients.h"
#include "ServerData.h"
#include "VpnConfigData.h"

#include <memory>

// The connection endpoints: start a connection, the backend's health, the connected devices, the server
// list and the favourites.
class VPNApiService {
public:
    explicit VPNApiService(std::shared_ptr<VPNAppServerApiClient> client)
        : m_client(std::move(client)) {}

    // Every answer must be a JSON object; anything else fails the call as an invalid response.
    QCoro::Task<VpnConfigModel> setVpnConfig(qint64 countryId);
    QCoro::Task<bool> fetchHealthcheck(QueryParameters query);
    // "connected_devices", 0 when absent; a value that is not an integer fails the call.
    QCoro::Task<qint64> fetchConnectionCount();
    QCoro::Task<ItemArrayResponse<ServerData>> fetchVPNServers(QueryParameters query);
    QCoro::Task<bool> setFavouritesServer(qint64 serverId, bool isFavourite);

private:
    std::shared_ptr<VPNAppServerApiClient> m_client;
};
