#pragma once
#include "Configs/AudioPackConfig.h"
#include "Configs/UpgradesPackConfig.h"
#include "GameplayCore/Aircrafts/AircraftType.h"
#include "engine/json/Fields.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

#include <string>

namespace Configs {

// One aircraft kind; the flyable kinds derive from it with their weapon data. An asset whose id is its
// aircraft type's name ("Apache"), so other records can point at it.
struct AircraftConfig {
    virtual ~AircraftConfig() = default;

    // Shown in the menu but never playable.
    bool isFake = false;
    GameplayCore::AircraftType aircraftType = GameplayCore::AircraftType::Unknown;
    std::string title;
    // Displayed rank (rank index + 1) needed to fly it.
    int requiredRank = 0;
    // The looping engine sound the menu cross-fades to when this aircraft is chosen.
    AudioClipConfig menuAudioClipConfig;
    float cameraShakeFrequency = 0.f;
    // Seconds.
    float cameraShakeDuration = 0.f;
    float cameraShakeAmplitude = 0.f;
    // Shake strength over the shake's time (0..1).
    engine::Curve cameraShakeCurve;
    // Names of the level and menu object templates.
    std::string aircraftPrefab;
    std::string menuAircraftPrefab;
    UpgradesPackConfig upgradesPackConfig;
    // The camera's offset from the camera point.
    engine::Vec3 flyingOffset{0.f};
    // Degrees per second around the camera point.
    float orbitingSpeed = 0.f;
    // World units per screen pixel of finger offset per second.
    float flyingInputSensitivity = 0.f;
    float flyingMovementSmoothness = 0.f;
    // Name of the battle screen template.
    std::string aircraftScreen;
    std::string ammoSprite;

    // Available to a player of this rank index: not fake and the displayed rank reaches requiredRank.
    bool IsAvailable(int currentRankIndex) const { return !isFake && currentRankIndex + 1 >= requiredRank; }
};

template <class V> void Visit(V& v, AircraftConfig& r) {
    v("isFake", r.isFake);
    v("aircraftType", r.aircraftType);
    v("title", r.title);
    v("requiredRank", r.requiredRank);
    v("menuAudioClipConfig", r.menuAudioClipConfig);
    v("cameraShakeFrequency", r.cameraShakeFrequency);
    v("cameraShakeDuration", r.cameraShakeDuration);
    v("cameraShakeAmplitude", r.cameraShakeAmplitude);
    v("cameraShakeCurve", r.cameraShakeCurve);
    v("aircraftPrefab", r.aircraftPrefab);
    v("menuAircraftPrefab", r.menuAircraftPrefab);
    v("upgradesPackConfig", r.upgradesPackConfig);
    v("flyingOffset", r.flyingOffset);
    v("orbitingSpeed", r.orbitingSpeed);
    v("flyingInputSensitivity", r.flyingInputSensitivity);
    v("flyingMovementSmoothness", r.flyingMovementSmoothness);
    v("aircraftScreen", r.aircraftScreen);
    v("ammoSprite", r.ammoSprite);
}

inline std::string AssetId(const AircraftConfig& config) {
    return engine::json::EnumName(config.aircraftType);
}
// Kinds: DropDroneConfig, BayraktarConfig, ApacheConfig, FakeAircraftConfig.
const engine::json::Polymorphic<AircraftConfig>& PolymorphicTypes(AircraftConfig*);

} // namespace Configs
