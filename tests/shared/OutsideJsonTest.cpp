#include "OutsideJson.h"

#include <gtest/gtest.h>

namespace {

std::string nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(OutsideJsonTest, DepthCountsOnlyTheBracketsOutsideStrings) {
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"42", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}], "c": {}})", 4},
        {R"(["[[[", "{{"])", 1},
        {R"(["a \"[[ quoted", "\\", [2]])", 2},
        {R"("\\\"[")", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outsidejson::nestingDepth(c.text), c.depth) << c.text;
    // The parser ends the text at a NUL byte, and so does the count.
    using namespace std::string_view_literals;
    EXPECT_EQ(outsidejson::nestingDepth("[1]\0[[[["sv), 1);
    EXPECT_EQ(outsidejson::parse("[1]\0[[[["sv), nlohmann::json::parse("[1]"));
}

TEST(OutsideJsonTest, TextsNestedPastTheLimitAreRefusedLikeMalformedOnes) {
    const std::string deepest = nested(outsidejson::maxDepth);
    EXPECT_EQ(outsidejson::parse(deepest), nlohmann::json::parse(deepest));
    EXPECT_EQ(outsidejson::parseOrThrow<nlohmann::ordered_json>(deepest), nlohmann::ordered_json::parse(deepest));

    // Past the limit (300000 levels would overflow the stack when copied or written out), and texts whose
    // brackets don't balance or whose string never ends.
    for (const std::string& text : {nested(outsidejson::maxDepth + 1), nested(300000), std::string("{\"a\": "),
                                    std::string("]]][[["), std::string("\"[[["), std::string("[] [[[[")}) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_TRUE(outsidejson::parse(text).is_discarded());
        EXPECT_TRUE(outsidejson::parse<nlohmann::ordered_json>(text).is_discarded());
        EXPECT_THROW(outsidejson::parseOrThrow(text), nlohmann::json::parse_error);
    }
    // What the parser stopped at is not repeated: it may be part of a token.
    try {
        outsidejson::parseOrThrow(R"({"token": "eyJhbGciOi.secret)");
        ADD_FAILURE() << "a truncated text was read";
    } catch (const nlohmann::json::parse_error& error) {
        EXPECT_EQ(std::string(error.what()).find("eyJhbGciOi"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(outsidejson::parse(nested(3), 2).is_discarded());
    EXPECT_EQ(outsidejson::parse(nested(2), 2), nlohmann::json::parse("[[1]]"));
}

} // namespace
