#pragma once
#include <memory>
#include <string>

namespace engine {

class Engine;

// Base of scene objects and components. Each carries a life token: handles and owner-aware event
// listeners hold a weak reference to it, so they read as dead the moment the object leaves the scene.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const void> LifeToken() const { return _life; }
    bool IsAlive() const { return _life != nullptr; }
    // True from Destroy() until the end of the frame, when the object actually goes.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class Engine;
    void Kill() { _life.reset(); }

    bool _destroying = false;

private:
    std::shared_ptr<char> _life;
};

// A non-owning handle to a scene object or component that reads as null once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target)
            _life = target->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace engine
