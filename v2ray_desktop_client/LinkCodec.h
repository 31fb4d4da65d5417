#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of a share link (RFC 3986 generic syntax), kept in their link form.
struct LinkUri {
    std::string scheme;
    std::string userInfo;
    std::string host; // lower-cased, IPv6 brackets removed
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
    // Query values percent-decoded with "+" as a space; a repeated name keeps its last value.
    std::map<std::string, std::string, std::less<>> queryParameters;

    const std::string* parameter(std::string_view name) const {
        const auto it = queryParameters.find(name);
        return it == queryParameters.end() ? nullptr : &it->second;
    }
};

namespace linkcodec {

// Throws InvalidUrlError for anything that is not a well-formed absolute URI with an authority.
LinkUri parseUri(std::string_view text);

// Percent-decoding to bytes that must form valid UTF-8; nullopt for a bad escape or bad UTF-8.
std::optional<std::string> percentDecode(std::string_view text, bool plusAsSpace);

// Standard or URL-safe alphabet, padding required; nullopt when malformed.
std::optional<std::string> decodeBase64(std::string_view text);

bool isValidUtf8(std::string_view bytes);

// Pads with "=" to a multiple of four characters.
std::string padBase64(std::string_view text);

// Splits at every separator; an empty text gives one empty element.
std::vector<std::string> split(std::string_view text, char separator);

} // namespace linkcodec
