/*
 * Implements the domain's VPNRepository over the remote data source, so that callers depend on the
 * interface alone. Each method forwards its arguments and returns the source's task as it is,
 * adding no caching, state or error handling; it is therefore no coroutine itself.
 */
#pragma once

#include "VPNRemoteDataSource.h"
#include "VPNRepository.h"

class VPNRepositoryImpl final : public VPNRepository {
public:
    /* The source must not be null, since the methods dereference it unchecked. */
    explicit VPNRepositoryImpl(std::shared_ptr<VPNRemoteDataSource> source)
        : m_source(std::move(source)) {}

    QCoro::Task<Outcome<VpnConfigModel>> setVpnConfig(qint64 countryId) override {
        return m_source->setVpnConfig(countryId);
    }
    QCoro::Task<Outcome<bool>> fetchHealthcheck(QueryParameters query) override {
        return m_source->fetchHealthcheck(std::move(query));
    }
    QCoro::Task<Outcome<qint64>> fetchConnectionCount() override { return m_source->fetchConnectionCount(); }
    QCoro::Task<Outcome<PaginationModel<ServerModel>>> fetchVPNServers(QueryParameters query) override {
        return m_source->fetchVPNServers(std::move(query));
    }
    QCoro::Task<Outcome<bool>> setFavouritesServer(qint64 serverId, bool isFavourite) override {
        return m_source->setFavouritesServer(serverId, isFavourite);
    }

private:
    std::shared_ptr<VPNRemoteDataSource> m_source;
};
