/*
 * Builds the core's JSON configuration around one proxy outbound, which a link class supplies
 * through outbound1(). Link constructors first fill the stream settings through
 * populateTransportSettings() and populateTlsSettings(); the outbound helpers then copy those
 * settings in. Values a link lacks are carried as null and dropped from the written text.
 * fullConfiguration() returns the whole tree with its nulls, while getFullConfiguration() writes
 * only the outbound afresh and puts it between two cached pieces of text, so the hand-written
 * writer must keep to the library's format and to the pruning rules used here.
 */
#include "V2RayURL.h"

#include "V2rayParserError.h"

#include <charconv>
#include <cstdint>

namespace {

OrderedJson logSection() { return {{"access", ""}, {"error", ""}, {"loglevel", "error"}, {"dnsLog", false}}; }

// Reachable from this machine alone, as it listens on the loopback address; that matters because
// it asks for no password.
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

// Three names have to agree: the inbound tagged "api", the outboundTag here and the tag of the
// "api" section in configurationAround(). Together they carry statistics queries on port 10085 to
// StatsService.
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

// Listing the keys up front fixes their order in the output, because ordered_json keeps insertion
// order. Blocks still null at the end are pruned, whereas the empty "security" is a string and
// stays.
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

// Returns a reference to one of its arguments, so the fallback must live as long as the result is
// used. That is why hostOrEmpty below is bound to the namespace constant emptyText. A value that
// is present but empty is returned as it is, not replaced.
const std::string& orDefault(const std::optional<std::string>& value, const std::string& fallback) {
    return value ? *value : fallback;
}

const std::string emptyText;
const std::string slash = "/";
const std::string none = "none";

} // namespace

OrderedJson V2RayURL::fullConfiguration() const { return configurationAround(outbound1()); }

OrderedJson V2RayURL::configurationAround(OrderedJson proxyOutbound) {
    OrderedJson configuration = OrderedJson::object();
    configuration["log"] = logSection();
    configuration["inbounds"] = OrderedJson::array({socksInbound(), apiInbound()});
    // The proxy must come first, since the core sends traffic without a matching rule to the first
    // outbound.
    configuration["outbounds"] = OrderedJson::array({std::move(proxyOutbound), directOutbound(), blockOutbound()});
    configuration["dns"] = dnsSection();
    configuration["routing"] = routingSection();
    configuration["stats"] = {{"enabled", true}};
    configuration["api"] = {{"tag", "api"}, {"services", {"StatsService"}}, {"accepts", {"0.0.0.0"}}};
    configuration["policy"] = policySection();
    return configuration;
}

namespace {
// Prunes in place; returns whether the value itself is now null and must go.
bool pruneNulls(OrderedJson& value) {
    // Children are pruned before their container is judged, so emptiness climbs: in
    // {"a":{"b":[null]}} the list empties, so "b" goes, then "a", and the root reports true. Empty
    // strings, zero and false stay.
    if (value.is_object()) {
        auto& object = value.get_ref<OrderedJson::object_t&>();
        // Erasing shifts the later entries, so the loop must go on from the iterator erase()
        // returns.
        for (auto it = object.begin(); it != object.end();)
            it = pruneNulls(it->second) ? object.erase(it) : std::next(it);
        return object.empty();
    }
    if (value.is_array()) {
        auto& array = value.get_ref<OrderedJson::array_t&>();
        std::erase_if(array, [](OrderedJson& item) { return pruneNulls(item); });
        return array.empty();
    }
    return value.is_null();
}
} // namespace

OrderedJson V2RayURL::removeNulls(const OrderedJson& value) {
    OrderedJson copy = value;
    return pruneNulls(copy) ? OrderedJson() : copy;
}

