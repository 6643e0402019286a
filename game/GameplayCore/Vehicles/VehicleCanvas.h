#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace engine::ui {
class Image;
}

namespace GameplayCore {

// The floating canvas above a vehicle: a health bar, hidden until the first hit, and the square marker
// of a mandatory target, both in the team's colours. It turns with the camera so the player always
// sees it face on.
class VehicleCanvas : public engine::Component {
public:
    engine::GameObject* hpBar = nullptr;
    engine::ui::Image* hpBarFill = nullptr;
    engine::ui::Image* rectangleImage = nullptr;

    // Unknown keeps the pictures the template set.
    void Init(TeamType teamType);

    void Start() override;
    void LateUpdate() override;

private:
    void FetchCamera();
    engine::Ref<engine::Camera> _camera;
    bool _followsShapes = false;
};

} // namespace GameplayCore
