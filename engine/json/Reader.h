/*
 * Turns a parsed JSON document into C++ records by letting each record's Visit list call the
 * reader once per field. A call finds the key in the current object and passes its value to
 * ReadValue, which picks a conversion by the field's type and recurses into containers and nested
 * records. The current object and the keys asked for are swapped on entering a record and restored
 * on leaving it, while one path string grows and shrinks with the depth to locate errors. A bad
 * value is reported and reading goes on, so one pass gathers many problems.
 */
#pragma once
#include "engine/json/Fields.h"
#include "engine/json/Issue.h"

#include "engine/json/RapidJson.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace engine::json {

namespace detail {
// Depends on the template argument so that the static_assert using it fires only when an
// unsupported type is really instantiated, not whenever the header is compiled.
template <class> inline constexpr bool kUnsupportedField = false;
// "a string \"abc\"", "an array", "a bool" ... for messages.
std::string Describe(const rapidjson::Value& value);
} // namespace detail

// Parses JSON text into a document through the shared parser (engine/json/Parse.h): lenient (save)
// reading under the data-file limits, strict (configuration) reading under the content limits and with
// the comments and trailing commas designers write by hand. False with an error naming the line and
// column when the text is not JSON or goes past the limits.
bool ParseDocument(std::string_view text, ReadMode mode, Document& document, ReadResult& result);

// Fills records from a parsed document through their Visit lists.
class Reader {
public:
    // The result is held by reference and must outlive the reader.
    Reader(ReadMode mode, ReadResult& result) : _mode(mode), _result(result) {}

    // Works only inside a scope opened by Enter, which sets _object. The key pointer is stored,
    // not copied, so it has to stay valid until the record is left; the string literals in Visit
    // lists do. If the object holds a key twice, FindMember returns the first one.
    template <class T> void operator()(const char* key, T& field, FieldOptions options = {}) {
        _seen.push_back(key);
        const auto member = _object->FindMember(key);
        if (member == _object->MemberEnd()) {
            // A missing key leaves the field as it was in both modes; strict mode only adds the
            // error. The key is not on the path yet, so Joined builds the full name.
            if (_mode == ReadMode::Strict && !options.optional)
                _result.AddError(Joined(key), "missing required key");
            return;
        }
        const std::size_t mark = PushKey(key);
        ReadValue(member->value, field, options);
        _path.resize(mark);
    }

