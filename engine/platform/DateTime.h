#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment in time to the second, shown and entered in the device's local time zone. Stored as
// seconds since the Unix epoch, so differences are real elapsed seconds even across daylight-saving
// changes, while AddDays and Today follow the local calendar.
//
// Now() and Today() read the game's clock, which tests and the cheat menu can freeze or move.
class DateTime {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = Clock::time_point;

    // The Unix epoch.
    DateTime() = default;
    // Truncated to whole seconds.
    static DateTime FromTimePoint(TimePoint time);
    static DateTime FromUnixSeconds(int64_t seconds);
    // nullopt for an impossible date or time (month 13, 30 February, 24:00) and for a local time that a
    // daylight-saving change skips.
    static std::optional<DateTime> FromLocal(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);

    static DateTime Now();
    // Local midnight at the start of the current day.
    static DateTime Today();

    // Calendar days in local time: the time of day stays the same across a daylight-saving change.
    DateTime AddDays(int days) const;
    DateTime AddSeconds(int64_t seconds) const;
    // `to` minus `from`, in seconds (negative when `to` is earlier).
    static int64_t TotalSecondsBetween(const DateTime& from, const DateTime& to);
    // Local midnight at the start of this moment's day.
    DateTime Date() const;

    // Local calendar fields; Month 1-12, Day 1-31, Hour 0-23.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    int64_t UnixSeconds() const { return _seconds; }
    TimePoint ToTimePoint() const;

    // "YYYY-MM-DDTHH:MM:SS" in local time: for files and logs.
    std::string ToIsoString() const;
    // Exactly the form ToIsoString writes; anything else, or an impossible date, gives nullopt.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    // The date and time in the standard form of the user's locale (from the environment), for display.
    std::string ToDisplayString() const;
    // Reads text in the form ToDisplayString writes in the current locale; nullopt for anything that
    // does not read back to the same text (so text from another locale is rejected, not misread).
    static std::optional<DateTime> TryParseDisplay(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

    // Replaces the system clock behind Now() and Today() (a test freezing time); nullptr restores it.
    static void SetClockOverride(std::function<TimePoint()> clock);
    // Shifts Now() and Today() by `offset` on top of whichever clock is in use (the cheat menu's skip
    // a day).
    static void SetClockOffset(std::chrono::seconds offset);
    static std::chrono::seconds ClockOffset();
    // Back to the system clock with no offset.
    static void ClearClockOverride();

private:
    explicit DateTime(int64_t seconds) : _seconds(seconds) {}

    int64_t _seconds = 0;
};

} // namespace engine