namespace {
// The fixed part of the configuration text, written once: everything before the proxy outbound and everything
// after it. Only the outbound is built and written per link.
struct SkeletonText {
    std::string before;
    std::string after;
};

const SkeletonText& skeletonText() {
    static const SkeletonText text = [] {
        OrderedJson skeleton = V2RayURL::configurationAround(std::string(1, '\0') + "proxy");
        pruneNulls(skeleton);
        const std::string full = skeleton.dump(2);
        const std::string marker = "\"\\u0000proxy\"";
        const auto at = full.find(marker);
        return SkeletonText{full.substr(0, at), full.substr(at + marker.size())};
    }();
    return text;
}

void writeString(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Start of the run of plain characters not yet copied; runs are appended whole. For a"b the
    // quote at index 1 flushes "a", writes the escape and moves the start to 2, and the last
    // append adds "b".
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Where char is signed, the bytes of UTF-8 sequences are negative; without the cast they
        // would count as control characters and be escaped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        }
    }
    out.append(text, plainFrom, std::string::npos);
    out += '"';
}

// Whether null pruning would remove the value: null, or a container with nothing left in it.
bool prunedAway(const OrderedJson& value) {
    // Has to reach the same verdict as pruneNulls(), or getFullConfiguration() and removeNulls()
    // would disagree. It stops at the first item that stays.
    if (value.is_object()) {
        for (const auto& [key, item] : value.get_ref<const OrderedJson::object_t&>())
            if (!prunedAway(item))
                return false;
        return true;
    }
    if (value.is_array()) {
        for (const auto& item : value.get_ref<const OrderedJson::array_t&>())
            if (!prunedAway(item))
                return false;
        return true;
    }
    return value.is_null();
}

// Writes exactly what removeNulls(value).dump(2) writes, starting at the given depth of indentation, without
// building the pruned copy. The configuration is written for every connect and the library's writer is slow.
void writeJson(std::string& out, const OrderedJson& value, std::size_t indent) {
    // The value itself must not be one that pruning removes, as an empty object would be written
    // as a pair of braces instead of being left out. Callers see to it: items are tested first,
    // and the outbound has a tag.
    switch (value.type()) {
    case OrderedJson::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.get_ref<const OrderedJson::object_t&>()) {
            if (prunedAway(item))
                continue;
            out += first ? "\n" : ",\n";
            first = false;
            out.append(indent + 2, ' ');
            writeString(out, key);
            out += ": ";
            writeJson(out, item, indent + 2);
        }
        out += '\n';
        out.append(indent, ' ');
        out += '}';
        return;
    }
    case OrderedJson::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value.get_ref<const OrderedJson::array_t&>()) {
            if (prunedAway(item))
                continue;
            out += first ? "\n" : ",\n";
            first = false;
            out.append(indent + 2, ' ');
            writeJson(out, item, indent + 2);
        }
        out += '\n';
        out.append(indent, ' ');
        out += ']';
        return;
    }
    case OrderedJson::value_t::string:
        writeString(out, value.get_ref<const std::string&>());
        return;
    case OrderedJson::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case OrderedJson::value_t::number_integer:
    case OrderedJson::value_t::number_unsigned: {
        // The longest 64-bit values take 20 characters, sign included. to_chars() adds no
        // terminator, so the text is appended up to result.ptr.
        char buffer[24];
        const auto result = value.is_number_unsigned()
                                ? std::to_chars(buffer, buffer + sizeof buffer, value.get<std::uint64_t>())
                                : std::to_chars(buffer, buffer + sizeof buffer, value.get<std::int64_t>());
        out.append(buffer, result.ptr);
        return;
    }
    default: // null, floating point and binary: rare, and formatted exactly as the library does
        out += value.dump();
        return;
    }
}
} // namespace

std::string V2RayURL::getFullConfiguration() const {
    const SkeletonText& skeleton = skeletonText();
    const OrderedJson outbound = outbound1();
    std::string text;
    text.reserve(skeleton.before.size() + 2048 + skeleton.after.size());
    text += skeleton.before;
    // Root keys are indented by 2 and list items by 4, so the outbound's own keys land at 6. The
    // skeleton text already ends with the spaces for the opening brace.
    writeJson(text, outbound, 4); // the outbound sits two levels deep
    text += skeleton.after;
    return text;
}

