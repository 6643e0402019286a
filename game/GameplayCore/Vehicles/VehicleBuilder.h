#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/model/BuiltModel.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ModelAnimator;
class ParticleSystem;
class Transform;
} // namespace engine

namespace GameplayCore {

class ShipTurret;
class Vehicle;
class VehicleCanvas;

// Gives a model built from content/models the game's components: every part flagged as a piece
// becomes a breakable body part, turrets go on their mounts, fires and explosions on their points, and
// the floating canvas, the first-level arrow and the target box where the model's anchors say.
// Parts painted "TeamHull" or "TeamAccent" take the colours of the vehicle's side.
struct VehicleBuilder {
    // Builds `modelName` under `root` and turns its pieces into body parts.
    static engine::BuiltModel Build(const std::string& modelName, engine::GameObject& root, TeamType team);
    // A turret of `turretModel` on every anchor of `model` whose name starts with `prefix`.
    static std::vector<ShipTurret*> AddTurrets(const engine::BuiltModel& model, const std::string& prefix,
                                               const std::string& turretModel, TeamType team);
    // Fires on the anchors named "Fire ...", in file order (one end of the hull to the other).
    static std::vector<engine::ParticleSystem*> AddFires(const engine::BuiltModel& model, float scale);
    static std::vector<engine::ParticleSystem*> AddExplosions(const engine::BuiltModel& model,
                                                              engine::GameObject& fallback, float scale);
    static VehicleCanvas* AddCanvas(engine::GameObject& root, const engine::BuiltModel& model, TeamType team);
    static void AddTutorArrow(engine::GameObject& root, const engine::BuiltModel& model);
    static void AddTargetBody(Vehicle& vehicle, const engine::BuiltModel& model);
    // The hull's "Destroy" animation: the clip `clipName` of content/animations.
    static engine::ModelAnimator* AddDestroyAnimation(engine::GameObject& body, const std::string& clipName);
    // The sprites of the floating canvases, registered once.
    static void RegisterSprites();
};

} // namespace GameplayCore
