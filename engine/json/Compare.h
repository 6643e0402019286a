#pragma once
#include "engine/json/Fields.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

// Equality and deep copy of records through their Visit lists. Two records of the same type are walked
// side by side: each visit collects the addresses of the fields in list order, and the field lists of
// the two records are then compared or copied pairwise.
namespace engine::json {

namespace detail {

struct FieldOps {
    bool (*equal)(const void* a, const void* b, std::string& path);
    void (*copy)(const void* from, void* to);
};

struct FieldSlot {
    const char* name;
    void* address;
    const FieldOps* ops;
};

} // namespace detail

class FieldCollector {
public:
    template <class T> void operator()(const char* name, T& field, FieldOptions = {});

    template <class R> static std::vector<detail::FieldSlot> Of(const R& record) {
        FieldCollector collector;
        Visit(collector, const_cast<R&>(record));
        return std::move(collector._slots);
    }
    const std::vector<detail::FieldSlot>& Slots() const { return _slots; }

private:
    std::vector<detail::FieldSlot> _slots;
};

namespace detail {

template <class> inline constexpr bool kUncomparableField = false;

inline bool EqualSlots(const std::vector<FieldSlot>& a, const std::vector<FieldSlot>& b, std::string& path) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t mark = path.size();
        if (!path.empty())
            path += '.';
        path += a[i].name;
        if (!a[i].ops->equal(a[i].address, b[i].address, path))
            return false;
        path.resize(mark);
    }
    return true;
}

inline void CopySlots(const std::vector<FieldSlot>& from, const std::vector<FieldSlot>& to) {
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        from[i].ops->copy(from[i].address, to[i].address);
}

template <class T> bool EqualValue(const T& a, const T& b, std::string& path);
template <class T> void CopyValue(const T& from, T& to);

template <class T> bool EqualErased(const void* a, const void* b, std::string& path) {
    return EqualValue(*static_cast<const T*>(a), *static_cast<const T*>(b), path);
}
template <class T> void CopyErased(const void* from, void* to) {
    CopyValue(*static_cast<const T*>(from), *static_cast<T*>(to));
}
template <class T> inline constexpr FieldOps kOpsFor{&EqualErased<T>, &CopyErased<T>};

template <class T> bool EqualValue(const T& a, const T& b, std::string& path) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return a == b;
    } else if constexpr (IsVector<T>::value) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t mark = path.size();
            path += "[" + std::to_string(i) + "]";
            if (!EqualValue<typename T::value_type>(a[i], b[i], path))
                return false;
            path.resize(mark);
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (a.has_value() != b.has_value())
            return false;
        return !a || EqualValue(*a, *b, path);
    } else if constexpr (IsUniquePtr<T>::value) {
        using B = typename T::element_type;
        if (!a || !b)
            return !a && !b;
        if constexpr (PolymorphicBase<B>) {
            if (typeid(*a) != typeid(*b))
                return false;
            const auto* kind = TypesOf<B>().FindByType(typeid(*a));
            if (!kind)
                throw std::logic_error("cannot compare an unregistered kind " + TypeName(typeid(*a)));
            FieldCollector ca, cb;
            kind->collect(ca, *a);
            kind->collect(cb, *b);
            return EqualSlots(ca.Slots(), cb.Slots(), path);
        } else {
            return EqualValue(*a, *b, path);
        }
    } else if constexpr (IsAssetRef<T>::value) {
        return a.Id() == b.Id();
    } else if constexpr (IsStdArray<T>::value || IsGlmVector<T>::value) {
        return a == b;
    } else if constexpr (Proxied<T>) {
        return EqualValue(Proxy<T>::To(a), Proxy<T>::To(b), path);
    } else if constexpr (Record<T>) {
        return EqualSlots(FieldCollector::Of(a), FieldCollector::Of(b), path);
    } else {
        static_assert(kUncomparableField<T>, "this field type cannot be compared");
    }
}

template <class T> void CopyValue(const T& from, T& to) {
    if constexpr (IsVector<T>::value) {
        to.clear();
        to.reserve(from.size());
        for (const auto& element : from) {
            typename T::value_type copy{};
            CopyValue<typename T::value_type>(element, copy);
            to.push_back(std::move(copy));
        }
    } else if constexpr (IsOptional<T>::value) {
        if (!from) {
            to.reset();
            return;
        }
        to.emplace();
        CopyValue(*from, *to);
    } else if constexpr (IsUniquePtr<T>::value) {
        using B = typename T::element_type;
        if (!from) {
            to.reset();
            return;
        }
        if constexpr (PolymorphicBase<B>) {
            const auto* kind = TypesOf<B>().FindByType(typeid(*from));
            if (!kind)
                throw std::logic_error("cannot copy an unregistered kind " + TypeName(typeid(*from)));
            auto copy = kind->create();
            FieldCollector source, target;
            kind->collect(source, const_cast<B&>(*from));
            kind->collect(target, *copy);
            CopySlots(source.Slots(), target.Slots());
            to = std::move(copy);
        } else {
            auto copy = std::make_unique<B>();
            CopyValue(*from, *copy);
            to = std::move(copy);
        }
    } else if constexpr (Proxied<T> && !std::is_copy_assignable_v<T>) {
        to = Proxy<T>::From(Proxy<T>::To(from));
    } else if constexpr (Record<T>) {
        CopySlots(FieldCollector::Of(from), FieldCollector::Of(to));
    } else {
        // Scalars, strings, enumerations, fixed arrays, asset references (the copy points at the same
        // asset) and proxied values that copy as themselves.
        to = from;
    }
}

} // namespace detail

template <class T> void FieldCollector::operator()(const char* name, T& field, FieldOptions) {
    _slots.push_back({name, &field, &detail::kOpsFor<T>});
}

// Field-by-field equality (two NaNs count as equal, asset references compare by id).
template <Record T> bool Equal(const T& a, const T& b) {
    std::string path;
    return detail::EqualValue(a, b, path);
}

// The path of the first field where `a` and `b` differ ("" when the records themselves differ in
// kind), or nullopt when they are equal. Tests print it.
template <Record T> std::optional<std::string> FirstDifference(const T& a, const T& b) {
    std::string path;
    if (detail::EqualValue(a, b, path))
        return std::nullopt;
    return path;
}

// A copy that shares nothing with `source`: every nested record, list, optional and owned pointer is
// copied. Asset references keep pointing at the assets they were bound to.
template <Record T> T Clone(const T& source) {
    T copy{};
    detail::CopyValue(source, copy);
    return copy;
}

} // namespace engine::json