OrderedJson& V2RayURL::streamSetting() {
    if (!m_streamSetting)
        m_streamSetting = streamSettingStart();
    return *m_streamSetting;
}

// The member is mutable, so even this const call stores the start value on first use. A link class
// that populates nothing, such as SocksURL, gets plain "tcp" this way.
const OrderedJson& V2RayURL::streamSetting() const {
    if (!m_streamSetting)
        m_streamSetting = streamSettingStart();
    return *m_streamSetting;
}

// Only the block of the named transport is written. An unknown name sets "network" alone and
// returns an empty server name.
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
        // Both must be present and empty for the short form; an absent optional doesn't equal "",
        // so a link without host or path goes on to the full request.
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
        // The first host serves as the TLS name: "a.com,b.com" gives "a.com". The list was
        // therefore copied into the headers, not moved.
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
        // Both spellings end up as "h2", replacing the name stored above.
        settings["network"] = "h2";
        OrderedJson hosts = in.host ? splitList(*in.host) : OrderedJson("");
        settings["httpSettings"] = {{"host", hosts}, {"path", orDefault(in.path, slash)}};
        return in.host ? hosts.front().get<std::string>() : std::string();
    }
    if (transport == "xhttp") {
        std::string path = "/";
        if (in.path && !in.path->empty()) {
            // A path that can't be decoded rejects the link. Empty and absent both mean "/" here,
            // while for ws an empty path stays empty.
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

// Both security kinds share one set of fields, and the kind decides which block receives it. The
// other is set to null so that a repeated call can't leave two blocks. With a different or absent
// security neither block is touched.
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
    // Absent and empty stay apart, because the callers' value_or() defaults apply to absent
    // parameters only.
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

TransportInput V2RayURL::transportFromQuery(const LinkUri& uri) {
    // The initializers go by position and nearly all fields share a type, so a swapped pair would
    // still compile. Their order must follow the struct.
    return TransportInput{parameter(uri, "type").value_or("tcp"),
                          parameter(uri, "headerType"),
                          parameter(uri, "host"),
                          parameter(uri, "key"),
                          parameter(uri, "mode"),
                          parameter(uri, "path"),
                          parameter(uri, "quicSecurity"),
                          parameter(uri, "seed"),
                          parameter(uri, "serviceName")};
}

OrderedJson V2RayURL::vnextOutbound(const char* protocol, OrderedJson user) const {
    OrderedJson server = OrderedJson::object();
    server["address"] = address();
    server["port"] = port();
    server["users"] = OrderedJson::array({std::move(user)});
    return outboundWith(protocol, "vnext", std::move(server));
}

OrderedJson V2RayURL::serversOutbound(const char* protocol, OrderedJson server) const {
    return outboundWith(protocol, "servers", std::move(server));
}

OrderedJson V2RayURL::outboundWith(const char* protocol, const char* list, OrderedJson server) const {
    OrderedJson settings = OrderedJson::object();
    settings[list] = OrderedJson::array({std::move(server)});
    OrderedJson outbound = OrderedJson::object();
    outbound["tag"] = "proxy";
    outbound["protocol"] = protocol;
    outbound["settings"] = std::move(settings);
    // A copy of the settings as they are now, so they must be populated before the outbound is
    // built.
    outbound["streamSettings"] = streamSetting();
    outbound["mux"] = {{"enabled", false}, {"concurrency", 8}};
    return outbound;
}

OrderedJson V2RayURL::optionalValue(const std::optional<std::string>& value) {
    // Null is pruned from the written text, while an empty string is kept.
    return value ? OrderedJson(*value) : OrderedJson();
}
