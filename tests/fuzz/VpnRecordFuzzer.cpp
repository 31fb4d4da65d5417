// libFuzzer target: any bytes as the backend's server list and as the answer of a connection start. A server
// either reads or fails with what the client turns into invalidResponse, writes back to JSON that reads as the
// same record, and maps to a model whose flag is its country's code. The connection answer is read leniently:
// never an exception, a share link without any whitespace, the protocol vless only when it says so, and the credential
// never printed.
#include "Envelopes.h"
#include "HttpExceptionMapper.h"
#include "ServerData.h"
#include "VpnConfigData.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <cstddef>
#include <cstdint>

namespace {

ServerData readServer(const Json& json) {
    ServerData value = record::fromJson<ServerData>(json);
    fuzzCheck(record::fromJson<ServerData>(record::toJson(value)) == value);
    const ServerModel model = ServerDataMapper::toModel(value);
    fuzzCheck(model.id == value.id && model.countryId == value.countryId && model.isFavourite == value.isFavourite);
    fuzzCheck(model.flagPathIcon == model.country.isoName);
    fuzzCheck(ServerModel::fromStoredText(model.toStoredText()) == model);
    return value;
}

template <class Body> void decode(Body&& body) {
    try {
        body();
    } catch (...) {
        fuzzCheck(HttpExceptionMapper::map(std::current_exception()).kind() == RemoteExceptionKind::invalidResponse);
    }
}

void checkConfig(const Json& body) {
    const VpnConfigModel config = VpnConfigDataMapper::toModel(body);
    for (const QChar c : config.connectionString)
        fuzzCheck(!c.isSpace());
    const bool saysVless =
        body.is_object() && body.contains("protocol") && body["protocol"].is_string() &&
        QString::fromStdString(body["protocol"].get<std::string>()).trimmed().toLower() == QLatin1String("vless");
    fuzzCheck((config.protocol == VpnProtocol::vless) == saysVless);
    if (!config.config.isEmpty()) // only padded base64 texts decode
        fuzzCheck(body["config"].is_string() && body["config"].get<std::string>().size() % 4 == 0);
    // The credential-carrying fields are never printed.
    if (!config.connectionString.isEmpty())
        fuzzCheck(config.toString().contains(QLatin1String("connectionString: ***,")));
    if (!config.config.isEmpty())
        fuzzCheck(config.toString().contains(QLatin1String("config: ***,")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json body = outsidejson::parse<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (body.is_discarded())
        return 0;
    const Decoder<ServerData> server = &readServer;
    decode([&] { (void)envelope::decodeListEnvelope(body, "_items", "_meta", server); });
    decode([&] { (void)readServer(body); });
    checkConfig(body);
    return 0;
}
