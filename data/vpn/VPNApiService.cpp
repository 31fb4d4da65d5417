/*
 * Builds one HTTP request per connection operation and pairs it with a decoder that turns the JSON
 * answer into a typed value. Each method fills a RequestOptions, takes its own copy of the shared
 * client pointer and awaits the request on it. The methods share nothing but that client, so they
 * need no particular order of calls.
 */
#include "VPNApiService.h"

#include "HttpExceptionMapper.h"

// Options and decoders are named before they are awaited: g++ 12 destroys temporaries inside a co_await
// expression twice and rejects braced lists there.

namespace {
// Gives true for whatever body it is handed, so the boolean methods report only that an answer
// arrived; a false never stands for a failure.
const Decoder<bool> anyObject = [](const Json&) { return true; };
} // namespace

QCoro::Task<VpnConfigModel> VPNApiService::setVpnConfig(qint64 countryId) {
    RequestOptions options;
    options.body = Json{{"country_id", countryId}};
    const Decoder<VpnConfigModel> decoder = [](const Json& body) { return VpnConfigDataMapper::toModel(body); };
    // A coroutine's frame holds `this` but not the object behind it. The local copy keeps the
    // client alive through the suspension even if the service is destroyed meanwhile.
    const auto client = m_client;
    co_return co_await client->requestObject<VpnConfigModel>(RestMethod::post, QStringLiteral("/network/start"),
                                                             std::move(options), decoder);
}

QCoro::Task<bool> VPNApiService::fetchHealthcheck(QueryParameters query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    const auto client = m_client;
    co_return co_await client->requestObject<bool>(RestMethod::get, QStringLiteral("/system/status"),
                                                   std::move(options), anyObject);
}

QCoro::Task<qint64> VPNApiService::fetchConnectionCount() {
    RequestOptions options;
    const Decoder<qint64> decoder = [](const Json& body) -> qint64 {
        const auto member = body.find("connected_devices");
        // An absent member and an explicit null both mean 0 devices, while {"connected_devices":
        // 3} gives 3.
        if (member == body.end() || member->is_null())
            return 0;
        // Checked before get, which would silently cut 3.7 down to 3; the text "3" is refused here
        // too.
        if (!member->is_number_integer())
            throw DecodeError("connected_devices: expected an integer, got " + std::string(member->type_name()));
        return member->get<qint64>();
    };
    const auto client = m_client;
    co_return co_await client->requestObject<qint64>(RestMethod::get, QStringLiteral("/network/users_stat"),
                                                     std::move(options), decoder);
}

QCoro::Task<ItemArrayResponse<ServerData>> VPNApiService::fetchVPNServers(QueryParameters query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    const Decoder<ServerData> decoder = [](const Json& item) { return record::fromJson<ServerData>(item); };
    const auto client = m_client;
    co_return co_await client->requestItems<ServerData>(RestMethod::get, QStringLiteral("/network_node"),
                                                        std::move(options), decoder);
}

QCoro::Task<bool> VPNApiService::setFavouritesServer(qint64 serverId, bool isFavourite) {
    RequestOptions options;
    const auto client = m_client;
    // Adding carries the id in the body, removing carries it in the path: server 42 is removed by
    // DELETE /favorites/servers/42 with no body.
    if (isFavourite) {
        options.body = Json{{"server_id", serverId}};
        co_return co_await client->requestObject<bool>(RestMethod::post, QStringLiteral("/favorites/servers"),
                                                       std::move(options), anyObject);
    }
    const QString path = QStringLiteral("/favorites/servers/") + QString::number(serverId);
    co_return co_await client->requestObject<bool>(RestMethod::delete_, path, std::move(options), anyObject);
}
