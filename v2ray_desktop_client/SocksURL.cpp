/*
 * Turns a SOCKS link into the proxy outbound of the core configuration. The constructor does all
 * the parsing and throws on malformed credentials, so outbound1() works from fields already split
 * and from the stream settings kept by the base class.
 */
#include "SocksURL.h"

#include "V2rayParserError.h"

SocksURL::SocksURL(std::string link)
    : V2RayURL(std::move(link)) {
    checkPrefix(this->link(), "socks://");
    m_uri = linkcodec::parseUri(this->link());
    // Without user info both credentials stay absent, become JSON null in outbound1() and are
    // pruned from the written text.
    if (m_uri.userInfo.empty())
        return;
    const auto decoded = linkcodec::decodeBase64(m_uri.userInfo);
    if (!decoded || !linkcodec::isValidUtf8(*decoded))
        throw InvalidUrlError();
    // The first colon splits, so a password may hold more of them: "a:b:c" gives user "a" and
    // password "b:c".
    const auto colon = decoded->find(':');
    if (colon == std::string::npos)
        throw InvalidUrlError();
    m_username = decoded->substr(0, colon);
    m_password = decoded->substr(colon + 1);
}

OrderedJson SocksURL::outbound1() const {
    OrderedJson user = OrderedJson::object();
    user["level"] = 8;
    user["user"] = optionalValue(m_username);
    user["pass"] = optionalValue(m_password);

    OrderedJson server = OrderedJson::object();
    server["address"] = address();
    server["level"] = 8;
    server["method"] = "chacha20-poly1305";
    server["ota"] = false;
    server["password"] = "";
    server["port"] = port();
    server["users"] = OrderedJson::array({std::move(user)});

    OrderedJson outbound = OrderedJson::object();
    outbound["protocol"] = "socks";
    outbound["settings"] = {{"servers", OrderedJson::array({std::move(server)})}};
    outbound["streamSettings"] = streamSetting();
    outbound["tag"] = "proxy";
    outbound["mux"] = {{"concurrency", 8}, {"enabled", false}};
    return outbound;
}
