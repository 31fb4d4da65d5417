#include "VlessURL.h"

VlessURL::VlessURL(std::string link)
    : V2RayURL(std::move(link)) {
    checkPrefix(this->link(), "vless://");
    m_uri = linkcodec::parseUri(this->link());
    const std::string serverName = populateTransportSettings(transportFromQuery(m_uri));
    populateTlsSettings(TlsInput{parameter(m_uri, "alpn"), parameter(m_uri, "fp"), parameter(m_uri, "pbk").value_or(""),
                                 parameter(m_uri, "sid").value_or(""), parameter(m_uri, "sni").value_or(serverName),
                                 parameter(m_uri, "spx").value_or(""), parameter(m_uri, "security").value_or("")});
}

OrderedJson VlessURL::outbound1() const {
    OrderedJson user = OrderedJson::object();
    user["id"] = m_uri.userInfo;
    user["security"] = "auto";
    user["level"] = 8;
    user["encryption"] = parameter(m_uri, "encryption").value_or("none");
    user["flow"] = parameter(m_uri, "flow").value_or("");
    return vnextOutbound("vless", std::move(user));
}
