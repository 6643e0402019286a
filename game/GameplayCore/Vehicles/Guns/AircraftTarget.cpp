#include "GameplayCore/Vehicles/Guns/AircraftTarget.h"

#include "GameplayCore/Destruction/IDamageable.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

IDamageable* AircraftTarget::Find(engine::Engine& engine) {
    // The player's aircraft is the one damageable scene component of a level.
    IDamageable* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& object) {
        if (found || object.IsDestroying() || !object.ActiveInHierarchy())
            return;
        for (const auto& component : object.Components())
            if (auto* damageable = dynamic_cast<IDamageable*>(component.get()); damageable && !found)
                found = damageable;
    });
    return found;
}

engine::Vec3 AircraftTarget::BodyPosition(const IDamageable& aircraft) {
    if (engine::Transform* body = aircraft.Body())
        return body->Position();
    const auto* component = dynamic_cast<const engine::Component*>(&aircraft);
    return component ? component->transform().Position() : engine::Vec3(0.f);
}

float AircraftTarget::IdleOrbitDistance(const IDamageable&, float) {
    return 0.f;
}

void AircraftTarget::TakeDamage(IDamageable& aircraft, float amount) {
    aircraft.TakeDamage(amount);
}

engine::GameObject* AircraftTarget::ObjectOf(IDamageable& aircraft) {
    auto* component = dynamic_cast<engine::Component*>(&aircraft);
    return component ? &component->gameObject() : nullptr;
}

} // namespace GameplayCore
