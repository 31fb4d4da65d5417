#include "V2RayURL.h"

#include "V2rayParserError.h"

namespace {

OrderedJson logSection() {
    return {{"access", ""}, {"error", ""}, {"loglevel", "error"}, {"dnsLog", false}};
}

OrderedJson socksInbound() {
    return {{"tag", "in_proxy"},
            {"port", 10808},
            {"protocol", "socks"},
            {"listen", "127.0.0.1"},
            {"settings", {{"auth", "noauth"}, {"udp", true}, {"userLevel", 8}}},
            {"sniffing", {{"enabled", false}}}};
}

OrderedJson apiInbound() {
    return {{"port", 10085},
            {"listen", "127.0.0.1"},
            {"protocol", "dokodemo-door"},
            {"settings", {{"address", "127.0.0.1"}, {"port", 10085}, {"network", "tcp"}}},
            {"tag", "api"}};
}

OrderedJson directOutbound() {
    return {{"tag", "direct"}, {"protocol", "freedom"}, {"settings", {{"domainStrategy", "UseIp"}}}};
}

OrderedJson blockOutbound() {
    return {{"tag", "blackhole"}, {"protocol", "blackhole"}, {"settings", OrderedJson::object()}};
}

OrderedJson dnsSection() { return {{"servers", {"8.8.8.8", "8.8.4.4"}}}; }

OrderedJson routingSection() {
    OrderedJson rule = {{"type", "field"}, {"inboundTag", {"api"}}, {"outboundTag", "api"}};
    return {{"domainStrategy", "UseIp"}, {"rules", OrderedJson::array({rule})}};
}

OrderedJson policySection() {
    return {{"levels", {{"0", {{"statsUserUplink", true}, {"statsUserDownlink", true}}}}},
            {"system",
             {{"statsInboundUplink", true},
              {"statsInboundDownlink", true},
              {"statsOutboundUplink", true},
              {"statsOutboundDownlink", true}}}};
}

OrderedJson streamSettingStart() {
    OrderedJson settings = OrderedJson::object();
    settings["network"] = "tcp";
    settings["security"] = "";
    for (const char* key : {"tcpSettings", "kcpSettings", "wsSettings", "httpSettings", "tlsSettings", "quicSettings",
                            "realitySettings", "grpcSettings", "dsSettings", "sockopt"})
        settings[key] = nullptr;
    return settings;
}

OrderedJson splitList(const std::string& text) {
    OrderedJson list = OrderedJson::array();
    for (auto& part : linkcodec::split(text, ','))
        list.push_back(std::move(part));
    return list;
}

const std::string& orDefault(const std::optional<std::string>& value, const std::string& fallback) {
    return value ? *value : fallback;
}

const std::string emptyText;
const std::string slash = "/";
const std::string none = "none";

} // namespace

OrderedJson V2RayURL::fullConfiguration() const {
    OrderedJson configuration = OrderedJson::object();
    configuration["log"] = logSection();
    configuration["inbounds"] = OrderedJson::array({socksInbound(), apiInbound()});
    configuration["outbounds"] = OrderedJson::array({outbound1(), directOutbound(), blockOutbound()});
    configuration["dns"] = dnsSection();
    configuration["routing"] = routingSection();
    configuration["stats"] = {{"enabled", true}};
    configuration["api"] = {{"tag", "api"}, {"services", {"StatsService"}}, {"accepts", {"0.0.0.0"}}};
    configuration["policy"] = policySection();
    return configuration;
}

std::string V2RayURL::getFullConfiguration() const { return removeNulls(fullConfiguration()).dump(2); }

OrderedJson V2RayURL::removeNulls(const OrderedJson& value) {
    if (value.is_object()) {
        OrderedJson result = OrderedJson::object();
        for (const auto& [key, item] : value.items()) {
            auto pruned = removeNulls(item);
            if (!pruned.is_null())
                result[key] = std::move(pruned);
        }
        return result.empty() ? OrderedJson() : result;
    }
    if (value.is_array()) {
        OrderedJson result = OrderedJson::array();
        for (const auto& item : value) {
            auto pruned = removeNulls(item);
            if (!pruned.is_null())
                result.push_back(std::move(pruned));
        }
        return result.empty() ? OrderedJson() : result;
    }
    return value;
}

OrderedJson& V2RayURL::streamSetting() {
    if (!m_streamSetting)
        m_streamSetting = streamSettingStart();
    return *m_streamSetting;
}

const OrderedJson& V2RayURL::streamSetting() const {
    if (!m_streamSetting)
        m_streamSetting = streamSettingStart();
    return *m_streamSetting;
}

