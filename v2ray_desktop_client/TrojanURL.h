#pragma once

#include "V2RayURL.h"

// "trojan://" password "@" host ":" port, then an optional query and fragment.
class TrojanURL final : public V2RayURL {
public:
    explicit TrojanURL(std::string link);

    OrderedJson outbound1() const override;
    std::string address() const override { return addressOf(m_uri); }
    int port() const override { return portOf(m_uri); }

    const LinkUri& uri() const { return m_uri; }
    const std::string& flow() const { return m_flow; }

private:
    LinkUri m_uri;
    std::string m_flow;
};
