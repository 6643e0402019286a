#pragma once
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a scene object. The engine calls the hooks:
//   Awake once the object is assembled and active, OnEnable/OnDisable as it becomes (in)active,
//   Start before the first Update, Update and LateUpdate every frame while active and enabled,
//   OnDestroy when it leaves the scene, OnApplicationPause on pause and resume, and the physics
//   contact hooks.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    // Kept beside the object: the transform is asked for more than anything else, and a call into
    // GameObject for an address that never changes cost more than the work most callers do with it.
    Transform& transform() const { return *_transform; }
    Engine& engine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The engine's own versions note that the component's class has none of its own, so the frame loop
    // stops calling them: most components of a battle have neither.
    virtual void Update() { _withoutHooks |= kWithoutUpdate; }
    virtual void LateUpdate() { _withoutHooks |= kWithoutLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr; // the object's own, set with _gameObject
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
    static constexpr unsigned char kWithoutUpdate = 1;
    static constexpr unsigned char kWithoutLateUpdate = 2;
    unsigned char _withoutHooks = 0;
};

} // namespace engine
