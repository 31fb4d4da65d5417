/*
 * Carries one SOCKS link's URI and credentials from the constructor to outbound1(). The
 * credentials are optional so that a link without any, where both stay absent, differs from one
 * whose name or password is empty.
 */
#pragma once

#include "V2RayURL.h"

// "socks://" base64("user:pass") without padding "@" host ":" port.
class SocksURL final : public V2RayURL {
public:
    explicit SocksURL(std::string link);

    OrderedJson outbound1() const override;
    std::string address() const override { return addressOf(m_uri); }
    int port() const override { return portOf(m_uri); }

    const LinkUri& uri() const { return m_uri; }
    const std::optional<std::string>& username() const { return m_username; }
    const std::optional<std::string>& password() const { return m_password; }

private:
    LinkUri m_uri;
    std::optional<std::string> m_username;
    std::optional<std::string> m_password;
};