    // The first matching branch wins at compile time, so order matters: bool is also an integral
    // type and has to be tested before the integers, or true and false would be refused as
    // non-integers.
    template <class T> void ReadValue(const rapidjson::Value& json, T& out, FieldOptions options = {}) {
        if constexpr (std::is_same_v<T, bool>) {
            if (json.IsBool())
                out = json.GetBool();
            else
                Mismatch("true or false", json);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(json, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            ReadFloat(json, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (json.IsString())
                out.assign(json.GetString(), json.GetStringLength());
            else
                Mismatch("a string", json);
        } else if constexpr (NamedEnum<T>) {
            ReadEnum(json, out);
        } else if constexpr (detail::IsVector<T>::value) {
            ReadVector(json, out);
        } else if constexpr (detail::IsOptional<T>::value) {
            if (json.IsNull()) {
                out.reset();
                return;
            }
            // A value already present is kept and read into, so a nested record retains the fields
            // its JSON does not mention.
            if (!out)
                out.emplace();
            ReadValue(json, *out, options);
        } else if constexpr (detail::IsUniquePtr<T>::value) {
            ReadPointer(json, out, options);
        } else if constexpr (detail::IsAssetRef<T>::value) {
            if (json.IsString())
                out.SetId(std::string(json.GetString(), json.GetStringLength()));
            else if (json.IsNull())
                out.SetId({});
            else
                Mismatch("an id string or null", json);
        } else if constexpr (detail::IsStdArray<T>::value) {
            ReadFixedArray(json, out, out.size());
        } else if constexpr (detail::IsGlmVector<T>::value) {
            ReadFixedArray(json, out, detail::IsGlmVector<T>::length);
        } else if constexpr (Proxied<T>) {
            // Starting from the current value means a mismatch changes nothing: a curve given a
            // string is rebuilt from its own keys.
            auto proxy = Proxy<T>::To(out);
            ReadValue(json, proxy, options);
            out = Proxy<T>::From(std::move(proxy));
        } else if constexpr (Record<T>) {
            if (!json.IsObject()) {
                Mismatch("an object", json);
                return;
            }
            // A base record visited from within Visit shares this scope, so its keys and the
            // derived ones count together and neither set is reported as unknown.
            const Scope scope = Enter(json, nullptr);
            Visit(*this, out);
            Leave(scope);
        } else {
            static_assert(detail::kUnsupportedField<T>, "this field type has no JSON form");
        }
    }

    // Called back by a polymorphic kind with the derived record it created: reads the object that
    // named the kind into it, the discriminator key counting as known.
    template <class R> void ReadPendingMembers(R& record) {
        // The pending pair is consumed here, before Visit runs, because a polymorphic field inside
        // this record will overwrite it with its own.
        const Scope scope = Enter(*_pendingObject, _pendingDiscriminator);
        Visit(*this, record);
        Leave(scope);
    }

    void Error(std::string message) { _result.AddError(_path, std::move(message)); }
    ReadMode Mode() const { return _mode; }

private:
    // What the enclosing record needs back once a nested one is finished.
    struct Scope {
        const rapidjson::Value* object;
        std::vector<const char*> seen;
    };

    // Moves the outer key list into the returned scope rather than copying it; the clear
    // afterwards gives the moved-from vector a known empty state. Each Enter needs a matching
    // Leave, or the outer record would go on looking up keys in the nested object.
    Scope Enter(const rapidjson::Value& object, const char* alsoKnown) {
        Scope saved{_object, std::move(_seen)};
        _object = &object;
        _seen.clear();
        if (alsoKnown)
            _seen.push_back(alsoKnown);
        return saved;
    }
    void Leave(const Scope& saved);

    // Returns the old length so the caller can cut the path back. From "levelConfigs[3]" and the
    // key scenarioType it returns 15 and leaves "levelConfigs[3].scenarioType"; resizing to 15
    // undoes it.
    std::size_t PushKey(const char* key) {
        const std::size_t mark = _path.size();
        if (!_path.empty())
            _path += '.';
        _path += key;
        return mark;
    }
    std::size_t PushIndex(std::size_t index) {
        const std::size_t mark = _path.size();
        _path += '[';
        _path += std::to_string(index);
        _path += ']';
        return mark;
    }
    std::string Joined(const char* key) const { return _path.empty() ? std::string(key) : _path + "." + key; }

    void Mismatch(std::string_view expected, const rapidjson::Value& found) {
        Error("expected " + std::string(expected) + ", found " + detail::Describe(found));
    }

    // Stores the number only if T can hold it, otherwise the field keeps its value: 300 is out of
    // range for uint8_t. A number written with a fraction, even 3.0, is parsed as a double and
    // counts as a mismatch.
    template <class T> void ReadInteger(const rapidjson::Value& json, T& out) {
        if (json.IsInt64()) {
            const int64_t value = json.GetInt64();
            if constexpr (std::is_signed_v<T>) {
                if (value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                    value <= static_cast<int64_t>(std::numeric_limits<T>::max())) {
                    out = static_cast<T>(value);
                    return;
                }
            } else if (value >= 0 && static_cast<uint64_t>(value) <= std::numeric_limits<T>::max()) {
                out = static_cast<T>(value);
                return;
            }
            Error("integer " + std::to_string(value) + " is out of range");
        } else if (json.IsUint64()) {
            // Only values above the int64 maximum get here, and of the integer types only a 64-bit
            // unsigned one can hold them.
            if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(uint64_t))
                out = json.GetUint64();
            else
                Error("integer " + std::to_string(json.GetUint64()) + " is out of range");
        } else {
            Mismatch("an integer", json);
        }
    }

    template <class T> void ReadFloat(const rapidjson::Value& json, T& out) {
        if (!json.IsNumber()) {
            Mismatch("a number", json);
            return;
        }
        // Integers are accepted too, since GetDouble converts them.
        const double value = json.GetDouble();
        if (std::isnan(value) && _mode == ReadMode::Strict) {
            Error("NaN is not a usable value");
            return;
        }
        // Infinity is let through in both modes, so only finite numbers are measured: 1e39 is
        // refused for a float, whose largest value is about 3.4e38.
        if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            Error("number is out of range");
            return;
        }
        out = static_cast<T>(value);
    }

    template <class E> void ReadEnum(const rapidjson::Value& json, E& out) {
        if (json.IsInt64()) {
            const int64_t raw = json.GetInt64();
            using U = std::underlying_type_t<E>;
            // The range is checked before the cast because a narrowing cast could land on a
            // declared value: 256 in an enumeration stored as uint8_t would turn into 0.
            if (raw >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                raw <= static_cast<int64_t>(std::numeric_limits<U>::max()) &&
                IsDefined(static_cast<E>(raw))) {
                out = static_cast<E>(raw);
                return;
            }
            Error(std::to_string(raw) + " is not a " + std::string(EnumTypeName<E>()) + " value");
        } else if (json.IsString()) {
            const std::string_view name(json.GetString(), json.GetStringLength());
            if (const auto value = EnumFromName<E>(name)) {
                out = *value;
                return;
            }
            Error("\"" + std::string(name.substr(0, 40)) + "\" is not a " + std::string(EnumTypeName<E>()) +
                  " name");
        } else {
            Mismatch("a " + std::string(EnumTypeName<E>()) + " (name or number)", json);
        }
    }

