// Development stand-in for the sing-box core. There is no TUN device on development machines, so it checks
// its configuration the way sing-box would, says so, and stays up until it is ended.
//   sing-box run -c FILE
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

volatile sig_atomic_t g_stop = 0;
void stop(int) { g_stop = 1; }

// Outbounds of the types "dns" and "block" are deprecated and refused unless explicitly allowed.
bool usesSpecialOutbounds(const nlohmann::json& configuration) {
    if (!configuration.contains("outbounds") || !configuration["outbounds"].is_array())
        return false;
    for (const auto& outbound : configuration["outbounds"])
        if (outbound.is_object() && (outbound.value("type", "") == "dns" || outbound.value("type", "") == "block"))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "run" || std::string(argv[2]) != "-c") {
        std::fprintf(stderr, "FATAL usage: sing-box run -c FILE\n");
        return 2;
    }
    std::ifstream input(argv[3]);
    if (!input) {
        std::fprintf(stderr, "FATAL[0000] read config at %s: no such file\n", argv[3]);
        return 1;
    }
    const auto configuration = nlohmann::json::parse(input, nullptr, false);
    if (!configuration.is_object()) {
        std::fprintf(stderr, "FATAL[0000] decode config at %s: not a JSON object\n", argv[3]);
        return 1;
    }
    const char* allowed = std::getenv("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS");
    if (usesSpecialOutbounds(configuration) && !(allowed && std::string(allowed) == "true")) {
        std::fprintf(stderr, "FATAL[0000] legacy special outbounds are deprecated; set "
                             "ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS=true to keep using them\n");
        return 1;
    }
    std::printf("INFO[0000] sing-box (development stand-in) started: configuration accepted, no TUN device on "
                "this machine, traffic goes through the SOCKS inbound\n");
    std::fflush(stdout);
    signal(SIGTERM, stop);
    signal(SIGINT, stop);
    while (!g_stop)
        pause();
    return 0;
}
