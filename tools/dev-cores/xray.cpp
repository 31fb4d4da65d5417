// Development stand-in for the Xray core: the same command line, served by Debian's v2ray core.
//   xray run -c FILE    runs v2ray on the configuration
// v2ray's statistics service answers on the API inbound as Xray's does, under the package
// v2ray.core.app.stats.command: the client reads VEXIL_CORE_STATS_PACKAGE for it in the develop flavour.
#include "Spawn.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const char* self = "xray (development stand-in)";

int usage() {
    std::fprintf(stderr, "%s: usage: xray run -c FILE\n", self);
    return 2;
}

// v2ray of this vintage ignores stream security it does not know and would send the traffic in the clear.
bool refuseUnknownSecurity(const nlohmann::json& configuration) {
    if (!configuration.contains("outbounds") || !configuration["outbounds"].is_array())
        return false;
    for (const auto& outbound : configuration["outbounds"]) {
        if (!outbound.is_object() || !outbound.contains("streamSettings"))
            continue;
        const auto& stream = outbound["streamSettings"];
        if (!stream.is_object() || !stream.contains("security"))
            continue;
        const auto& security = stream["security"];
        if (security.is_string() && (security == "" || security == "none" || security == "tls"))
            continue;
        std::fprintf(stderr,
                     "%s: stream security %s is not supported by the development core; refusing to run this "
                     "configuration rather than sending its traffic unencrypted\n",
                     self, security.dump().c_str());
        return true;
    }
    return false;
}

int run(const std::string& file) {
    std::ifstream input(file);
    if (!input) {
        std::fprintf(stderr, "%s: cannot read %s\n", self, file.c_str());
        return 1;
    }
    const auto configuration = nlohmann::json::parse(input, nullptr, false);
    if (!configuration.is_object()) {
        std::fprintf(stderr, "%s: %s is not a JSON object\n", self, file.c_str());
        return 1;
    }
    if (refuseUnknownSecurity(configuration))
        return 1;
    std::fflush(stdout);
    return runChild({"v2ray", "-config", file});
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "run" && args[1] == "-c")
        return run(args[2]);
    return usage();
}
