/*
 * Checks how a list of arguments becomes run options or one error text. The arguments go through
 * Parse; an empty error means success, and only then are the options looked at.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

app::ParseResult Parse(std::vector<std::string> args) {
    return app::ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryFlag) {
    auto r = Parse({"--headless", "--autoplay",   "3",        "--data-dir", "/tmp/d",  "--content",
                    "c",          "--seed",       "42",       "--frames",   "10",      "--seconds",
                    "2.5",        "--screenshot", "shot.png", "--level",    "7",       "--size",
                    "1280x720",   "--dump-ui",    "--press",  "Esc",        "--press", "space"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplayLevels, 3);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 10);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.dumpUi);
    // A repeated --press adds to the list in the order given, and the names are kept as typed,
    // lower case included.
    EXPECT_EQ(o.press, (std::vector<std::string>{"Esc", "space"}));
}

// The count is optional: the next argument is another flag, so it is not taken as the count and
// still works as its own flag. The count then stays 0.
TEST(CommandLine, AutoplayWithoutACountPlaysOn) {
    auto r = Parse({"--autoplay", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.autoplayLevels, 0);
    EXPECT_TRUE(r.options.headless);
}

TEST(CommandLine, BadArgumentsAreNamed) {
    // The whole message is compared, so a change of wording has to be made here too. A value
    // beginning with two dashes counts as missing (--data-dir --headless), while a single dash
    // gets through to the number check, which names '-3'. 10x10 has the right shape and fails on
    // the lower bound of 64.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x1"}, "--seed takes a whole number, not 'x1'"},
        {{"--frames", "-3"}, "--frames takes a whole number of frames, not '-3'"},
        {{"--frames", "3.5"}, "--frames takes a whole number of frames, not '3.5'"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds, not 'nan'"},
        {{"--level", "0"}, "--level takes a level counter of 1 or more, not '0'"},
        {{"--autoplay", "zero"}, "--autoplay takes a positive number of levels, not 'zero'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--size", "1280"}, "--size takes WIDTHxHEIGHT, each from 64 to 8192, not '1280'"},
        {{"--size", "10x10"}, "--size takes WIDTHxHEIGHT, each from 64 to 8192, not '10x10'"},
        {{"--size", "640x-480"}, "--size takes WIDTHxHEIGHT, each from 64 to 8192, not '640x-480'"},
        {{"--press", "Pause"},
         "--press takes the name of a key (such as Esc, Space, Enter, N, 1, Up), not 'Pause'"},
        {{"--replay", "r.txt", "--press", "Esc"},
         "--replay plays the recorded input; it cannot be combined with --press"},
    };
    for (const auto& [args, error] : cases)
        EXPECT_EQ(Parse(args).error, error);
}

} // namespace
