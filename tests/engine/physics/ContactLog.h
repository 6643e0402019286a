#pragma once
// A component the physics tests put on their objects to hear the contact hooks in the order they come.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <string>
#include <vector>

namespace physics_test_support {

// Writes down every contact hook its object hears, as "<object> <hook> <other object>", and keeps the
// last collision it was told of.
struct ContactLog : engine::Component {
    std::vector<std::string>* log = nullptr;
    explicit ContactLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter(engine::Collider& other) override {
        log->push_back(gameObject().name + " enter " + other.gameObject().name);
    }
    void OnTriggerExit(engine::Collider& other) override {
        log->push_back(gameObject().name + " exit " + other.gameObject().name);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        log->push_back(gameObject().name + " hit " + c.gameObject()->name);
        lastCollision = c;
    }
    engine::Collision lastCollision;
};

} // namespace physics_test_support
