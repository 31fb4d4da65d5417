/*
 * Reads method and password from the base64 user info, takes transport and TLS settings from the
 * query, and puts address, port and credentials into the outbound's server entry.
 */
#include "ShadowSocksURL.h"

ShadowSocksURL::ShadowSocksURL(std::string link)
    : V2RayURL(std::move(link)) {
    checkPrefix(this->link(), "ss://");
    m_uri = linkcodec::parseUri(this->link());
    if (!m_uri.userInfo.empty()) {
        // Undecodable credentials keep the defaults; the link itself stays usable.
        const auto decoded = linkcodec::decodeBase64(linkcodec::padBase64(m_uri.userInfo));
        if (decoded && linkcodec::isValidUtf8(*decoded)) {
            // The first colon separates, so the password may contain more: "m:a:b" gives "m" and
            // "a:b". Without a colon the whole text is the method.
            const auto colon = decoded->find(':');
            m_method = decoded->substr(0, colon);
            if (colon != std::string::npos)
                m_password = decoded->substr(colon + 1);
        }
    }
    if (m_uri.queryParameters.empty())
        return;
    // Has to run before the TLS settings, which fall back to the server name it returns when the
    // link has no sni.
    const std::string serverName = populateTransportSettings(transportFromQuery(m_uri));
    populateTlsSettings(TlsInput{parameter(m_uri, "alpn"), std::nullopt, std::nullopt, std::nullopt,
                                 parameter(m_uri, "sni").value_or(serverName), std::nullopt,
                                 parameter(m_uri, "security").value_or("")});
}

OrderedJson ShadowSocksURL::outbound1() const {
    OrderedJson server = OrderedJson::object();
    server["address"] = address();
    server["method"] = m_method;
    server["ota"] = false;
    server["password"] = m_password;
    server["port"] = port();
    server["level"] = 8;
    return serversOutbound("shadowsocks", std::move(server));
}
