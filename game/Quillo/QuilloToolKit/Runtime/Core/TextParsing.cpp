/*
 * Trims blanks and a plus sign by hand, then lets std::from_chars do the strict parsing, since it
 * accepts neither.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/TextParsing.h"

#include <cctype>
#include <charconv>

namespace Quillo::QuilloToolKit::Runtime {

std::optional<int32_t> TryParseInt32(std::string_view text) {
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and read as -5.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the end and 2147483648 reports out of range; both give nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace Quillo::QuilloToolKit::Runtime
