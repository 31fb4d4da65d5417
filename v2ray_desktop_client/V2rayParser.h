#pragma once

#include "V2RayURL.h"

#include <memory>
#include <string>
#include <string_view>

// Turns a share link into the core configuration. Keeps the last link that parsed.
class V2rayParser {
public:
    // Throws V2rayParserError for any link it cannot use; the link kept before stays.
    void parse(std::string_view link);
    // Throws std::logic_error before the first successful parse.
    std::string json() const;

    const V2RayURL* url() const { return m_url.get(); }

private:
    std::unique_ptr<V2RayURL> m_url;
};
