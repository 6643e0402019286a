/*
 * Turns a record tree into compact JSON text. ToJson sets up the buffer and the output, then
 * WriteValue picks a JSON form from the value's type at compile time. For a record it opens an
 * object and lets Visit call the writer back for the fields; operator() writes the key and goes
 * back into WriteValue for the value. Polymorphic pointers go through the type registry, which
 * supplies the kind's name and write function. Everything goes to one shared rapidjson stream, so
 * keys, values and start and end calls must nest correctly.
 */
#pragma once
#include "engine/json/Fields.h"

#include "engine/json/RapidJson.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine::json {

namespace detail {
// Depends on a template parameter so that the static_assert in WriteValue fails only for a type
// that reaches that branch; a plain false could be rejected even if the branch were never used.
template <class> inline constexpr bool kUnwritableField = false;
// Shortest text that reads back as the same value; "Infinity", "-Infinity" and "NaN" for the
// non-finite ones (the reader's NaN/Inf flag accepts exactly these). Returns the length written.
std::size_t FormatNumber(float value, char (&buffer)[64]);
std::size_t FormatNumber(double value, char (&buffer)[64]);
} // namespace detail

// Writes records compactly: keys in field order, no whitespace, enumerations as integers.
class Writer {
public:
    using Output = rapidjson::Writer<StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, StackAllocator,
                                     rapidjson::kWriteNanAndInfFlag>;

    explicit Writer(Output& out) : _out(out) {}

    // The options are ignored, so a field marked optional still gets its key and a value.
    template <class T> void operator()(const char* key, const T& field, FieldOptions = {}) {
        _out.Key(key, static_cast<rapidjson::SizeType>(std::strlen(key)));
        WriteValue(field);
    }

    template <class T> void WriteValue(const T& value) {
        // bool must be tested before the integer branches: it is an integral type too and would
        // otherwise come out as 0 or 1.
        if constexpr (std::is_same_v<T, bool>) {
            _out.Bool(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            _out.Int64(static_cast<int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            _out.Uint64(static_cast<uint64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            char buffer[64];
            const std::size_t length = detail::FormatNumber(value, buffer);
            // RawValue copies the text as it is, without quotes, so FormatNumber alone decides how
            // a number looks, including the bare words for non-finite values.
            _out.RawValue(buffer, length, rapidjson::kNumberType);
        } else if constexpr (std::is_same_v<T, std::string>) {
            _out.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
        } else if constexpr (NamedEnum<T>) {
            _out.Int64(static_cast<int64_t>(value));
        } else if constexpr (detail::IsVector<T>::value) {
            _out.StartArray();
            for (const auto& element : value)
                WriteValue(element);
            _out.EndArray();
        } else if constexpr (detail::IsOptional<T>::value) {
            // An absent value is written as its default, so a tree read back has every record present.
            if (value)
                WriteValue(*value);
            else
                WriteValue(typename T::value_type{});
        } else if constexpr (detail::IsUniquePtr<T>::value) {
            WritePointer(value);
        } else if constexpr (detail::IsAssetRef<T>::value) {
            // Only the id is written, never the asset the reference is bound to; a reference
            // without an id becomes null.
            if (value.Id().empty())
                _out.Null();
            else
                WriteValue(value.Id());
        } else if constexpr (detail::IsStdArray<T>::value) {
            _out.StartArray();
            for (const auto& element : value)
                WriteValue(element);
            _out.EndArray();
        } else if constexpr (detail::IsGlmVector<T>::value) {
            _out.StartArray();
            for (int i = 0; i < detail::IsGlmVector<T>::length; ++i)
                WriteValue(value[i]);
            _out.EndArray();
        } else if constexpr (Proxied<T>) {
            WriteValue(Proxy<T>::To(value));
        } else if constexpr (Record<T>) {
            _out.StartObject();
            WriteMembers(value);
            _out.EndObject();
        } else {
            static_assert(detail::kUnwritableField<T>, "this field type has no JSON form");
        }
    }

    // Visit lists take records by non-const reference so one list serves reading too; writing only
    // reads through it.
    template <class R> void WriteMembers(const R& record) { Visit(*this, const_cast<R&>(record)); }

private:
    template <class B> void WritePointer(const std::unique_ptr<B>& pointer) {
        if (!pointer) {
            _out.Null();
            return;
        }
        if constexpr (PolymorphicBase<B>) {
            const auto& types = TypesOf<B>();
            // Looks up the object's actual type, not B, and does so before writing anything for
            // this pointer, so an unregistered kind throws without opening its own object.
            const auto* kind = types.FindByType(typeid(*pointer));
            if (!kind)
                throw std::logic_error("cannot write a " + TypeName(typeid(*pointer)) +
                                       ": it is not a registered kind of " + TypeName(typeid(B)));
            _out.StartObject();
            _out.Key(types.Discriminator().c_str(),
                     static_cast<rapidjson::SizeType>(types.Discriminator().size()));
            _out.String(kind->name.c_str(), static_cast<rapidjson::SizeType>(kind->name.size()));
            // The object is already open with the discriminator as its first key, so the kind's
            // write must add members only, not braces of its own.
            kind->write(*this, *pointer);
            _out.EndObject();
        } else {
            WriteValue(*pointer);
        }
    }

    // Held by reference, so the output must outlive the writer.
    Output& _out;
};

template <Record T> std::string ToJson(const T& record) {
    StringBuffer buffer;
    Writer::Output out(buffer);
    Writer writer(out);
    writer.WriteValue(record);
    // The text lives in the local buffer, so it is copied into the returned string.
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace engine::json
