// libFuzzer target: any bytes as the answer of a call to the core's statistics service, as "name: value"
// header and trailer lines, an empty line, then the body. Decoding never throws; a message it accepts is
// framed exactly as it came, and reads the same once written out again.
#include "CoreStats.pb.h"
#include "CoreStatsPoller.h"
#include "FuzzCheck.h"
#include "GrpcUnary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("\n\n");
    QList<QPair<QByteArray, QByteArray>> fields;
    for (const QByteArray& line : input.left(split < 0 ? 0 : split).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            fields.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const QByteArray body = split < 0 ? input : input.mid(split + 2);

    const grpcunary::Answer answer = grpcunary::decode(fields, body);
    fuzzCheck(answer.message.has_value() == answer.error.isEmpty());
    if (!answer.message)
        return 0;
    fuzzCheck(grpcunary::frame(*answer.message) == body);

    const std::int64_t uptime = CoreStatsPoller::uptimeOf(*answer.message);
    const CoreStatsPoller::Totals totals = CoreStatsPoller::totalsOf(*answer.message);
    vexil::corestats::SysStatsResponse system;
    if (system.ParseFromString(*answer.message))
        fuzzCheck(CoreStatsPoller::uptimeOf(system.SerializeAsString()) == uptime);
    else
        fuzzCheck(uptime == 0);
    vexil::corestats::QueryStatsResponse traffic;
    if (traffic.ParseFromString(*answer.message)) {
        const CoreStatsPoller::Totals again = CoreStatsPoller::totalsOf(traffic.SerializeAsString());
        fuzzCheck(again.uplink == totals.uplink && again.downlink == totals.downlink);
    } else {
        fuzzCheck(totals.uplink == 0 && totals.downlink == 0);
    }
    return 0;
}
