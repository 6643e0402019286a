/*
 * Supports the templated reader with the code that needs no template: collecting problems, wording
 * found values and numbers for messages, starting the parse and closing a record. Problems from
 * the parser and from the reader end up in one ReadResult, whose lists are capped when they are
 * added to and summed up by Describe. Text that does not parse is reported through the same result
 * with an empty path, so callers look in one place only.
 */
#include "engine/json/Archive.h"
#include "engine/json/Parse.h"

#include <charconv>
#include <cmath>
#include <cxxabi.h>
#include <memory>

namespace engine::json {

std::string Issue::ToString() const {
    return path.empty() ? message : path + ": " + message;
}

// The first 64 errors are kept, since the earliest usually explain the later ones; the counter
// still lets Describe tell how many there were.
void ReadResult::AddError(std::string path, std::string message) {
    if (errors.size() >= kMaxKeptErrors) {
        ++droppedErrors;
        return;
    }
    errors.push_back({std::move(path), std::move(message)});
}

// Warnings past the cap vanish without being counted, which loses no verdict because Ok() looks at
// errors alone.
void ReadResult::AddWarning(std::string path, std::string message) {
    if (warnings.size() < kMaxKeptErrors)
        warnings.push_back({std::move(path), std::move(message)});
}

std::string ReadResult::Describe(std::size_t maxShown) const {
    std::string text;
    const std::size_t shown = std::min(maxShown, errors.size());
    for (std::size_t i = 0; i < shown; ++i)
        text += (i == 0 ? "" : "\n") + errors[i].ToString();
    // With 70 errors and maxShown 8, 64 are kept and 6 dropped, so this gives 64 - 8 + 6 = 62
    // more.
    const std::size_t more = errors.size() - shown + droppedErrors;
    if (more > 0)
        text += "\n(and " + std::to_string(more) + " more)";
    return text;
}

namespace detail {

std::string Describe(const rapidjson::Value& value) {
    switch (value.GetType()) {
    case rapidjson::kNullType:
        return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return value.GetBool() ? "true" : "false";
    case rapidjson::kObjectType:
        return "an object";
    case rapidjson::kArrayType:
        return "an array";
    case rapidjson::kStringType: {
        std::string text(value.GetString(), std::min<std::size_t>(value.GetStringLength(), 40));
        if (value.GetStringLength() > 40)
            text += "...";
        return "the string \"" + text + "\"";
    }
    case rapidjson::kNumberType: {
        // Integers are printed exactly; one above the int64 range takes the double path and may
        // appear rounded.
        if (value.IsInt64())
            return "the number " + std::to_string(value.GetInt64());
        char buffer[64];
        const std::size_t length = FormatNumber(value.GetDouble(), buffer);
        return "the number " + std::string(buffer, length);
    }
    }
    return "a value";
}

namespace {

template <class F> std::size_t FormatFloating(F value, char (&buffer)[64]) {
    if (std::isnan(value))
        return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "NaN"));
    if (std::isinf(value))
        return static_cast<std::size_t>(
            std::snprintf(buffer, sizeof buffer, value > 0 ? "Infinity" : "-Infinity"));
    // "-0" would read back as the integer 0 and lose its sign.
    if (value == 0 && std::signbit(value))
        return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "-0.0"));
    // Gives the shortest text that reads back to the same F, so the float overload must not widen
    // first: 0.1f prints as 0.1, but as a double it would print 0.10000000149011612.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "0"));
    return static_cast<std::size_t>(end - buffer);
}

} // namespace

std::size_t FormatNumber(float value, char (&buffer)[64]) {
    return FormatFloating(value, buffer);
}
std::size_t FormatNumber(double value, char (&buffer)[64]) {
    return FormatFloating(value, buffer);
}

} // namespace detail

bool ParseDocument(std::string_view text, ReadMode mode, Document& document, ReadResult& result) {
    ParseOptions options;
    if (mode == ReadMode::Strict)
        options = {ContentLimits, true};
    std::string error;
    if (Parse(text, document, options, error))
        return true;
    result.AddError({}, std::move(error));
    return false;
}

// Must run while _object and _seen still describe the record just visited, so the check comes
// before the restore. Visit has by then recorded the keys it asked for, present or not, and a
// member matching none of them is unknown.
void Reader::Leave(const Scope& saved) {
    if (_mode == ReadMode::Strict) {
        for (auto member = _object->MemberBegin(); member != _object->MemberEnd(); ++member) {
            const char* name = member->name.GetString();
            bool known = false;
            for (const char* seen : _seen)
                if (std::strcmp(seen, name) == 0) {
                    known = true;
                    break;
                }
            if (!known)
                _result.AddWarning(Joined(name), "unknown key (ignored)");
        }
    }
    _object = saved.object;
    _seen = saved.seen;
}

std::vector<std::string> AssetRegistry::IdsOf(std::type_index type) const {
    std::vector<std::string> ids;
    for (const auto& [key, entry] : _assets)
        if (key.first == type)
            ids.push_back(key.second);
    return ids;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; when it
    // fails, the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace engine::json