std::string V2RayURL::populateTransportSettings(const TransportInput& in) {
    auto& settings = streamSetting();
    settings["network"] = in.transport;
    const std::string& transport = in.transport;
    const std::string& hostOrEmpty = orDefault(in.host, emptyText);

    if (transport == "tcp") {
        if (in.headerType != "http") {
            settings["tcpSettings"] = {{"header", {{"type", "none"}}}};
            return hostOrEmpty;
        }
        if (in.host == "" && in.path == "") {
            settings["tcpSettings"] = {{"header", {{"type", "http"}}}};
            return {};
        }
        OrderedJson hosts = in.host ? splitList(*in.host) : OrderedJson("");
        OrderedJson headers = OrderedJson::object();
        headers["Host"] = hosts;
        headers["User-Agent"] = {"Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                 "Chrome/53.0.2785.143 Safari/537.36",
                                 "Mozilla/5.0 (iPhone; CPU iPhone OS 10_0_2 like Mac OS X) AppleWebKit/601.1 "
                                 "(KHTML, like Gecko) CriOS/53.0.2785.109 Mobile/14A456 Safari/601.1.46"};
        headers["Accept-Encoding"] = {"gzip, deflate"};
        headers["Connection"] = {"keep-alive"};
        headers["Pragma"] = "no-cache";
        OrderedJson request = OrderedJson::object();
        request["path"] = in.path ? splitList(*in.path) : OrderedJson::array({"/"});
        request["headers"] = std::move(headers);
        request["version"] = "1.1";
        request["method"] = "GET";
        settings["tcpSettings"] = {{"header", {{"type", "http"}, {"request", std::move(request)}}}};
        return in.host ? hosts.front().get<std::string>() : std::string();
    }
    if (transport == "kcp") {
        OrderedJson kcp = OrderedJson::object();
        kcp["mtu"] = 1350;
        kcp["tti"] = 50;
        kcp["uplinkCapacity"] = 12;
        kcp["downlinkCapacity"] = 100;
        kcp["congestion"] = false;
        kcp["readBufferSize"] = 1;
        kcp["writeBufferSize"] = 1;
        kcp["header"] = {{"type", orDefault(in.headerType, none)}};
        kcp["seed"] = in.seed && !in.seed->empty() ? OrderedJson(*in.seed) : OrderedJson();
        settings["kcpSettings"] = std::move(kcp);
        return {};
    }
    if (transport == "ws") {
        settings["wsSettings"] = {{"path", orDefault(in.path, slash)}, {"headers", {{"Host", hostOrEmpty}}}};
        return hostOrEmpty;
    }
    if (transport == "h2" || transport == "http") {
        settings["network"] = "h2";
        OrderedJson hosts = in.host ? splitList(*in.host) : OrderedJson("");
        settings["httpSettings"] = {{"host", hosts}, {"path", orDefault(in.path, slash)}};
        return in.host ? hosts.front().get<std::string>() : std::string();
    }
    if (transport == "xhttp") {
        std::string path = "/";
        if (in.path && !in.path->empty()) {
            auto decoded = linkcodec::percentDecode(*in.path, false);
            if (!decoded)
                throw InvalidUrlError();
            path = std::move(*decoded);
        }
        settings["xhttpSettings"] = {{"path", path}, {"mode", orDefault(in.mode, "auto")}, {"host", hostOrEmpty}};
        return hostOrEmpty;
    }
    if (transport == "quic") {
        settings["quicSettings"] = {{"security", orDefault(in.quicSecurity, none)},
                                    {"key", orDefault(in.key, emptyText)},
                                    {"header", {{"type", orDefault(in.headerType, none)}}}};
        return {};
    }
    if (transport == "grpc") {
        settings["grpcSettings"] = {{"serviceName", orDefault(in.serviceName, emptyText)},
                                    {"multiMode", in.mode == "multi"}};
        return hostOrEmpty;
    }
    return {};
}

void V2RayURL::populateTlsSettings(const TlsInput& in) {
    auto& settings = streamSetting();
    settings["security"] = optionalValue(in.security);
    OrderedJson tls = OrderedJson::object();
    tls["allowInsecure"] = false;
    tls["serverName"] = optionalValue(in.sni);
    tls["alpn"] = in.alpn && !in.alpn->empty() ? splitList(*in.alpn) : OrderedJson();
    tls["fingerprint"] = optionalValue(in.fingerprint);
    tls["show"] = false;
    tls["publicKey"] = optionalValue(in.publicKey);
    tls["shortId"] = optionalValue(in.shortId);
    tls["spiderX"] = optionalValue(in.spiderX);
    if (in.security == "tls") {
        settings["tlsSettings"] = std::move(tls);
        settings["realitySettings"] = nullptr;
    } else if (in.security == "reality") {
        settings["realitySettings"] = std::move(tls);
        settings["tlsSettings"] = nullptr;
    }
}

void V2RayURL::checkPrefix(std::string_view link, std::string_view prefix) {
    if (link.substr(0, prefix.size()) != prefix)
        throw InvalidUrlError();
}

std::optional<std::string> V2RayURL::parameter(const LinkUri& uri, std::string_view name) {
    const std::string* value = uri.parameter(name);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

TransportInput V2RayURL::transportFromQuery(const LinkUri& uri) {
    return TransportInput{parameter(uri, "type").value_or("tcp"), parameter(uri, "headerType"),
                          parameter(uri, "host"),                 parameter(uri, "key"),
                          parameter(uri, "mode"),                 parameter(uri, "path"),
                          parameter(uri, "quicSecurity"),         parameter(uri, "seed"),
                          parameter(uri, "serviceName")};
}

OrderedJson V2RayURL::optionalValue(const std::optional<std::string>& value) {
    return value ? OrderedJson(*value) : OrderedJson();
}
