/*
 * Keeps the parts of one Shadowsocks link and serves them to the base class, whose configuration
 * building calls outbound1(). Address and port aren't stored apart but read from the parsed URI on
 * demand.
 */
#pragma once

#include "V2RayURL.h"

// "ss://" base64("method:password") "@" host ":" port, then an optional query and fragment.
class ShadowSocksURL final : public V2RayURL {
public:
    explicit ShadowSocksURL(std::string link);

    OrderedJson outbound1() const override;
    std::string address() const override { return addressOf(m_uri); }
    int port() const override { return portOf(m_uri); }

    const LinkUri& uri() const { return m_uri; }
    const std::string& method() const { return m_method; }
    const std::string& password() const { return m_password; }

private:
    LinkUri m_uri;
    std::string m_method = "none";
    std::string m_password;
};
