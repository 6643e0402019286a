/*
 * Checks vehicle-related numbers and names of a configuration and reports each bad one as a path
 * with a message. Validate builds a temporary VehicleChecker, whose Run walks the destroyable
 * objects and then the four lists of vehiclesPackConfig. The small helpers test one value each and
 * append to the shared _issues list, so checking goes on after a failure and one pass reports
 * every problem it finds. An empty result means all these checks passed.
 */
#include "Configs/VehiclesPackConfigValidator.h"

#include "Configs/MainGameConfig.h"
#include "Configs/VehicleConfig.h"

#include <fmt/format.h>

#include <cmath>

namespace Configs {

namespace {

class VehicleChecker {
public:
    explicit VehicleChecker(const MainGameConfig& root)
        : _root(root), _config(root.vehiclesPackConfig), _path("vehiclesPackConfig") {}

    // Good for one call per checker, because the collected issues are moved out at the end. The
    // dynamic_cast picks VehicleConfig and the kinds derived from it; other destroyable objects,
    // and null entries, give nullptr and are skipped. The index in the path still counts them, so
    // it matches the position in the configuration's list.
    std::vector<engine::json::Issue> Run() {
        for (std::size_t i = 0; i < _root.destroyableObjectConfigs.size(); ++i)
            if (const auto* vehicle =
                    dynamic_cast<const VehicleConfig*>(_root.destroyableObjectConfigs[i].get());
                vehicle && !(vehicle->hp > 0.f))
                Fail(fmt::format("destroyableObjectConfigs[{}].hp", i),
                     fmt::format("must be positive, not {}", vehicle->hp));
        for (std::size_t i = 0; i < _config.shipMovementConfigs.size(); ++i) {
            const auto& movement = _config.shipMovementConfigs[i];
            Positive(At("shipMovementConfigs", i, "maxSpeed"), movement.maxSpeed);
            Positive(At("shipMovementConfigs", i, "obstacleCheckerFrequency"),
                     movement.obstacleCheckerFrequency);
            NotNegative(At("shipMovementConfigs", i, "obstacleCheckerDistance"),
                        movement.obstacleCheckerDistance);
        }
        for (std::size_t i = 0; i < _config.antiAirGunConfigs.size(); ++i) {
            const auto& gun = _config.antiAirGunConfigs[i];
            Positive(At("antiAirGunConfigs", i, "roundsPerSecond"), static_cast<float>(gun.roundsPerSecond));
            Positive(At("antiAirGunConfigs", i, "roundSpeed"), gun.roundSpeed);
            NotNegative(At("antiAirGunConfigs", i, "deltaPositionDelay"), gun.deltaPositionDelay);
            Named(At("antiAirGunConfigs", i, "roundPrefab"), gun.roundPrefab);
        }
        for (std::size_t i = 0; i < _config.shipToShipGunConfigs.size(); ++i) {
            const auto& gun = _config.shipToShipGunConfigs[i];
            Positive(At("shipToShipGunConfigs", i, "burstsPerSecond"), gun.burstsPerSecond);
            Positive(At("shipToShipGunConfigs", i, "roundsInBurstPerSecond"), gun.roundsInBurstPerSecond);
            Positive(At("shipToShipGunConfigs", i, "roundLifetime"), gun.roundLifetime);
            Named(At("shipToShipGunConfigs", i, "roundPrefab"), gun.roundPrefab);
            // A flat or vertical shot has no ballistic solution towards a target across the water.
            for (float angle : {gun.shootingAngleBounds.x, gun.shootingAngleBounds.y})
                if (!(std::abs(angle) > 0.f && std::abs(angle) < 90.f))
                    Fail(At("shipToShipGunConfigs", i, "shootingAngleBounds"),
                         fmt::format("angles must lie strictly between 0 and 90 degrees either way, not {}",
                                     angle));
        }
        for (std::size_t i = 0; i < _config.submarineSinkingConfigs.size(); ++i) {
            const auto& sinking = _config.submarineSinkingConfigs[i];
            Positive(At("submarineSinkingConfigs", i, "changeStateDuration"), sinking.changeStateDuration);
            NotNegative(At("submarineSinkingConfigs", i, "sinkAmount"), sinking.sinkAmount);
        }
        return std::move(_issues);
    }

private:
    // Builds the full path of one field, for example
    // vehiclesPackConfig.antiAirGunConfigs[2].roundSpeed for the third gun. The hp check formats
    // its own path, as that list sits outside vehiclesPackConfig.
    std::string At(const char* list, std::size_t i, const char* field) const {
        return fmt::format("{}.{}[{}].{}", _path, list, i, field);
    }
    void Fail(std::string path, std::string message) {
        _issues.push_back({std::move(path), std::move(message)});
    }
    // The comparison is negated rather than written as value <= 0 because ordered comparisons with
    // NaN are false: this form reports NaN, the other would let it through. NotNegative does the
    // same but accepts 0.
    void Positive(std::string path, float value) {
        if (!(value > 0.f))
            Fail(std::move(path), fmt::format("must be positive, not {}", value));
    }
    void NotNegative(std::string path, float value) {
        if (!(value >= 0.f))
            Fail(std::move(path), fmt::format("must not be negative, not {}", value));
    }
    void Named(std::string path, const std::string& name) {
        if (name.empty())
            Fail(std::move(path), "must name a template");
    }

    // Both references point into the caller's configuration, which must outlive the checker;
    // Validate's temporary is gone by the time it returns.
    const MainGameConfig& _root;
    const VehiclesPackConfig& _config;
    std::string _path;
    std::vector<engine::json::Issue> _issues;
};

} // namespace

std::vector<engine::json::Issue> VehiclesPackConfigValidator::Validate(const MainGameConfig& config) {
    return VehicleChecker(config).Run();
}

} // namespace Configs
