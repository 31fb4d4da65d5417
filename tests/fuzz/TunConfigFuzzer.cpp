// libFuzzer target: "tun.json" and the core configuration, given as one input split at its first zero
// byte. Updating never throws; a rewritten file is a JSON object whose DNS rules hold exactly the one
// domain rule of the configuration's proxy server (or none), and updating it again changes nothing. With the
// kill switch's routing given, every TUN inbound carries it.
#include "TunConfigUpdater.h"

#include "FuzzCheck.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const std::string tun = input.substr(0, split);
    const QString configuration = split == std::string::npos ? QString() : QString::fromUtf8(input.substr(split + 1));

    // The kill switch's strict routing, on or off, follows from the input too.
    const bool strict = size % 2 == 1;
    const TunConfigUpdate routed = updatedTunConfig(tun, configuration, strict);
    if (routed.text) {
        const auto json = nlohmann::ordered_json::parse(*routed.text, nullptr, false);
        fuzzCheck(json.is_object());
        if (json.contains("inbounds") && json["inbounds"].is_array())
            for (const auto& inbound : json["inbounds"])
                if (inbound.is_object() && inbound.value("type", nlohmann::ordered_json()) == "tun")
                    fuzzCheck(inbound.value("strict_route", nlohmann::ordered_json()) == strict);
        fuzzCheck(updatedTunConfig(*routed.text, configuration, strict).routeLine.isEmpty());
    }

    const TunConfigUpdate update = updatedTunConfig(tun, configuration);
    if (!update.text)
        return 0;
    const auto written = nlohmann::ordered_json::parse(*update.text, nullptr, false);
    fuzzCheck(written.is_object() && written.contains("dns") && written["dns"].contains("rules"));
    const auto& rules = written["dns"]["rules"];
    fuzzCheck(rules.is_array());
    int domainRules = 0;
    for (const auto& rule : rules)
        if (rule.is_object() && rule.value("server", nlohmann::ordered_json()) == "local_local" &&
            rule.contains("domain"))
            ++domainRules;
    const QString domain = proxyServerDomain(configuration);
    fuzzCheck(domainRules == (domain.isEmpty() ? 0 : 1));
    if (!domain.isEmpty())
        fuzzCheck(rules.front() ==
                  nlohmann::ordered_json({{"server", "local_local"}, {"domain", {domain.toStdString()}}}));
    const TunConfigUpdate again = updatedTunConfig(*update.text, configuration);
    fuzzCheck(again.text == update.text && again.line == update.line);
    return 0;
}
