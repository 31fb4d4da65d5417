/*
 * Wraps each service call in a function object and awaits it through remoteCall, which turns the
 * result into an Outcome. Work that follows the answer, such as registering secrets or mapping
 * server records, is done inside that function object, so an exception from it takes the same way
 * through remoteCall as one from the request.
 */
#include "VPNRemoteDataSource.h"

#include "RemoteCall.h"
#include "SecretFilter.h"

namespace {

void registerSecrets(const VpnConfigModel& config) {
    secrets::add(config.connectionString);
    secrets::add(config.config);
    // The user id of a share link ("scheme://ID@host..."), which the cores' own configuration carries too.
    const qsizetype scheme = config.connectionString.indexOf(QLatin1String("://"));
    const qsizetype at = config.connectionString.indexOf(QLatin1Char('@'));
    if (scheme >= 0 && at > scheme + 3)
        secrets::add(config.connectionString.mid(scheme + 3, at - scheme - 3));
}

} // namespace

QCoro::Task<Outcome<VpnConfigModel>> VPNRemoteDataSource::setVpnConfig(qint64 countryId) {
    const auto api = m_api;
    // A coroutine lambda reads its captures from the closure object, not from its own frame.
    // Naming the function keeps that closure, and the api pointer in it, alive until remoteCall
    // has finished.
    const std::function<QCoro::Task<VpnConfigModel>()> call = [api, countryId]() -> QCoro::Task<VpnConfigModel> {
        VpnConfigModel config = co_await api->setVpnConfig(countryId);
        registerSecrets(config);
        co_return config;
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<bool>> VPNRemoteDataSource::fetchHealthcheck(QueryParameters query) {
    const auto api = m_api;
    // The query is copied into the request rather than moved, so the closure stays unchanged and
    // each invocation sends the same parameters.
    const std::function<QCoro::Task<bool>()> call = [api, query]() { return api->fetchHealthcheck(query); };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<qint64>> VPNRemoteDataSource::fetchConnectionCount() {
    const auto api = m_api;
    const std::function<QCoro::Task<qint64>()> call = [api]() { return api->fetchConnectionCount(); };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<PaginationModel<ServerModel>>> VPNRemoteDataSource::fetchVPNServers(QueryParameters query) {
    const auto api = m_api;
    const std::function<QCoro::Task<PaginationModel<ServerModel>>()> call =
        [api, query]() -> QCoro::Task<PaginationModel<ServerModel>> {
        const ItemArrayResponse<ServerData> response = co_await api->fetchVPNServers(query);
        QList<ServerModel> items;
        items.reserve(response.items.size());
        // Keeps the backend's order and drops no record, so the items still match the page
        // described by response.meta.
        for (const ServerData& item : response.items)
            items << ServerDataMapper::toModel(item);
        co_return paginationMapper(std::move(items), response.meta);
    };
    co_return co_await remoteCall(call);
}

QCoro::Task<Outcome<bool>> VPNRemoteDataSource::setFavouritesServer(qint64 serverId, bool isFavourite) {
    const auto api = m_api;
    const std::function<QCoro::Task<bool>()> call = [api, serverId, isFavourite]() {
        return api->setFavouritesServer(serverId, isFavourite);
    };
    co_return co_await remoteCall(call);
}
