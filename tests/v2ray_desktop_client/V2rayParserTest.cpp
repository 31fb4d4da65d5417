#include "V2rayParser.h"
#include "V2RayURL.h"
#include "V2rayParserError.h"
#include "VmessURL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path dataDir = VEXIL_V2RAY_TEST_DATA;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string base64(const std::string& text, bool pad = true) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const unsigned n = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
        for (int shift : {18, 12, 6, 0})
            out += alphabet[(n >> shift) & 63];
    }
    if (i < text.size()) {
        unsigned n = (unsigned char)text[i] << 16;
        if (i + 1 < text.size())
            n |= (unsigned char)text[i + 1] << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < text.size() ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    if (!pad)
        while (!out.empty() && out.back() == '=')
            out.pop_back();
    return out;
}

// Every golden file holds a link and the proxy outbound it must give, keys in order.
TEST(V2rayParserTest, GoldenLinksGiveTheirProxyOutbound) {
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(dataDir / "golden")) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto golden = OrderedJson::parse(readFile(entry.path()));
        V2rayParser parser;
        ASSERT_NO_THROW(parser.parse(golden["link"].get<std::string>()));
        const std::string text = parser.json();
        const auto configuration = OrderedJson::parse(text);
        EXPECT_EQ(configuration["outbounds"][0].dump(2), golden["proxy"].dump(2));
        // The fast writer and the plain route through the JSON library agree to the byte.
        EXPECT_EQ(text, V2RayURL::removeNulls(parser.url()->fullConfiguration()).dump(2));
        // Pruned all the way down: the core never sees a null or an empty container.
        EXPECT_EQ(text.find("null"), std::string::npos);
        EXPECT_EQ(text.find("{}"), std::string::npos);
        EXPECT_EQ(text.find("[]"), std::string::npos);
        ++cases;
    }
    EXPECT_GT(cases, 0) << "no golden files found in " << dataDir;
}

TEST(V2rayParserTest, FullConfigurationTextIsExact) {
    const auto golden = OrderedJson::parse(readFile(dataDir / "golden" / "vless_ws_tls.json"));
    V2rayParser parser;
    parser.parse(golden["link"].get<std::string>());
    EXPECT_EQ(parser.json() + "\n", readFile(dataDir / "full_configuration.json"));
}

TEST(V2rayParserTest, RejectedLinksRaiseParseUri) {
    const std::string vmessWithoutNet = "vmess://" + base64(R"({"add":"a.example","port":443,"id":"x"})");
    const std::string vmessNetNotString = "vmess://" + base64(R"({"add":"a.example","net":5})");
    const std::string vmessHostNotString = "vmess://" + base64(R"({"net":"ws","host":["a"]})");
    const std::string vmessArray = "vmess://" + base64(R"(["net","tcp"])");
    const std::string vmessDeep =
        "vmess://" + base64(R"({"net":"tcp","id":)" + std::string(40, '[') + std::string(40, ']') + "}");
    const std::string vmessBadUtf8 = "vmess://" + base64("{\"net\":\"tcp\",\"add\":\"\xff\"}");
    const std::string vmessPortRange = "vmess://" + base64(R"({"net":"tcp","port":70000})");
    const std::string vmessOneCharTooMany = "vmess://" + base64(R"({"net":"ws"})", false) + "A";
    const std::string vmessTrailingNul = "vmess://" + base64(std::string("{\"net\":\"tcp\"}\0", 14), false);
    const struct {
        const char* why;
        std::string link;
    } cases[] = {
        {"unknown scheme", "http://example.com"},
        {"empty", ""},
        {"upper-case prefix", "VLESS://id@host.example:443"},
        {"no authority", "vless:/id@host.example:443"},
        {"port not a number", "vless://id@host.example:44x3"},
        {"port out of range", "vless://id@host.example:70000"},
        {"no host", "vless://id@:443"},
        {"broken IPv6 literal", "vless://id@[::1:443"},
        {"space in link", "vless://id@host.example:443?type=ws&path=/a b"},
        {"bad percent escape", "vless://id@host.example:443?path=%zz"},
        {"percent escape that is not UTF-8", "vless://id@host.example:443?path=%ff"},
        {"xhttp path that is not decodable twice", "vless://id@host.example:443?type=xhttp&path=%25zz"},
        {"raw bytes that are not UTF-8", "vless://id@host.example:443?path=\xc3\x28"},
        {"trojan without authority", "trojan:s3cret@host.example:443"},
        {"vmess without net", vmessWithoutNet},
        {"vmess net not a string", vmessNetNotString},
        {"vmess host not a string", vmessHostNotString},
        {"vmess payload not an object", vmessArray},
        {"vmess payload nested too deep", vmessDeep},
        {"vmess payload not UTF-8", vmessBadUtf8},
        {"vmess port out of range", vmessPortRange},
        {"vmess payload of length 4n+1", vmessOneCharTooMany},
        {"vmess payload with a NUL byte after the object", vmessTrailingNul},
        {"vmess not base64", "vmess://***"},
        {"socks user info needing padding", "socks://" + base64("user:pa:ss", false) + "@h.example:1080"},
        {"socks user info without a colon", "socks://" + base64("abc") + "@h.example:1080"},
        {"socks user info not base64", "socks://!!!!@h.example:1080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        V2rayParser parser;
        try {
            parser.parse(c.link);
            ADD_FAILURE() << "accepted: " << c.link;
        } catch (const V2rayParserError& error) {
            EXPECT_EQ(error.type(), V2rayParserErrorType::parseURI);
            EXPECT_STREQ(error.what(), "V2rayParserError: Error parsing the uri.");
        }
    }
}

TEST(V2rayParserTest, VmessAcceptsBothBase64AlphabetsAndMissingPadding) {
    // "?>" and "~~" encode to characters that differ between the two alphabets.
    const std::string payload = R"({"net":"tcp","add":"a.example","ps":"?>?>~~~"})";
    std::string standard = base64(payload, false);
    std::string urlSafe = standard;
    for (char& c : urlSafe)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    ASSERT_NE(standard, urlSafe);
    V2rayParser first, second;
    first.parse("vmess://" + standard);
    second.parse("vmess://" + urlSafe);
    EXPECT_EQ(first.json(), second.json());
}

TEST(V2rayParserTest, FailedParseKeepsThePreviousLink) {
    V2rayParser parser;
    try {
        (void)parser.json();
        FAIL() << "json() before parse() must fail";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "No URL has been parsed. Call parse() first.");
    }
    parser.parse("trojan://pw@first.example:443");
    const std::string before = parser.json();
    EXPECT_THROW(parser.parse("trojan://pw@:443"), V2rayParserError);
    EXPECT_EQ(parser.json(), before);
    EXPECT_EQ(parser.url()->address(), "first.example");
}

TEST(V2rayParserTest, RemoveNullsPrunesNullsAndEmptiedContainers) {
    const auto value = OrderedJson::parse(
        R"({"a":null,"b":{},"c":[],"d":[null,{},[]],"e":"","f":false,"g":{"h":null,"i":0},"j":[1,null,2]})");
    EXPECT_EQ(V2RayURL::removeNulls(value).dump(), R"({"e":"","f":false,"g":{"i":0},"j":[1,2]})");
    EXPECT_TRUE(V2RayURL::removeNulls(OrderedJson::parse(R"({"a":{"b":[null]}})")).is_null());
    EXPECT_EQ(V2RayURL::removeNulls(OrderedJson("text")), OrderedJson("text"));
}

} // namespace
