#pragma once
#include "Infrastructure/Service.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

namespace engine {
class Light;
class Camera;
} // namespace engine

namespace Infrastructure {
class GameBootstrapper;
}

namespace MyServices {

// The night-vision look of a level: post-processing on, a dimmer sun, flat bright ambient light and a
// lower render resolution. Every level starts with it off.
class NightVisionService : public Infrastructure::Service {
public:
    ~NightVisionService() override;

    void Initialize() override;

    bool NightVisionState() const { return _nightVisionState; }

    // On entering a level: remembers the level's light and ambient colour and switches the camera's
    // post-processing off.
    void FindReferencesInGameScene();
    void ChangeNightVision();

private:
    // A level left with night vision on hands its look to whatever scene comes next; put the shared
    // settings (ambient light, render scale) back before anything reads them.
    void RestoreLeftoverLook();

    bool _nightVisionState = false;
    engine::Ref<engine::Light> _light;
    float _initLightIntensity = 1.f;
    engine::Color _initAmbientIntensity{0.f};
    engine::Ref<engine::Camera> _camData;
    engine::Ref<Infrastructure::GameBootstrapper> _gameBootstrapper;
    engine::ListenerId _sceneChangedListener = 0;
};

} // namespace MyServices
