#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
}
namespace Configs {
struct MenuConfig;
}

namespace Menu {

// The aircraft hovering over the home base in the menu: it bobs on a slow wave and, when the player
// starts a mission, flies off ahead.
class MenuAircraft : public engine::Component {
public:
    void Init();
    // The equipped boosters' models come with the boosters; nothing to show until then.
    void OnBoosterChanged() {}
    void FlyToMission();
    void Update() override;

    bool IsFlyingAway() const { return _isFlyingAway; }
    // Speed `elapsed` seconds into a departure that meets the loading curtain after `departureSeconds`.
    static float FlyingAwaySpeed(float topSpeed, float departureSeconds, float elapsed);

    // The uniform shrink that brings a model of world `size` within the display span (the diagonal of
    // its footprint, as the camera circles it) and height; 1 when it fits or a bound is 0.
    static float DisplayScale(engine::Vec3 size, float maxSpan, float maxHeight);

    // Registers "<Type>MenuAircraft" templates for every aircraft type the configuration can name.
    static void RegisterTemplates(engine::Engine& engine);

private:
    void FitToDisplay();

    bool _canWave = false;
    bool _isFlyingAway = false;
    float _flyingSeconds = 0.f;
    engine::Vec3 _restPosition{0.f};
    const Configs::MenuConfig* _menuConfig = nullptr;
};

} // namespace Menu
