/*
 * Turns a Trojan link into stream settings at construction and into a "servers" outbound on
 * request. A bad prefix throws from the constructor, so no half-built object remains.
 */
#include "TrojanURL.h"

TrojanURL::TrojanURL(std::string link)
    : V2RayURL(std::move(link)) {
    checkPrefix(this->link(), "trojan://");
    m_uri = linkcodec::parseUri(this->link());
    // Without a query the transport keeps its start value, "tcp", and TLS is still turned on.
    if (m_uri.queryParameters.empty()) {
        populateTlsSettings(TlsInput{std::nullopt, "randomized", std::nullopt, std::nullopt, "", std::nullopt, "tls"});
        return;
    }
    // Transport goes first because the host it returns is the TLS server name when the link has no
    // sni.
    const std::string serverName = populateTransportSettings(transportFromQuery(m_uri));
    populateTlsSettings(TlsInput{parameter(m_uri, "alpn"), "randomized", std::nullopt, std::nullopt,
                                 parameter(m_uri, "sni").value_or(serverName), std::nullopt,
                                 parameter(m_uri, "security").value_or("tls")});
    m_flow = parameter(m_uri, "flow").value_or("");
}

OrderedJson TrojanURL::outbound1() const {
    OrderedJson server = OrderedJson::object();
    server["address"] = address();
    server["method"] = "chacha20-poly1305";
    server["ota"] = false;
    server["password"] = m_uri.userInfo;
    server["port"] = port();
    server["level"] = 8;
    server["flow"] = m_flow;
    return serversOutbound("trojan", std::move(server));
}
