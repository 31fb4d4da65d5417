// Development stand-in for the Xray core: the same command lines, served by Debian's v2ray core.
//   xray run -c FILE                          runs v2ray on the configuration
//   xray api statssys   --server=HOST:PORT    {"Uptime": seconds, ...} from v2ray's statistics service
//   xray api statsquery --server=HOST:PORT    {"stat": [{"name": ..., "value": ...}]} likewise
#include "Spawn.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const char* self = "xray (development stand-in)";

int usage() {
    std::fprintf(stderr, "%s: usage: xray run -c FILE | xray api statssys|statsquery --server=HOST:PORT\n", self);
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

// The text format of v2ctl: "key: value" lines, and "stat: <" blocks holding name and value.
int statsSys(const std::string& server) {
    const auto result = runCaptured({"v2ctl", "api", server, "StatsService.GetSysStats", ""});
    if (result.exitCode != 0) {
        std::fputs(result.output.c_str(), stderr);
        return 1;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        try {
            object[key] = std::stoll(line.substr(colon + 1));
        } catch (const std::exception&) {
        }
    }
    if (!object.contains("Uptime"))
        object["Uptime"] = 0; // v2ctl leaves out zero values
    std::cout << object.dump(4) << std::endl;
    return 0;
}

int statsQuery(const std::string& server) {
    const auto result = runCaptured({"v2ctl", "api", server, "StatsService.QueryStats", "pattern: \"\" reset: false"});
    if (result.exitCode != 0) {
        std::fputs(result.output.c_str(), stderr);
        return 1;
    }
    nlohmann::ordered_json stats = nlohmann::ordered_json::array();
    nlohmann::ordered_json current;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        line = line.substr(start);
        if (line.rfind("stat:", 0) == 0) {
            current = nlohmann::ordered_json::object();
        } else if (line.rfind("name:", 0) == 0) {
            const auto first = line.find('"'), last = line.rfind('"');
            if (first != std::string::npos && last > first)
                current["name"] = line.substr(first + 1, last - first - 1);
        } else if (line.rfind("value:", 0) == 0) {
            current["value"] = std::stoll(line.substr(6));
        } else if (line == ">" && current.is_object()) {
            stats.push_back(current); // like Xray, a zero value is simply absent
            current = nullptr;
        }
    }
    nlohmann::ordered_json object = {{"stat", stats}};
    std::cout << object.dump(4) << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "run" && args[1] == "-c")
        return run(args[2]);
    if (args.size() == 3 && args[0] == "api" && args[2].rfind("--server=", 0) == 0) {
        const std::string server = "--server=" + args[2].substr(9);
        if (args[1] == "statssys")
            return statsSys(server);
        if (args[1] == "statsquery")
            return statsQuery(server);
    }
    return usage();
}
