#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "GameplayCore/Vehicles/VehicleModel.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace GameplayCore {

class ShipTurret;
class Vehicle;
class VehicleCanvas;

// Turns a model into scene objects: every part a breakable piece (mesh of its real size, collider,
// rigid body, body part), turrets on their mounts, fires and explosions at their points, the floating
// canvas and the first-level arrow. The vehicle templates put these together.
struct VehicleBuilder {
    // Adds the model's parts under `body`; parts that name an anchor go under that anchor's object.
    static void AddParts(engine::GameObject& body, const VehicleModel& model, TeamType team);
    // A turret of the model `turretModel` on every anchor whose name starts with `prefix`.
    static std::vector<ShipTurret*> AddTurrets(engine::GameObject& body, const VehicleModel& model,
                                               const std::string& prefix, const std::string& turretModel,
                                               TeamType team);
    // Fires at the anchors named "Fire...", in file order (one end of the hull to the other).
    static std::vector<engine::ParticleSystem*> AddFires(engine::GameObject& body, const VehicleModel& model,
                                                         float scale);
    static std::vector<engine::ParticleSystem*> AddExplosions(engine::GameObject& body, const VehicleModel& model,
                                                              float scale);
    // An empty object at the anchor (or at the origin when the model has no such anchor).
    static engine::Transform& AddPoint(engine::GameObject& parent, const VehicleModel& model, const std::string& anchor);
    static VehicleCanvas* AddCanvas(engine::GameObject& root, const VehicleModel& model, TeamType team);
    static void AddTutorArrow(engine::GameObject& root, const VehicleModel& model);
    static void AddTargetBody(Vehicle& vehicle, const VehicleModel& model);
    // The sprites of the floating canvases, registered once.
    static void RegisterSprites();
};

} // namespace GameplayCore
