#include "Menu/MenuAircraft.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/model/ModelLibrary.h"

#include <cmath>

namespace Menu {

void MenuAircraft::Init() {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    _menuConfig = data ? &data->GetMainGameConfig()->menuConfig : nullptr;
    _restPosition = transform().localPosition;
    _canWave = true;
    _isFlyingAway = false;
    _flyingSeconds = 0.f;
}

float MenuAircraft::FlyingAwaySpeed(float topSpeed, float departureSeconds, float elapsed) {
    // Picking up speed like a take-off: slow at first, the configured speed when the curtain comes. At
    // a constant speed the aircraft was out of the frame long before the curtain, leaving an empty shot.
    if (departureSeconds <= 0.f)
        return topSpeed;
    const float share = elapsed / departureSeconds;
    return topSpeed * share * share;
}

void MenuAircraft::FlyToMission() {
    _canWave = false;
    _isFlyingAway = true;
}

void MenuAircraft::Update() {
    if (!_menuConfig)
        return;
    const float dt = engine().time().deltaTime;
    if (_canWave) {
        const float t = static_cast<float>(engine().time().time);
        transform().localPosition.y = _restPosition.y + _menuConfig->aircraftWaveAmplitude *
                                                            std::sin(t * _menuConfig->aircraftWaveFrequency);
    }
    if (_isFlyingAway) {
        _flyingSeconds += dt;
        const float speed = FlyingAwaySpeed(_menuConfig->aircraftFlyingAwaySpeed, _menuConfig->flyingAwayTime,
                                            _flyingSeconds);
        transform().SetPosition(transform().Position() + transform().Forward() * speed * dt);
    }
}

void MenuAircraft::RegisterTemplates(engine::Engine& engine) {
    for (const char* type : {"DropDrone", "Bayraktar", "Apache", "FakeHeli", "FakeJet", "FakeBomber"}) {
        const std::string name = std::string(type) + "MenuAircraft";
        engine.RegisterTemplate(name, [type = std::string(type)](engine::GameObject& root) {
            engine::ModelLibrary::Of(root.engine()).Build("aircraft/" + type, root);
            root.AddComponent<MenuAircraft>();
        });
    }
}

} // namespace Menu
