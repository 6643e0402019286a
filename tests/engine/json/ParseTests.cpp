/*
 * Holds Parse to what it accepts, what it refuses and how it words a refusal. The tests pass it a
 * text, a Document to fill and an error string, then check the returned bool together with what
 * was left in the other two. Nested and NestedObjects build texts of an exact depth to press
 * against the depth limit, be it a tiny one or the engine's own.
 */
#include "engine/json/Parse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::json::Document;
using engine::json::Limits;
using engine::json::Parse;
using engine::json::ParseOptions;

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Depth 2 gives {"a":{"a":1}}: the 1 is there because the innermost key needs a value to be valid
// JSON.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

TEST(JsonParse, DepthAndSizeLimitsAreErrorsLikeAnyBrokenText) {
    // 64 bytes and 4 levels, both inclusive: 60 letters with two quotes and two brackets make
    // exactly 64 bytes and parse, 61 letters make 65 and do not.
    const Limits small{64, 4};
    struct Case {
        const char* what;
        std::string text;
        bool relaxed;
        const char* error; // empty: parses
    };
    // Columns count from one: the fifth bracket of Nested(5) is column 5, and the second line of
    // the broken text holds two characters, so column 3 is just past its end.
    const std::vector<Case> cases{
        {"at the depth limit", "[[{\"a\":[1]}]]", false, ""},
        {"one array past it", Nested(5), false, "nested deeper than 4 levels at line 1, column 5"},
        {"objects count too", R"({"a":{"b":{"c":{"d":{}}}}})", false, "nested deeper than 4 levels"},
        {"at the size limit", "[\"" + std::string(60, 'x') + "\"]", false, ""},
        {"one byte past it", "[\"" + std::string(61, 'x') + "\"]", false, "larger than 64 bytes"},
        {"broken text", "[1,\n 2", false, "not valid JSON at line 2, column 3"},
        {"comments only when relaxed", "[1 /* one */]", false, "not valid JSON"},
        {"relaxed comments and commas", "[1, /* one */ 2,]", true, ""},
        {"Infinity and NaN", "[Infinity, -Infinity, NaN]", false, ""},
        {"bytes that are not UTF-8", "[\"\xC3\x28\"]", false, "not valid JSON"},

    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document document;
        // Filled beforehand, so that IsNull after a refusal proves Parse cleared it.
        document.SetObject();
        std::string error;
        const bool ok = Parse(c.text, document, ParseOptions{small, c.relaxed}, error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ok) << error;
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_TRUE(document.IsNull()) << "a refused text leaves nothing half-read";
        }
    }
}

TEST(JsonParse, EveryStringComesOutAsUtf8) {
    // A lone surrogate escape used to come out as bytes that are not UTF-8: written back, the file was
    // refused at its next read. It reads as U+FFFD instead; a real pair stays the character it names.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(["a\uDC00b"])", "a\xEF\xBF\xBD"
                            "b"},
        {R"(["\uDFFF\uDFFF"])", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {R"(["\uD83D\uDE80"])", "\xF0\x9F\x9A\x80"},
    };
    for (const auto& [text, expected] : cases) {
        Document document;
        std::string error;
        ASSERT_TRUE(Parse(text, document, {}, error)) << error;
        EXPECT_EQ(std::string(document[0].GetString(), document[0].GetStringLength()), expected) << text;
    }
    Document document;
    std::string error;
    ASSERT_TRUE(Parse(R"({"\uDC00":1})", document, {}, error)) << error;
    EXPECT_TRUE(document.HasMember("\xEF\xBF\xBD"));
    // A high surrogate with no low one after it fails the parse, unlike the lone low ones above,
    // which are replaced.
    EXPECT_FALSE(Parse(R"(["\uD800x"])", document, {}, error)) << "half a pair before other text is refused";
}

TEST(JsonParse, AHostileNestingIsRefusedWithoutExhaustingTheStack) {
    // Two hundred thousand levels crashed the recursive parser; the same under both kinds of file limits.
    for (const Limits limits : {engine::json::DataFileLimits, engine::json::ContentLimits}) {
        // The unclosed run must fail for its depth too, so depth has to be checked as brackets
        // open, before the missing ends are noticed.
        for (const std::string& text :
             {Nested(200'000), NestedObjects(200'000), std::string(200'000, '[') /* never closed */}) {
            Document document;
            std::string error;
            EXPECT_FALSE(Parse(text, document, {limits}, error));
            EXPECT_NE(error.find("deeper than " + std::to_string(limits.maxDepth)), std::string::npos)
                << error;
        }
        Document document;
        std::string error;
        EXPECT_TRUE(Parse(Nested(limits.maxDepth), document, {limits}, error)) << error;
    }
}

} // namespace
