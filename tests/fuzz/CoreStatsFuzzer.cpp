// libFuzzer target: any bytes as the output of the core's statistics queries. Reading never throws, and
// reads the same from the output as from the same JSON written out again.
#include "CoreStatsPoller.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray output(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::int64_t uptime = CoreStatsPoller::uptimeOf(output);
    const CoreStatsPoller::Totals totals = CoreStatsPoller::totalsOf(output);

    const auto json = outsidejson::parse(output.trimmed().toStdString());
    if (!json.is_object()) {
        fuzzCheck(uptime == 0 && totals.uplink == 0 && totals.downlink == 0);
        return 0;
    }
    const QByteArray rewritten = QByteArray::fromStdString(json.dump());
    fuzzCheck(CoreStatsPoller::uptimeOf(rewritten) == uptime);
    const CoreStatsPoller::Totals again = CoreStatsPoller::totalsOf(rewritten);
    fuzzCheck(again.uplink == totals.uplink && again.downlink == totals.downlink);
    return 0;
}
