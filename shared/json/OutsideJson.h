#pragma once

// Reading JSON that comes from outside: backend answers, stored files, core output, share links.
// nlohmann's parser keeps its own stack, but copying, writing out and comparing a value recurse once per level, as
// do our own walks of it, so a text nested a few hundred thousand levels deep would overflow the stack long after
// it was read. No text we exchange comes near the limit; one that goes past it is refused like malformed JSON.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace outsidejson {

inline constexpr int maxDepth = 64;

// How deep the arrays and objects of a JSON text nest, found without parsing it (brackets in strings don't count).
// Like the parser, it stops at a NUL byte.
inline int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// The value of the text, or a discarded value when the text is not JSON or nests deeper than maxDepth.
template <class Json = nlohmann::json> Json parse(std::string_view text, int limit = maxDepth) {
    if (nestingDepth(text) > limit)
        return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

// The value of the text; throws Json::parse_error when the text is not JSON or nests deeper than maxDepth.
// The parser's own message quotes the text it stopped at, which may be part of a token, so it is not passed on.
template <class Json = nlohmann::json> Json parseOrThrow(std::string_view text, int limit = maxDepth) {
    if (nestingDepth(text) > limit)
        throw Json::parse_error::create(101, 0, "nested deeper than " + std::to_string(limit) + " levels", nullptr);
    try {
        return Json::parse(text);
    } catch (const typename Json::parse_error& error) {
        throw Json::parse_error::create(error.id, error.byte, "not valid JSON", nullptr);
    }
}

} // namespace outsidejson
