#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogEscape, TextFromFilesIsShownNotSent) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"inters_cd", "inters_cd"},
        {"caf\xC3\xA9 \xE2\x9C\x88", "caf\xC3\xA9 \xE2\x9C\x88"}, // UTF-8 text stays readable
        {"key\x1b[2J\x1b]0;owned\x07", "key\\x1b[2J\\x1b]0;owned\\x07"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"\x9b"
         "31m",
         "\\x9b31m"}, // a lone C1 byte, not UTF-8
        {"\xC2\x9B"
         "31m",
         "\\u009b31m"}, // the same control, UTF-8 encoded
        {"abc\xE2\x80\xAE"
         "cba",
         "abc\\u202ecba"},                   // right-to-left override
        {"cut\xE2\x80", "cut\\xe2\\x80"},    // a sequence cut short
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"}, // an encoded surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Log::Escape(c.text), c.shown);
    }
}

TEST(LogEscape, NoMessageCarriesAControlCharacterToTheSinks) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Log::Warning("Remote key {}", "x\x1b[31m\nforged\r");
    Log::SetConsoleEnabled(true);
    ASSERT_EQ(log.Entries().size(), 1u);
    // Line breaks of a message stay (some messages list several problems); everything else is shown.
    EXPECT_EQ(log.Entries()[0].message, "Remote key x\\x1b[31m\nforged\\r");
}

} // namespace
