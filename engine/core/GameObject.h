#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return _engine; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date as objects are switched and re-parented: every enabled-check of every component
    // asks it, many times a frame.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Remembered per type until the object's components change: UI layout, hit tests and physics ask the
    // same objects for the same components many times a frame, and each answer is a dynamic_cast walk.
    template <class T> T* GetComponent() const { return static_cast<T*>(Remembered<T>().found); }
    // Calls fn(T&) for each component of type T, in order, as GetComponents lists them. The remembered
    // lookup knows whether there are none or one, as there nearly always are, without a list or a cast.
    template <class T, class Fn> void ForEachComponent(Fn&& fn) const {
        const Lookup l = Remembered<T>(); // a copy: fn may look up more and move the list
        if (!l.found)
            return;
        if (!l.several) {
            fn(*static_cast<T*>(l.found));
            return;
        }
        for (T* t : GetComponents<T>())
            fn(*t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
                out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (Transform* child : _transform.Children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (auto* c = t->gameObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    // Takes up a change of this object's own switch or of its parent, down the subtree as far as it
    // changes anything.
    void RefreshActiveInHierarchy();
    // Every change to the component list, or to whether one of them is on its way out, calls this.
    void ForgetLookups() const {
        _lookups.clear();
        _directKnown = 0;
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
                out.push_back(t);
        for (Transform* child : _transform.Children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Engine& _engine;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    struct Lookup {
        const std::type_info* type;
        void* found;  // the first T*, or null: a miss is remembered too
        bool several; // more than one T
    };
    template <class T> Lookup Find() const {
        T* found = nullptr;
        bool several = false;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                if (found) {
                    several = true;
                    break;
                }
                found = t;
            }
        return {&typeid(T), static_cast<void*>(found), several};
    }
    // The first types the program asks for (the UI's and the physics' own, which every frame asks of every
    // element and body) have a place of their own: no search through the list, and no call.
    template <class T> [[gnu::always_inline]] Lookup Remembered() const {
        const unsigned index = LookupSlot<T>();
        if (index < kDirectLookups && (_directKnown >> index & 1u))
            return {&typeid(T), _directFound[index], (_directSeveral >> index & 1u) != 0};
        return Recall<T>();
    }
    template <class T> Lookup Recall() const {
        if (const unsigned index = LookupSlot<T>(); index < kDirectLookups) {
            const Lookup l = Find<T>();
            const uint32_t bit = 1u << index;
            _directFound[index] = l.found;
            _directSeveral = l.several ? (_directSeveral | bit) : (_directSeveral & ~bit);
            _directKnown |= bit;
            return l;
        }
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : _lookups)
            if (l.type == type)
                return l;
        if (_lookups.size() >= kMaxLookups)
            _lookups.clear();
        _lookups.push_back(Find<T>());
        return _lookups.back();
    }
    // A number for each type asked for, in the order the program first asks for them.
    static unsigned NextLookupSlot();
    template <class T> [[gnu::always_inline]] static unsigned LookupSlot() {
        static const unsigned slot = NextLookupSlot();
        return slot;
    }
    static constexpr size_t kMaxLookups = 16;
    static constexpr unsigned kDirectLookups = 32;
    mutable std::vector<Lookup> _lookups;
    mutable void* _directFound[kDirectLookups] = {};
    mutable uint32_t _directKnown = 0; // bit n: _directFound[n] holds the answer for slot n
    mutable uint32_t _directSeveral = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr; // the scene of a root object; children report their root's
    size_t _sceneIndex = 0;
    bool _underConstruction = false; // made inside a construction block that has not ended yet  // where it
                                     // sits in its scene's list, so taking it out needs no search
};

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

} // namespace engine
