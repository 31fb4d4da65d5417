#pragma once

#include "V2RayURL.h"

// "vmess://" followed by the base64 of a JSON object.
class VmessURL final : public V2RayURL {
public:
    explicit VmessURL(std::string link);

    OrderedJson outbound1() const override;
    std::string address() const override;
    int port() const override;

    const OrderedJson& rawConfig() const { return m_rawConfig; }

private:
    OrderedJson m_rawConfig;
};
