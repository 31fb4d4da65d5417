// libFuzzer target: any bytes as the server text kept in the preferences. It reads as a server or as none,
// and a server read writes back to a text that reads as the same server.
#include "ServerModel.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto server = ServerModel::fromStoredText(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!server)
        return 0;
    const auto again = ServerModel::fromStoredText(server->toStoredText());
    fuzzCheck(again.has_value() && *again == *server);
    return 0;
}
