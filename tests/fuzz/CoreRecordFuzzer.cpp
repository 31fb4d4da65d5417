// libFuzzer target: any bytes as the record of running cores that a crashed run left. Only entries with a
// process id, or pending ones with the time their start began, and an executable are read, with values in
// bounds whose arithmetic cannot overflow; what is read writes back to the same entries, and reads back whole.
#include "CoreProcessRecord.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool damaged = false;
    const auto entries = CoreProcessRecord::parse(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &damaged);
    for (const auto& entry : entries) {
        fuzzCheck(!entry.executable.isEmpty() &&
                  (entry.isPending() ? entry.pid == 0 && entry.since > 0 : entry.pid > 0 && entry.since == 0));
        fuzzCheck(entry.pid <= 2147483647 &&
                  entry.since <= (entry.boot.isEmpty() ? 253402300799999 : 1000000000000000));
    }
    bool rewrittenDamaged = true;
    fuzzCheck(CoreProcessRecord::parse(CoreProcessRecord::serialize(entries), &rewrittenDamaged) == entries);
    fuzzCheck(!rewrittenDamaged);
    return 0;
}
