// libFuzzer target: any byte string as a share link. A rejection is fine; a crash, a hang, a sanitizer
// report or unbounded memory is not.
#include "V2rayParser.h"
#include "V2rayParserError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    V2rayParser parser;
    try {
        parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const V2rayParserError&) {
        return 0;
    }
    const std::string text = parser.json();
    if (text != V2RayURL::removeNulls(parser.url()->fullConfiguration()).dump(2))
        __builtin_trap(); // the fast writer must write what the JSON library writes
    // Pruning must leave no null and no empty object or list anywhere in what the core reads.
    std::vector<OrderedJson> pending{OrderedJson::parse(text)};
    while (!pending.empty()) {
        const OrderedJson value = std::move(pending.back());
        pending.pop_back();
        if (value.is_null() || (value.is_structured() && value.empty()))
            __builtin_trap();
        if (value.is_structured())
            for (const auto& item : value)
                pending.push_back(item);
    }
    return 0;
}
