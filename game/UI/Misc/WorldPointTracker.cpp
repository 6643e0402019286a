#include "UI/Misc/WorldPointTracker.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace UI {

void WorldPointTracker::Track(engine::GameObject* object) {
    target = object;
    Follow();
}

engine::Camera* WorldPointTracker::Camera() const {
    // The UI camera is kept on the main camera's pose and lens, and the UI's screen points are its own.
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    if (engine::Camera* camera = screens ? screens->UICamera() : nullptr)
        return camera;
    return engine::Camera::Main();
}

void WorldPointTracker::OnEnable() {
    // The UI camera takes the main camera's pose once the rig has placed it; follow right after, so
    // the element is on the target in the frame that is drawn, not a frame late.
    if (auto* rig = engine().GetSystem<engine::CameraRigSystem>())
        _camerasPlaced = rig->onCamerasPlaced.AddListener(LifeToken(), [this] { Follow(); });
    Follow();
}

void WorldPointTracker::OnDisable() {
    if (auto* rig = engine().GetSystem<engine::CameraRigSystem>())
        rig->onCamerasPlaced.RemoveListener(_camerasPlaced);
    _camerasPlaced = 0;
}

void WorldPointTracker::Follow() {
    engine::GameObject* object = target.Get();
    engine::Camera* camera = Camera();
    auto* rect = engine::ui::RectOf(gameObject());
    engine::ui::RectTransform* parent = rect ? rect->ParentRectTransform() : nullptr;
    if (!object || !camera || !parent) {
        _onScreen = false;
        return;
    }
    engine::Vec3 screen{0.f};
    bool behind = false;
    if (const auto* widget = engine::ui::RectOf(*object)) {
        // A widget of a world canvas: the middle of its rectangle, not its pivot.
        const engine::Vec2 centre = widget->ScreenCenter();
        screen = engine::Vec3(centre, 1.f);
        behind = !widget->IsInFrontOfCamera();
    } else {
        screen = camera->WorldToScreenPoint(object->transform().Position());
        behind = screen.z <= 0.f;
    }
    const engine::ui::Rect bounds = parent->ScreenRect();
    if (behind) {
        // The perspective divide mirrors a point behind the camera through the view's centre.
        const engine::Vec2 centre = bounds.Center();
        screen.x = 2.f * centre.x - screen.x;
        screen.y = 2.f * centre.y - screen.y;
    }
    // Canvas units to screen pixels: the parent's own scale on the screen.
    const float width = parent->Size().x;
    const float scale = width > 0.f ? bounds.width / width : 1.f;
    _onScreen = !behind && bounds.Contains(engine::Vec2(screen.x, screen.y));
    const float side = _onScreen ? edgeInset : std::max(edgeInset, heldInset);
    const float bottom = _onScreen ? edgeInset : std::max(edgeInset, heldBottomInset);
    const float inset = std::min({side * scale, bounds.width * 0.5f, bounds.height * 0.5f});
    const float below = std::min(bottom * scale, bounds.height - inset);
    const engine::ui::Rect within = engine::ui::Rect::MinMax({bounds.XMin() + inset, bounds.YMin() + below},
                                                             {bounds.XMax() - inset, bounds.YMax() - inset});
    engine::Vec2 point = glm::clamp(engine::Vec2(screen.x, screen.y), within.Min(), within.Max());
    if (keepClear)
        point = keepClear(point, within);
    transform().SetPosition(engine::Vec3(point, 0.f));
}

} // namespace UI
