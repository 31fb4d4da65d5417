#pragma once

#include "LinkCodec.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

using OrderedJson = nlohmann::ordered_json;

// Inputs of the transport population; only the transport name is required.
struct TransportInput {
    std::string transport;
    std::optional<std::string> headerType;
    std::optional<std::string> host;
    std::optional<std::string> key;
    std::optional<std::string> mode;
    std::optional<std::string> path;
    std::optional<std::string> quicSecurity;
    std::optional<std::string> seed;
    std::optional<std::string> serviceName;
};

// Inputs of the TLS population; an absent input is left out of the configuration.
struct TlsInput {
    std::optional<std::string> alpn;
    std::optional<std::string> fingerprint;
    std::optional<std::string> publicKey;
    std::optional<std::string> shortId;
    std::optional<std::string> sni;
    std::optional<std::string> spiderX;
    std::optional<std::string> security;
};

// One parsed share link and the core configuration built from it. The configuration has a fixed skeleton;
// only the proxy outbound and its stream settings depend on the link.
class V2RayURL {
public:
    explicit V2RayURL(std::string link)
        : m_link(std::move(link)) {}
    virtual ~V2RayURL() = default;
    V2RayURL(const V2RayURL&) = delete;
    V2RayURL& operator=(const V2RayURL&) = delete;

    virtual OrderedJson outbound1() const = 0;
    virtual std::string address() const = 0;
    virtual int port() const = 0;

    const std::string& link() const { return m_link; }

    OrderedJson fullConfiguration() const;
    // The fixed skeleton with the given proxy outbound in its place.
    static OrderedJson configurationAround(OrderedJson proxyOutbound);
    // The configuration as written for the core: nulls pruned, two-space indent, keys in order.
    std::string getFullConfiguration() const;

    // Drops nulls, and objects and lists that end up empty, from a copy of the value.
    static OrderedJson removeNulls(const OrderedJson& value);

    // Stream settings of the proxy outbound, created with their start value on first use.
    OrderedJson& streamSetting();
    const OrderedJson& streamSetting() const;

    // Fills the stream settings for the transport; returns the server name TLS should use when the link
    // names none.
    std::string populateTransportSettings(const TransportInput& input);
    void populateTlsSettings(const TlsInput& input);

protected:
    static void checkPrefix(std::string_view link, std::string_view prefix);
    // URI-based kinds: the address and the port (443 when the link states none).
    static std::string addressOf(const LinkUri& uri) { return uri.host; }
    static int portOf(const LinkUri& uri) { return uri.port.value_or(443); }
    static std::optional<std::string> parameter(const LinkUri& uri, std::string_view name);
    // The transport inputs that VLESS, and Trojan and Shadowsocks with a query, take from the query.
    static TransportInput transportFromQuery(const LinkUri& uri);
    static OrderedJson optionalValue(const std::optional<std::string>& value);
    // The proxy outbound of the kinds that list one server with its users ("vnext"), or one server ("servers").
    OrderedJson vnextOutbound(const char* protocol, OrderedJson user) const;
    OrderedJson serversOutbound(const char* protocol, OrderedJson server) const;

private:
    OrderedJson outboundWith(const char* protocol, const char* list, OrderedJson server) const;

    std::string m_link;
    mutable std::optional<OrderedJson> m_streamSetting;
};
