#pragma once
#include "engine/json/Fields.h"
#include "engine/json/Issue.h"

#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::json {

// The assets of a loaded tree by type and id, and the binding of AssetRef fields to them. Assets are
// registered by address, so the tree must stay where it is (held by a unique_ptr, its lists no longer
// changed) for as long as references into it are used.
class AssetRegistry {
public:
    // Registers every asset in `root` (a record T with an AssetId function, also when held by a
    // polymorphic pointer, under both its base and its own type). Duplicate or empty ids are errors.
    template <Record T> void Collect(T& root, ReadResult& result);
    // Binds every AssetRef in `root`; an id naming no asset of that type, or a missing id in a field
    // that is not optional, is an error.
    template <Record T> void Resolve(T& root, ReadResult& result) const;

    template <class T> const T* Find(std::string_view id) const {
        const auto found = _assets.find({std::type_index(typeid(T)), std::string(id)});
        return found == _assets.end() ? nullptr : static_cast<const T*>(found->second.address);
    }
    // Ids of one asset type, in id order (for "one of ..." messages).
    std::vector<std::string> IdsOf(std::type_index type) const;
    std::size_t Count() const { return _assets.size(); }

private:
    friend class ReferenceWalker;
    struct Entry {
        const void* address;
        std::string path;
    };
    std::map<std::pair<std::type_index, std::string>, Entry> _assets;
};

class ReferenceWalker {
public:
    ReferenceWalker(AssetRegistry* collectInto, const AssetRegistry* resolveFrom, ReadResult& result)
        : _collectInto(collectInto), _resolveFrom(resolveFrom), _result(result) {}

    template <class T> void operator()(const char* key, T& field, FieldOptions options = {}) {
        const std::size_t mark = _path.size();
        if (!_path.empty())
            _path += '.';
        _path += key;
        WalkValue(field, options);
        _path.resize(mark);
    }

    template <class T> void WalkValue(T& value, FieldOptions options) {
        if constexpr (detail::IsVector<T>::value) {
            if constexpr (!std::is_same_v<typename T::value_type, bool>) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const std::size_t mark = _path.size();
                    _path += "[" + std::to_string(i) + "]";
                    WalkValue(value[i], {});
                    _path.resize(mark);
                }
            }
        } else if constexpr (detail::IsOptional<T>::value) {
            if (value)
                WalkValue(*value, options);
        } else if constexpr (detail::IsUniquePtr<T>::value) {
            using B = typename T::element_type;
            if (!value)
                return;
            if constexpr (PolymorphicBase<B>) {
                if constexpr (Asset<B>)
                    Register<B>(*value);
                if (const auto* kind = TypesOf<B>().FindByType(typeid(*value)))
                    kind->walk(*this, *value);
            } else if constexpr (Record<B>) {
                WalkRecord(*value);
            }
        } else if constexpr (detail::IsAssetRef<T>::value) {
            Bind(value, options);
        } else if constexpr (Record<T>) {
            WalkRecord(value);
        }
    }

    template <class R> void WalkRecord(R& record) {
        if constexpr (Asset<R>)
            Register<R>(record);
        Visit(*this, record);
    }

private:
    template <class R> void Register(const R& asset) {
        if (!_collectInto)
            return;
        std::string id = AssetId(asset);
        if (id.empty()) {
            _result.AddError(_path, "a " + TypeName(typeid(R)) + " needs an id");
            return;
        }
        const auto key = std::make_pair(std::type_index(typeid(R)), id);
        const auto [where, added] = _collectInto->_assets.emplace(key, AssetRegistry::Entry{&asset, _path});
        // An asset held by a polymorphic pointer registers under its base and its own type; one
        // report per asset is enough.
        if (!added && _lastDuplicatePath != _path) {
            _lastDuplicatePath = _path;
            _result.AddError(_path, "duplicate id \"" + id + "\" (also used at " + where->second.path + ")");
        }
    }

    template <class A> void Bind(AssetRef<A>& reference, FieldOptions options) {
        if (!_resolveFrom)
            return;
        if (reference.Id().empty()) {
            reference.Bind(nullptr);
            if (!options.optional)
                _result.AddError(_path, "missing reference to a " + TypeName(typeid(A)));
            return;
        }
        const A* target = _resolveFrom->Find<A>(reference.Id());
        reference.Bind(target);
        if (!target) {
            std::string known;
            for (const auto& id : _resolveFrom->IdsOf(typeid(A)))
                known += (known.empty() ? "" : ", ") + id;
            _result.AddError(_path, "no " + TypeName(typeid(A)) + " with id \"" + reference.Id() +
                                        "\" (known: " + (known.empty() ? "none" : known) + ")");
        }
    }

    AssetRegistry* _collectInto;
    const AssetRegistry* _resolveFrom;
    ReadResult& _result;
    std::string _path;
    std::string _lastDuplicatePath;
};

template <Record T> void AssetRegistry::Collect(T& root, ReadResult& result) {
    ReferenceWalker walker(this, nullptr, result);
    walker.WalkRecord(root);
}

template <Record T> void AssetRegistry::Resolve(T& root, ReadResult& result) const {
    ReferenceWalker walker(nullptr, this, result);
    walker.WalkRecord(root);
}

} // namespace engine::json
