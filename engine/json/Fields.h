#pragma once
#include "engine/json/Enum.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

// A record lists its fields once, in file order, in a Visit function template found by
// argument-dependent lookup:
//
//     template <class V> void Visit(V& v, CurrencyEntity& r) {
//         v("currencyID", r.currencyID);
//         v("amount", r.amount);
//     }
//
// The writer, the reader, equality, deep copy and reference resolution all walk that one list, so a field
// cannot be added to one of them and forgotten in another. A derived record visits its base first:
//
//     template <class V> void Visit(V& v, ApacheConfig& r) {
//         Visit(v, static_cast<AircraftConfig&>(r));
//         v("rocketsAmount", r.rocketsAmount);
//     }
//
// Field kinds: bool, integers, float/double, std::string, enumerations (NamedEnum), std::vector,
// std::optional (an absent value), std::array, Vec2/Vec3/Vec4/Quat (number arrays), engine::Curve,
// nested records, std::unique_ptr<Base> of a registered polymorphic base, and AssetRef<T>.
namespace engine {

// A curve is kept as its list of keys; the visit lives beside Keyframe's namespace so lookup finds it.
template <class V> void Visit(V& v, Keyframe& k) {
    v("time", k.time);
    v("value", k.value);
    v("inTangent", k.inTangent);
    v("outTangent", k.outTangent);
}

} // namespace engine

namespace engine::json {

struct FieldOptions {
    // Strict reading (configuration) reports a missing key unless the field is optional.
    bool optional = false;
};
inline constexpr FieldOptions Optional{true};

// A reference to an asset elsewhere in the loaded tree, stored in the file as the asset's id and bound
// to the asset after loading (AssetRegistry). A record type is an asset when an AssetId(const T&)
// function returning its id is found for it.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }
    void SetId(std::string id) {
        _id = std::move(id);
        _target = nullptr;
    }
    const T* Get() const { return _target; }
    void Bind(const T* target) { _target = target; }

    const T* operator->() const { return _target; }
    const T& operator*() const { return *_target; }
    explicit operator bool() const { return _target != nullptr; }

private:
    std::string _id;
    const T* _target = nullptr;
};

template <class T>
concept Asset = requires(const T& asset) {
    { AssetId(asset) } -> std::convertible_to<std::string>;
};

// A value kept in the file in another shape (a curve as its list of keys).
template <class T> struct Proxy;

template <class T>
concept Proxied = requires(const T& value, typename Proxy<T>::Type proxy) {
    { Proxy<T>::To(value) } -> std::convertible_to<typename Proxy<T>::Type>;
    { Proxy<T>::From(std::move(proxy)) } -> std::convertible_to<T>;
};

template <> struct Proxy<Curve> {
    using Type = std::vector<Keyframe>;
    static Type To(const Curve& curve) { return curve.Keys(); }
    static Curve From(Type keys) { return Curve(std::move(keys)); }
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsGlmVector : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q> struct IsGlmVector<glm::vec<L, T, Q>> : std::true_type {
    static constexpr int length = L;
};
template <class T, glm::qualifier Q> struct IsGlmVector<glm::qua<T, Q>> : std::true_type {
    static constexpr int length = 4;
};

// Stands in for every visitor when asking whether a type has a field list.
struct ProbeVisitor {
    template <class T> void operator()(const char*, T&, FieldOptions = {}) {}
};

} // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, detail::ProbeVisitor& visitor) {
    Visit(visitor, record);
};

class Reader;
class Writer;
class FieldCollector;
class ReferenceWalker;

// The kinds a polymorphic base can hold, each under a name written in the record's discriminator key:
//
//     const engine::json::Polymorphic<AircraftConfig>& PolymorphicTypes(AircraftConfig*);   // header
//
//     const engine::json::Polymorphic<AircraftConfig>& PolymorphicTypes(AircraftConfig*) {  // .cpp
//         static const auto types = engine::json::Polymorphic<AircraftConfig>("kind")
//             .Add<ApacheConfig>("ApacheConfig").Add<FakeAircraftConfig>("FakeAircraftConfig");
//         return types;
//     }
//
// The .cpp that registers the kinds includes "engine/json/Archive.h".
template <class Base> class Polymorphic {
public:
    struct Kind {
        std::string name;
        std::type_index type;
        std::unique_ptr<Base> (*create)();
        void (*read)(Reader&, Base&);
        void (*write)(Writer&, const Base&);
        void (*collect)(FieldCollector&, Base&);
        void (*walk)(ReferenceWalker&, Base&);
    };

    explicit Polymorphic(std::string discriminator = "kind") : _discriminator(std::move(discriminator)) {}

    template <class Derived> Polymorphic& Add(std::string name);

    const std::string& Discriminator() const { return _discriminator; }
    const std::vector<Kind>& Kinds() const { return _kinds; }
    const Kind* FindByName(std::string_view name) const {
        for (const auto& kind : _kinds)
            if (kind.name == name)
                return &kind;
        return nullptr;
    }
    const Kind* FindByType(std::type_index type) const {
        for (const auto& kind : _kinds)
            if (kind.type == type)
                return &kind;
        return nullptr;
    }
    std::string KindNames() const {
        std::string names;
        for (const auto& kind : _kinds)
            names += (names.empty() ? "" : ", ") + kind.name;
        return names;
    }

private:
    std::string _discriminator;
    std::vector<Kind> _kinds;
};

template <class Base>
concept PolymorphicBase = std::has_virtual_destructor_v<Base> && requires(Base* tag) {
    { PolymorphicTypes(tag) } -> std::same_as<const Polymorphic<Base>&>;
};

template <PolymorphicBase Base> const Polymorphic<Base>& TypesOf() {
    return PolymorphicTypes(static_cast<Base*>(nullptr));
}

// A readable name of a C++ type for messages ("Configs::AircraftConfig").
std::string TypeName(const std::type_info& type);

} // namespace engine::json
