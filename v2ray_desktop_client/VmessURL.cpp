#include "VmessURL.h"

#include "OutsideJson.h"
#include "V2rayParserError.h"

#include <charconv>
#include <cstdint>

namespace {

// Deeper payloads are not share links; refusing them keeps hostile input from exhausting the stack.
constexpr int maxPayloadDepth = 16;

std::optional<std::string> stringValue(const OrderedJson& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return it->get<std::string>();
}

// An integer read from the value's text form: a JSON integer, or a string holding one.
std::optional<std::int64_t> integerFromText(const OrderedJson& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (!it->is_string())
        return std::nullopt;
    std::string_view text = it->get_ref<const std::string&>();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

VmessURL::VmessURL(std::string link)
    : V2RayURL(std::move(link)) {
    checkPrefix(this->link(), "vmess://");
    const auto bytes = linkcodec::decodeBase64(linkcodec::padBase64(std::string_view(this->link()).substr(8)));
    // A NUL byte would end the JSON text early and hide whatever follows it.
    if (!bytes || !linkcodec::isValidUtf8(*bytes) || bytes->find('\0') != std::string::npos)
        throw InvalidUrlError();
    try {
        m_rawConfig = outsidejson::parseOrThrow<OrderedJson>(*bytes, maxPayloadDepth);
    } catch (const nlohmann::json::exception&) {
        throw InvalidUrlError();
    }
    if (!m_rawConfig.is_object())
        throw InvalidUrlError();
    for (const char* key : {"net", "type", "host", "path", "tls", "alpn", "fp", "add"}) {
        const auto it = m_rawConfig.find(key);
        if (it != m_rawConfig.end() && !it->is_null() && !it->is_string())
            throw InvalidUrlError();
    }
    const auto network = stringValue(m_rawConfig, "net");
    if (!network)
        throw InvalidUrlError();
    if (const auto port = integerFromText(m_rawConfig, "port"); port && (*port < 0 || *port > 65535))
        throw InvalidUrlError();

    const auto type = stringValue(m_rawConfig, "type");
    const auto host = stringValue(m_rawConfig, "host");
    const auto path = stringValue(m_rawConfig, "path");
    const std::string serverName =
        populateTransportSettings(TransportInput{*network, type, host, path, type, path, host, path, path});

    auto fingerprint = stringValue(m_rawConfig, "fp");
    if (fingerprint && fingerprint->empty())
        fingerprint.reset();
    populateTlsSettings(TlsInput{stringValue(m_rawConfig, "alpn"), fingerprint, std::nullopt, std::nullopt, serverName,
                                 std::nullopt, stringValue(m_rawConfig, "tls")});
}

std::string VmessURL::address() const { return stringValue(m_rawConfig, "add").value_or(""); }

int VmessURL::port() const { return static_cast<int>(integerFromText(m_rawConfig, "port").value_or(443)); }

OrderedJson VmessURL::outbound1() const {
    const auto id = m_rawConfig.find("id");
    const auto security = m_rawConfig.find("scy");
    OrderedJson user = OrderedJson::object();
    user["id"] = id != m_rawConfig.end() && !id->is_null() ? *id : OrderedJson("");
    user["alterId"] = integerFromText(m_rawConfig, "aid").value_or(0);
    user["security"] =
        security != m_rawConfig.end() && !security->is_null() && *security != "" ? *security : OrderedJson("auto");
    user["level"] = 8;
    user["encryption"] = "";
    user["flow"] = "";
    return vnextOutbound("vmess", std::move(user));
}