    template <class V> void ReadVector(const rapidjson::Value& json, V& out) {
        if (!json.IsArray()) {
            Mismatch("an array", json);
            return;
        }
        // The array replaces the old contents instead of merging with them; a value that is not an
        // array returned earlier and left them alone.
        out.clear();
        out.reserve(json.Size());
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            const std::size_t mark = PushIndex(i);
            // Each element starts from its default and is appended even if reading it fails, so
            // positions keep matching the JSON indices. The field's options are not passed on: in
            // strict mode a null pointer element is an error even when the field is optional.
            typename V::value_type element{};
            ReadValue(json[i], element);
            out.push_back(std::move(element));
            _path.resize(mark);
        }
    }

    template <class A> void ReadFixedArray(const rapidjson::Value& json, A& out, std::size_t length) {
        // The length must match exactly, so a three-component vector given two numbers stays
        // unchanged. Past this check elements are written in place, and one that fails keeps its
        // old value beside its updated neighbours.
        if (!json.IsArray() || json.Size() != length) {
            Mismatch("an array of " + std::to_string(length) + " numbers", json);
            return;
        }
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            const std::size_t mark = PushIndex(i);
            ReadValue(json[i], out[static_cast<int>(i)]);
            _path.resize(mark);
        }
    }

    template <class B>
    void ReadPointer(const rapidjson::Value& json, std::unique_ptr<B>& out, FieldOptions options) {
        if (json.IsNull()) {
            // Null empties the pointer in either case; strict mode also reports it for a required
            // field.
            if (_mode == ReadMode::Strict && !options.optional)
                Error("expected an object, found null");
            out.reset();
            return;
        }
        if (!json.IsObject()) {
            Mismatch("an object", json);
            return;
        }
        if constexpr (PolymorphicBase<B>) {
            const auto& types = TypesOf<B>();
            const auto tag = json.FindMember(types.Discriminator().c_str());
            if (tag == json.MemberEnd() || !tag->value.IsString()) {
                Error("missing \"" + types.Discriminator() + "\" naming the kind (one of " +
                      types.KindNames() + ")");
                return;
            }
            const std::string_view name(tag->value.GetString(), tag->value.GetStringLength());
            const auto* kind = types.FindByName(name);
            if (!kind) {
                Error("unknown kind \"" + std::string(name.substr(0, 40)) + "\" (one of " +
                      types.KindNames() + ")");
                return;
            }
            // An object already of the named kind is reused, so keys absent from the JSON keep
            // their values. For another kind a new object takes its place and nothing carries
            // over. The typeid of the dereferenced pointer gives the derived type, because the
            // base is polymorphic.
            if (!out || std::type_index(typeid(*out)) != kind->type)
                out = kind->create();
            // The kind's read function takes just the reader and the record, so the JSON object is
            // handed over through these members, set right before the call.
            _pendingObject = &json;
            _pendingDiscriminator = types.Discriminator().c_str();
            kind->read(*this, *out);
        } else {
            if (!out)
                out = std::make_unique<B>();
            ReadValue(json, *out, options);
        }
    }

    ReadMode _mode;
    ReadResult& _result;
    // The object whose keys are being looked up; null until the first Enter.
    const rapidjson::Value* _object = nullptr;
    std::vector<const char*> _seen;
    // Empty at the top level; whoever extends it restores the old length afterwards.
    std::string _path;
    const rapidjson::Value* _pendingObject = nullptr;
    const char* _pendingDiscriminator = nullptr;
};

// Reads `text` into `into`, which keeps its values wherever the text says nothing. The returned
// result lists every problem; `into` may be partly filled when it is not Ok().
template <Record T> ReadResult FromJson(std::string_view text, T& into, ReadMode mode = ReadMode::Lenient) {
    ReadResult result;
    Document document;
    // Nothing has been written to `into` yet, so text that does not parse leaves it untouched, as
    // does a top-level value that is not an object.
    if (!ParseDocument(text, mode, document, result))
        return result;
    if (!document.IsObject()) {
        result.AddError({}, "expected a JSON object at the top, found " + detail::Describe(document));
        return result;
    }
    Reader reader(mode, result);
    reader.ReadValue(document, into);
    return result;
}

} // namespace engine::json
