#pragma once
#include <any>
#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

namespace Quillo::QuilloToolKit::Runtime {

// The loosely typed payload of a bus event: producers pass texts, numbers or a service's information
// records, and listeners mostly want the value as text (a level number, an ad unit id).
class EventObject {
public:
    EventObject() = default;
    EventObject(const char* text) : EventObject(std::string(text ? text : "")) {}
    template <class T>
    requires(!std::same_as<std::decay_t<T>, EventObject> && std::copy_constructible<std::decay_t<T>>)
        EventObject(T&& value)
        : _value(std::forward<T>(value)), _toText(&TextOf<std::decay_t<T>>) {}

    bool HasValue() const { return _value.has_value(); }
    // Texts as they are, numbers in decimal, flags as "True"/"False", records through their ToString();
    // an empty object reads as the empty text.
    std::string ToString() const { return _toText ? _toText(_value) : std::string(); }
    template <class T> const T* As() const { return std::any_cast<T>(&_value); }

private:
    template <class T> static std::string TextOf(const std::any& value) {
        const T& v = *std::any_cast<T>(&value);
        if constexpr (std::same_as<T, std::string>)
            return v;
        else if constexpr (std::same_as<T, bool>)
            return v ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T>)
            return fmt::format("{}", v);
        else if constexpr (requires {
                               { v.ToString() } -> std::convertible_to<std::string>;
                           })
            return v.ToString();
        else
            return typeid(T).name();
    }

    std::any _value;
    std::string (*_toText)(const std::any&) = nullptr;
};

} // namespace Quillo::QuilloToolKit::Runtime
