#pragma once
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::json {

// The names of an enumeration's values, next to the enumeration itself:
//
//     enum class SoundType : int { Unknown = -1, SFX = 0, Music = 1 };
//     constexpr auto EnumNames(SoundType) {
//         return engine::json::MakeEnumTable<SoundType>("SoundType", {{SoundType::Unknown, "Unknown"}, ...});
//     }
//
// EnumNames is found by argument-dependent lookup. Saved files store the integer; configuration may use
// either the integer or the name; log lines use the name.
template <class E, std::size_t N> struct EnumTable {
    std::string_view typeName;
    std::array<std::pair<E, std::string_view>, N> entries;
};

template <class E, std::size_t N>
constexpr EnumTable<E, N> MakeEnumTable(std::string_view typeName,
                                        const std::pair<E, std::string_view> (&entries)[N]) {
    EnumTable<E, N> table{typeName, {}};
    for (std::size_t i = 0; i < N; ++i)
        table.entries[i] = entries[i];
    return table;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e).typeName;
    EnumNames(e).entries;
};

template <NamedEnum E> constexpr std::string_view EnumTypeName() {
    return EnumNames(E{}).typeName;
}

// Whether `value` is one of the enumeration's declared values.
template <NamedEnum E> constexpr bool IsDefined(E value) {
    for (const auto& entry : EnumNames(E{}).entries)
        if (entry.first == value)
            return true;
    return false;
}

// The declared name, or the number for a value without one (as the game's log lines expect).
template <NamedEnum E> std::string EnumName(E value) {
    for (const auto& entry : EnumNames(E{}).entries)
        if (entry.first == value)
            return std::string(entry.second);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames(E{}).entries)
        if (entry.second == name)
            return entry.first;
    return std::nullopt;
}

} // namespace engine::json

// Log lines name enumeration values: Log::Info("Active aircraft is : {0}", type) prints "Apache".
template <engine::json::NamedEnum E> struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    template <class Context> auto format(E value, Context& context) const {
        const std::string name = engine::json::EnumName(value);
        return fmt::formatter<std::string_view>::format(std::string_view(name), context);
    }
};
