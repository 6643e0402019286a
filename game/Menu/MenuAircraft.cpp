#include "Menu/MenuAircraft.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace Menu {

void MenuAircraft::Init() {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    _menuConfig = data ? &data->GetMainGameConfig()->menuConfig : nullptr;
    FitToDisplay();
    _restPosition = transform().localPosition;
    _canWave = true;
    _isFlyingAway = false;
    _flyingSeconds = 0.f;
}

float MenuAircraft::DisplayScale(engine::Vec3 size, float maxSpan, float maxHeight) {
    float scale = 1.f;
    const float span = std::sqrt(size.x * size.x + size.z * size.z);
    if (maxSpan > 0.f && span > maxSpan)
        scale = std::min(scale, maxSpan / span);
    if (maxHeight > 0.f && size.y > maxHeight)
        scale = std::min(scale, maxHeight / size.y);
    return scale;
}

void MenuAircraft::FitToDisplay() {
    if (!_menuConfig)
        return;
    const auto renderers = gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    if (renderers.empty())
        return;
    engine::Bounds bounds = renderers.front()->GetBounds();
    for (const engine::MeshRenderer* renderer : renderers)
        bounds.Encapsulate(renderer->GetBounds());
    const float scale =
        DisplayScale(bounds.Size(), _menuConfig->aircraftDisplaySpan, _menuConfig->aircraftDisplayHeight);
    if (scale < 1.f)
        transform().localScale = transform().localScale * scale;
    // Models are built about their own origin (a helicopter's rotor towers over it): the middle of what
    // is drawn goes where the holder is, so every aircraft bobs about the same point of the shot.
    if (const engine::Transform* holder = transform().Parent()) {
        const engine::Vec3 origin = transform().Position();
        const engine::Vec3 middle = origin + (bounds.Center() - origin) * scale;
        transform().SetPosition(origin - (middle - holder->Position()));
    }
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
