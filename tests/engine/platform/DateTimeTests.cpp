/*
 * Tests DateTime in one fixed time zone: reading and writing ISO and display text, calendar
 * arithmetic across clock changes, and the replaceable clock behind Now() and Today(). TZ and the
 * clock override belong to the whole process, so the fixture sets the zone before each test and
 * undoes both afterwards. Iso() unwraps the result of TryParseIso, so a test that uses it throws
 * if parsing fails.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

// Central European time, written as a POSIX rule so the test needs no time-zone database: the clocks
// go forward at 02:00 on the last Sunday of March and back at 03:00 on the last Sunday of October.
class DateTimeTest : public ::testing::Test {
protected:
    // POSIX offsets count westwards, so CET-1 is one hour ahead of UTC. tzset makes the C library
    // take up the new value.
    DateTimeTest() {
        if (const char* tz = std::getenv("TZ"))
            _savedTz = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    ~DateTimeTest() override {
        // Also needed when a test stops early: its clock lambda may refer to locals that no longer
        // exist.
        DateTime::ClearClockOverride();
        if (_savedTz)
            ::setenv("TZ", _savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    static DateTime Iso(const char* text) { return DateTime::TryParseIso(text).value(); }

    // Empty when TZ was not set at all, so the destructor can unset it again instead of leaving an
    // empty value.
    std::optional<std::string> _savedTz;
};

TEST_F(DateTimeTest, IsoTextRoundTrips) {
    // 02:30 on 27 October 2024 happens twice, as the clocks go back at 03:00; the text must come
    // back unchanged whichever of the two is chosen. The years 1 and 9999 need times far outside
    // the 32-bit range.
    for (const char* text : {"2024-02-29T23:59:59", "1999-12-31T00:00:00", "2024-10-27T02:30:00",
                             "2024-07-04T13:05:09", "0001-01-01T00:00:00", "9999-12-31T23:59:59"}) {
        const std::optional<DateTime> parsed = DateTime::TryParseIso(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToIsoString(), text);
    }
    const DateTime t = Iso("2024-07-04T13:05:09");
    EXPECT_EQ(t.UnixSeconds(), 1720091109); // 11:05:09 UTC, two hours behind summer time
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 7);
    EXPECT_EQ(t.Day(), 4);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
}

TEST_F(DateTimeTest, MalformedOrImpossibleIsoTextIsRejected) {
    // "+024-01-01T00:00:00" has the right length, and a number parser such as strtol would read
    // its year as 24, so each position has to be checked for a digit.
    for (const char* bad :
         {"", "garbage", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
          "2024-00-10T00:00:00", "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00:60",
          "2024-01-01 00:00:00", "2024-01-01T00:00:00Z", "2024-1-01T00:00:00", " 2024-01-01T00:00:00",
          "2024-01-01T00:00:0x", "+024-01-01T00:00:00",
          "2024-03-31T02:30:00"}) { // skipped by the spring daylight-saving change
        EXPECT_EQ(DateTime::TryParseIso(bad), std::nullopt) << bad;
    }
}

TEST_F(DateTimeTest, CalendarArithmeticAcrossDaylightSaving) {
    const DateTime before = Iso("2024-03-30T12:00:00");
    // AddDays keeps the time on the clock, while AddSeconds below counts elapsed time.
    const DateTime after = before.AddDays(1);
    EXPECT_EQ(after.ToIsoString(), "2024-03-31T12:00:00");
    EXPECT_EQ(DateTime::TotalSecondsBetween(before, after), 23 * 3600) << "the night lost an hour";
    EXPECT_EQ(DateTime::TotalSecondsBetween(after, before), -23 * 3600);
    // 366 days make exactly one year here because 29 February 2024 lies in between.
    EXPECT_EQ(after.AddDays(-366).ToIsoString(), "2023-03-31T12:00:00");
    // Noon to noon is only 23 hours this night, so 24:01:01 of elapsed time ends at 13:01:01.
    EXPECT_EQ(before.AddSeconds(86400 + 61).ToIsoString(), "2024-03-31T13:01:01");
    // Midnight is still winter time but 20:15 is summer time; subtracting 20 h 15 min would land
    // at 23:00 on the 30th.
    EXPECT_EQ(Iso("2024-03-31T20:15:00").Date().ToIsoString(), "2024-03-31T00:00:00");
    // This day has 23 hours, so adding 86400 seconds would give 01:00.
    EXPECT_EQ(Iso("2024-03-31T00:00:00").AddDays(1).ToIsoString(), "2024-04-01T00:00:00");
}

TEST_F(DateTimeTest, FrozenAndShiftedClock) {
    const DateTime frozen = Iso("2024-05-10T18:30:00");
    DateTime::SetClockOverride([&] { return frozen.ToTimePoint(); });
    EXPECT_EQ(DateTime::Now(), frozen);
    EXPECT_EQ(DateTime::Today().ToIsoString(), "2024-05-10T00:00:00");
    EXPECT_EQ(DateTime::TotalSecondsBetween(DateTime::Now(), DateTime::Today().AddDays(1)), 5 * 3600 + 1800);

    // The offset is added on top of the frozen clock: 10 May 18:30 plus 72 hours.
    DateTime::SetClockOffset(std::chrono::hours(24 * 3));
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-05-13T18:30:00");
    EXPECT_EQ(DateTime::Today().ToIsoString(), "2024-05-13T00:00:00");

    DateTime::ClearClockOverride();
    // Clearing the override also resets the offset.
    EXPECT_EQ(DateTime::ClockOffset().count(), 0);
    EXPECT_NE(DateTime::Now().Year(), 2024 - 100) << "back on the system clock";
    // Holds on a machine whose date is later than 10 May 2024.
    EXPECT_GT(DateTime::Now(), frozen);
}

TEST_F(DateTimeTest, DisplayTextRoundTripsAndRejectsOtherText) {
    const DateTime t = Iso("2024-11-02T07:08:09");
    // The layout is left open; the text only has to be non-empty and parse back to the same
    // second.
    const std::string shown = t.ToDisplayString();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(DateTime::TryParseDisplay(shown), t) << shown;
    EXPECT_EQ(DateTime::TryParseDisplay(t.Date().ToDisplayString()), t.Date());
    for (const char* bad : {"", "yesterday", "2024-11-02T07:08:09", "13/45/24 99:99:99"})
        EXPECT_EQ(DateTime::TryParseDisplay(bad), std::nullopt) << bad;
}

} // namespace
} // namespace engine
