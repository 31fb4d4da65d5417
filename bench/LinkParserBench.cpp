// Configurations per second for each link kind: parse the link and write the full configuration text.
#include "V2rayParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void configuration(benchmark::State& state, const std::string& link) {
    V2rayParser parser;
    for (auto _ : state) {
        parser.parse(link);
        std::string text = parser.json();
        benchmark::DoNotOptimize(text);
    }
    state.counters["configs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const std::string uuid = "0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11";

} // namespace

BENCHMARK_CAPTURE(
    configuration, vmess,
    std::string("vmess://eyJ2IjoiMiIsInBzIjoibmFtZSIsImFkZCI6InZtLmV4YW1wbGUiLCJwb3J0IjoiODQ0MyIsImlkIjoiMGI2ZjRh"
                "MmUtN2MxZC00ZjBlLTlhNTUtMmY3YzBlM2QxYTExIiwiYWlkIjoiMCIsIm5ldCI6IndzIiwiaG9zdCI6ImNkbi5leGFt"
                "cGxlIiwicGF0aCI6Ii92bSIsInRscyI6InRscyJ9"));
BENCHMARK_CAPTURE(configuration, vless,
                  "vless://" + uuid +
                      "@server.example:443?type=ws&path=%2Fws%3Fed%3D2048&security=tls&sni=s.example&fp=chrome#name");
BENCHMARK_CAPTURE(
    configuration, vless_reality,
    "vless://" + uuid +
        "@1.2.3.4:443?security=reality&pbk=PUBKEY&sid=ab12&sni=www.example.org&fp=chrome&flow=xtls-rprx-vision");
BENCHMARK_CAPTURE(configuration, trojan,
                  std::string("trojan://s3cret@server.example:443?type=ws&host=w.example&path=/t"));
BENCHMARK_CAPTURE(configuration, shadowsocks,
                  std::string("ss://YWVzLTI1Ni1nY206Y29ycmVjdCBob3JzZQ==@server.example:8388#x"));
BENCHMARK_CAPTURE(configuration, socks, std::string("socks://YWI6Y2Q6ZWZn@server.example:1080"));

BENCHMARK_MAIN();
