#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quillo::QuilloToolKit::Runtime {

// Reads a 32-bit integer the way remote values and bus parameters arrive: optional blanks around it,
// an optional sign, decimal digits, nothing else; out of range is no number.
std::optional<int32_t> TryParseInt32(std::string_view text);

} // namespace Quillo::QuilloToolKit::Runtime
