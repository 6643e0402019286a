/*
 * Switches components on and off, involving the engine only when a hook may be due.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Engine& Component::engine() const {
    return _gameObject->engine();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Awake or while the object is inactive only the flag changes; WakeComponent reads it
    // later.
    if (!_awoken || !_gameObject->ActiveInHierarchy() || IsDestroying())
        return;
    if (enabled)
        engine().CallEnable(*this);
    else
        engine().CallDisable(*this);
}

} // namespace engine
