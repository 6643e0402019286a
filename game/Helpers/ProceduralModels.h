#pragma once
#include "engine/math/Math.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Helpers {

// The game ships no model files: every aircraft, building and the sea are built from the engine's
// primitive meshes. Each part is a child object with its own mesh and colour, so effects can tint or
// detach pieces later.
struct ProceduralModels {
    // Adds a coloured primitive as a child of `parent`. `shape` is "box", "cylinder", "cone", "sphere",
    // "capsule" or "plane"; `size` scales the unit primitive.
    static engine::GameObject& AddPart(engine::GameObject& parent, const std::string& name,
                                       const std::string& shape, engine::Vec3 position, engine::Vec3 size,
                                       engine::Color color, engine::Vec3 eulerDegrees = engine::Vec3(0.f));

    // The model of an aircraft type by its name ("DropDrone", "Bayraktar", "Apache", "FakeHeli",
    // "FakeJet", "FakeBomber"); an unknown name gets a plain drone.
    static void BuildAircraft(engine::GameObject& root, const std::string& aircraftType);
    // A home-base building of the given unit name ("Radar", "AntiAir", "ShootingRange", "Airport", "Fuel").
    static void BuildBaseUnit(engine::GameObject& root, const std::string& unitType);
    // A sea plane of `size` metres whose texture the renderer scrolls; "Water" selects the sea shader.
    static void BuildSea(engine::GameObject& root, float size);
};

} // namespace Helpers
