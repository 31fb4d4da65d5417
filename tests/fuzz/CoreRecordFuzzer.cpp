// libFuzzer target: any bytes as the record of running cores that a crashed run left. Only entries with a
// process id and an executable are read, and what is read writes back to the same entries.
#include "CoreProcessRecord.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entries =
        CoreProcessRecord::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const auto& entry : entries)
        fuzzCheck(entry.pid > 0 && !entry.executable.isEmpty());
    fuzzCheck(CoreProcessRecord::parse(CoreProcessRecord::serialize(entries)) == entries);
    return 0;
}
