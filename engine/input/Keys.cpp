/*
 * Gives keys and controller buttons their short names and finds a key again from its name, using
 * tables indexed by the enum's number.
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

// The order must follow Key: index 27 is "0" for Num0. A new key without a name here still builds
// but leaves a null pointer at the end, which SameName would read through.
constexpr std::array<const char*, kKeyCount> kKeyNames = {
    "?",   "A",         "B",  "C",    "D",    "E",     "F",      "G",      "H",     "I",
    "J",   "K",         "L",  "M",    "N",    "O",     "P",      "Q",      "R",     "S",
    "T",   "U",         "V",  "W",    "X",    "Y",     "Z",      "0",      "1",     "2",
    "3",   "4",         "5",  "6",    "7",    "8",     "9",      "Space",  "Enter", "Esc",
    "Tab", "Backspace", "Up", "Down", "Left", "Right", "LShift", "RShift", "LCtrl", "RCtrl",
};

constexpr std::array<const char*, kGamepadButtonCount> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LS", "RS", "LB", "RB", "Up", "Down", "Left", "Right",
};

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // Equal only if both names end together, so "L" does not match "LShift".
    return *a == *b;
}

} // namespace

const char* KeyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[static_cast<size_t>(i)] : "?";
}

const char* GamepadButtonName(GamepadButton button) {
    const int i = static_cast<int>(button);
    return i >= 0 && i < kGamepadButtonCount ? kButtonNames[static_cast<size_t>(i)] : "?";
}

Key KeyFromName(const char* name) {
    if (!name)
        return Key::Unknown;
    // Starts past Unknown, so "?" is not matched as a key's name.
    for (int i = 1; i < kKeyCount; ++i)
        if (SameName(name, kKeyNames[static_cast<size_t>(i)]))
            return static_cast<Key>(i);
    return Key::Unknown;
}

} // namespace engine
