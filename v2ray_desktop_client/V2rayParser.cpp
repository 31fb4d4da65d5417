#include "V2rayParser.h"

#include "ShadowSocksURL.h"
#include "SocksURL.h"
#include "TrojanURL.h"
#include "V2rayParserError.h"
#include "VlessURL.h"
#include "VmessURL.h"

namespace {
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::unique_ptr<V2RayURL> construct(std::string_view link) {
    std::string text(link);
    if (startsWith(link, "vmess://"))
        return std::make_unique<VmessURL>(std::move(text));
    if (startsWith(link, "vless://"))
        return std::make_unique<VlessURL>(std::move(text));
    if (startsWith(link, "trojan://"))
        return std::make_unique<TrojanURL>(std::move(text));
    if (startsWith(link, "ss://"))
        return std::make_unique<ShadowSocksURL>(std::move(text));
    if (startsWith(link, "socks://"))
        return std::make_unique<SocksURL>(std::move(text));
    throw V2rayParserError();
}
} // namespace

void V2rayParser::parse(std::string_view link) {
    try {
        m_url = construct(link);
    } catch (const V2rayParserError&) {
        throw;
    } catch (...) {
        throw V2rayParserError();
    }
}

std::string V2rayParser::json() const {
    if (!m_url)
        throw std::logic_error("No URL has been parsed. Call parse() first.");
    return m_url->getFullConfiguration();
}
