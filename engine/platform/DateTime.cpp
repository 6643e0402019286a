/*
 * Implements DateTime on the C library's local-time conversions. The stored value is a count of
 * Unix seconds; it is split into local fields when one is read, and mktime puts the fields back
 * together after calendar arithmetic. ISO and display parsing both end in FromLocal, so impossible
 * dates are rejected in one place. Now combines a replaceable clock with an offset, both shared by
 * the whole process and guarded by one mutex.
 */
#include "engine/platform/DateTime.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

// Guards clockOverride and clockOffset together, so Now cannot see one of them reset by
// ClearClockOverride and the other not.
std::mutex clockMutex;
std::function<DateTime::TimePoint()> clockOverride;
std::chrono::seconds clockOffset{0};

// localtime_r fills the caller's struct, so threads do not share a static buffer as they would
// with localtime.
std::tm LocalFields(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be 1 to 12. February gives 29 for 2024 and 2000,
// but 28 for 1900.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The locale of the user's environment; a broken LANG falls back to the classic one instead of throwing.
// Read once: building a locale loads its tables, and the briefing's clock asks for the date every frame.
const std::locale& UserLocale() {
    static const std::locale user = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return user;
}

// The locale's own date and time forms. Writing and reading share this constant because
// TryParseDisplay compares its input with ToDisplayString.
constexpr const char* kDisplayFormat = "%x %X";

// The caller makes sure that at + count lies within the text. Only digits pass, so a sign or a
// space is refused.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

// floor goes to the earlier second before the epoch as well: -0.5 s becomes -1, where
// duration_cast would give 0.
DateTime DateTime::FromTimePoint(TimePoint time) {
    return DateTime(std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count());
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime(seconds);
}

std::optional<DateTime> DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    // The order matters: the month is checked before DaysInMonth uses it as an index. Second 60 is
    // refused, so a leap second cannot be entered.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // -1 makes mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    // mktime also corrects the fields in place, which is what makes the comparison below possible:
    // 02:30 on a night when clocks jump from 02:00 to 03:00 comes back with a different hour.
    const std::time_t t = std::mktime(&fields);
    // mktime moves a time inside a daylight-saving gap to a real one; such a time never existed here.
    if (fields.tm_hour != hour || fields.tm_min != minute || fields.tm_mday != day)
        return std::nullopt;
    return DateTime(static_cast<int64_t>(t));
}

DateTime DateTime::Now() {
    std::function<TimePoint()> clock;
    std::chrono::seconds offset;
    {
        // Copies both values under the lock and calls the clock after releasing it, so a
        // replacement clock may use the setters without deadlocking.
        std::lock_guard lock(clockMutex);
        clock = clockOverride;
        offset = clockOffset;
    }
    const TimePoint now = clock ? clock() : Clock::now();
    return FromTimePoint(now).AddSeconds(offset.count());
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::AddDays(int days) const {
    std::tm fields = LocalFields(_seconds);
    // mktime carries an out-of-range day into the month and year: 30 January plus 3 is day 33,
    // which becomes 2 February. Negative days go back the same way.
    fields.tm_mday += days;
    // The new day may be on the other side of a daylight-saving change; keeping the old flag would
    // shift the hour.
    fields.tm_isdst = -1;
    return DateTime(static_cast<int64_t>(std::mktime(&fields)));
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    return DateTime(_seconds + seconds);
}

int64_t DateTime::TotalSecondsBetween(const DateTime& from, const DateTime& to) {
    return to._seconds - from._seconds;
}

DateTime DateTime::Date() const {
    std::tm fields = LocalFields(_seconds);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    // Where a daylight-saving change skips midnight, mktime lands on the first moment of the day.
    return DateTime(static_cast<int64_t>(std::mktime(&fields)));
}

int DateTime::Year() const {
    // tm_year counts from 1900, and tm_mon below from 0.
    return LocalFields(_seconds).tm_year + 1900;
}
int DateTime::Month() const {
    return LocalFields(_seconds).tm_mon + 1;
}
int DateTime::Day() const {
    return LocalFields(_seconds).tm_mday;
}
int DateTime::Hour() const {
    return LocalFields(_seconds).tm_hour;
}
int DateTime::Minute() const {
    return LocalFields(_seconds).tm_min;
}
int DateTime::Second() const {
    return LocalFields(_seconds).tm_sec;
}

DateTime::TimePoint DateTime::ToTimePoint() const {
    return TimePoint(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(_seconds)));
}

std::string DateTime::ToIsoString() const {
    const std::tm f = LocalFields(_seconds);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday,
                       f.tm_hour, f.tm_min, f.tm_sec);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    // The length is tested first, so the fixed positions read here and by ReadDigits all exist.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    // Ranges are left to FromLocal: "2023-02-30T00:00:00" has the right shape and still gives
    // nullopt.
    return FromLocal(year, month, day, hour, minute, second);
}

std::string DateTime::ToDisplayString() const {
    const std::tm fields = LocalFields(_seconds);
    std::ostringstream out;
    out.imbue(UserLocale());
    out << std::put_time(&fields, kDisplayFormat);
    return out.str();
}

std::optional<DateTime> DateTime::TryParseDisplay(std::string_view text) {
    std::tm fields{};
    std::istringstream in{std::string(text)};
    in.imbue(UserLocale());
    in >> std::get_time(&fields, kDisplayFormat);
    if (in.fail())
        return std::nullopt;
    const std::optional<DateTime> parsed = FromLocal(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                                                     fields.tm_hour, fields.tm_min, fields.tm_sec);
    // get_time can accept looser spellings and leave trailing text unread; writing the result back
    // and comparing catches both.
    if (!parsed || parsed->ToDisplayString() != text)
        return std::nullopt;
    return parsed;
}

// An empty function sends Now back to the system clock. The offset is kept; ClearClockOverride
// resets both.
void DateTime::SetClockOverride(std::function<TimePoint()> clock) {
    std::lock_guard lock(clockMutex);
    clockOverride = std::move(clock);
}

void DateTime::SetClockOffset(std::chrono::seconds offset) {
    std::lock_guard lock(clockMutex);
    clockOffset = offset;
}

std::chrono::seconds DateTime::ClockOffset() {
    std::lock_guard lock(clockMutex);
    return clockOffset;
}

void DateTime::ClearClockOverride() {
    std::lock_guard lock(clockMutex);
    clockOverride = nullptr;
    clockOffset = std::chrono::seconds(0);
}

} // namespace engine
