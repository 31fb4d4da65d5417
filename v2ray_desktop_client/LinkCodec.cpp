/*
 * Takes share links apart and decodes their pieces. parseUri cuts the text at its delimiters,
 * checks the characters of each part, and decodes only the query parameters; the other parts keep
 * their escapes. Malformed links raise InvalidUrlError, while the stand-alone decoders return
 * nullopt and leave the decision to the caller. isValidUtf8 stands at both ends: on the raw link
 * before it is cut, and on the bytes that percentDecode produces. decodeBase64 makes no such
 * check, since its result may be any bytes.
 */
#include "LinkCodec.h"

#include "V2rayParserError.h"

#include <array>
#include <cstdint>

namespace linkcodec {

namespace {

bool isAlpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Only for characters that pass isHex. Setting bit 0x20 lowers a letter: 'B' (0x42) becomes 'b'
// (0x62), which gives 11.
int hexValue(unsigned char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
bool isUnreserved(unsigned char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(unsigned char c) {
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}

// Every "%" is followed by two hex digits, and every other character passes the filter.
template <class Allowed> bool checkComponent(std::string_view text, Allowed allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both digits must exist: in "%4" the index 0 + 2 equals the size 2 and fails, in
            // "%41" it is below 3 and passes.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return false;
            i += 2;
        } else if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

// Path, query and fragment: anything printable; raw non-ASCII text is left to the UTF-8 check of the link.
bool isTextChar(unsigned char c) { return c > 0x20 && c != 0x7F; }

std::string toLower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::optional<int> parsePort(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            throw InvalidUrlError();
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value at or below 655359, so a long row of digits cannot
        // overflow int. Leading zeros are accepted: "0080" is 80.
        if (value > 65535)
            throw InvalidUrlError();
    }
    return value;
}

void parseAuthority(std::string_view authority, LinkUri& uri) {
    // Cut at the first '@'; a second one would end up in the host or port, where the checks refuse
    // it.
    const auto at = authority.find('@');
    if (at != std::string_view::npos) {
        uri.userInfo = std::string(authority.substr(0, at));
        authority.remove_prefix(at + 1);
        if (!checkComponent(uri.userInfo, [](unsigned char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; }))
            throw InvalidUrlError();
    }
    std::string_view host;
    std::string_view port;
    // The brackets are what tells the colons of an IPv6 address from the one before the port:
    // "[::1]:443" gives host "::1" and port 443.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            throw InvalidUrlError();
        host = authority.substr(1, close - 1);
        const auto rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':')
            throw InvalidUrlError();
        port = rest.empty() ? rest : rest.substr(1);
        if (host.find(':') == std::string_view::npos)
            throw InvalidUrlError();
        for (const char c : host)
            if (!isHex(c) && c != ':' && c != '.')
                throw InvalidUrlError();
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        // An empty port counts as absent, so "host:" and "host" mean the same, and "a:b:1" fails
        // because "b:1" is not a number.
        port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
        if (!checkComponent(host, [](unsigned char c) { return isUnreserved(c) || isSubDelim(c); }))
            throw InvalidUrlError();
    }
    // A link without a server cannot give a working configuration.
    if (host.empty())
        throw InvalidUrlError();
    uri.host = toLower(host);
    uri.port = parsePort(port);
}

void parseQuery(std::string_view query, LinkUri& uri) {
    while (true) {
        const auto amp = query.find('&');
        const auto element = query.substr(0, amp);
        const auto equals = element.find('=');
        // Empty elements and those without a name are skipped: "a=1&&=x&b" gives a = "1" and b =
        // "". Only the first '=' separates, so a value may contain more.
        if (equals != 0 && !element.empty()) {
            const auto key = percentDecode(element.substr(0, equals), true);
            const auto value = equals == std::string_view::npos ? std::optional<std::string>(std::string())
                                                                : percentDecode(element.substr(equals + 1), true);
            if (!key || !value)
                throw InvalidUrlError();
            uri.queryParameters[*key] = *value;
        }
        // Leaving here is necessary: npos + 1 wraps to 0, so the line below would remove nothing
        // and the loop would never end.
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
}

} // namespace

LinkUri parseUri(std::string_view text) {
    // Has to come first, because isTextChar lets every byte above 0x7F through.
    if (!isValidUtf8(text))
        throw InvalidUrlError();
    LinkUri uri;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0]))
        throw InvalidUrlError();
    for (const char c : text.substr(0, colon))
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            throw InvalidUrlError();
    uri.scheme = std::string(text.substr(0, colon));
    text.remove_prefix(colon + 1);
    if (text.substr(0, 2) != "//")
        throw InvalidUrlError();
    text.remove_prefix(2);

    const auto hash = text.find('#');
    if (hash != std::string_view::npos) {
        uri.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    const auto question = text.find('?');
    if (question != std::string_view::npos) {
        uri.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    const auto slash = text.find('/');
    parseAuthority(text.substr(0, slash), uri);
    if (slash != std::string_view::npos)
        uri.path = std::string(text.substr(slash));

    if (!checkComponent(uri.path, isTextChar) || (uri.query && !checkComponent(*uri.query, isTextChar)) ||
        (uri.fragment && !checkComponent(*uri.fragment, isTextChar)))
        throw InvalidUrlError();
    if (uri.query)
        parseQuery(*uri.query, uri);
    return uri;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusAsSpace) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return std::nullopt;
            result.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            // Only a literal '+' turns into a space; an escaped "%2B" stays a plus.
            result.push_back(plusAsSpace && c == '+' ? ' ' : static_cast<char>(c));
        }
    }
    // Checked on the result, since one character may span several escapes: "%C3%A9" is valid,
    // "%FF" alone is not.
    if (!isValidUtf8(result))
        return std::nullopt;
    return result;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        t['-'] = 62;
        t['_'] = 63;
        return t;
    }();
    if (text.size() % 4 != 0)
        return std::nullopt;
    // At most two '=' count as padding; any other stays in the part decoded below, where the table
    // holds -1 for it.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    std::string result;
    result.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const int value = table[static_cast<unsigned char>(text[i])];
        if (value < 0)
            return std::nullopt;
        // For "TQ==" the values 19 and 16 make 1232 in 12 bits; shifted right by 4 that is 77, the
        // letter M, and the 4 left-over bits are dropped. High bits that fall off the buffer have
        // already been output.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return result;
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 on would pass
        // U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) > bytes.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string padBase64(std::string_view text) {
    std::string result(text);
    // Five characters would get three '=', which decodeBase64 then refuses; a length already
    // divisible by four stays as it is.
    while (result.size() % 4 != 0)
        result.push_back('=');
    return result;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

} // namespace linkcodec
