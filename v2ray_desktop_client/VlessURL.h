#pragma once

#include "V2RayURL.h"

// "vless://" id "@" host ":" port, then an optional query and fragment.
class VlessURL final : public V2RayURL {
public:
    explicit VlessURL(std::string link);

    OrderedJson outbound1() const override;
    std::string address() const override { return addressOf(m_uri); }
    int port() const override { return portOf(m_uri); }

    const LinkUri& uri() const { return m_uri; }

private:
    LinkUri m_uri;
};
