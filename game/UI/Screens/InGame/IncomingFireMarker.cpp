#include "UI/Screens/InGame/IncomingFireMarker.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Vehicles/Guns/AircraftTarget.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "UI/Screens/InGame/ScreenEdgeProjection.h"
#include "UI/Screens/InGame/TargetsLocator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace UI {
IncomingFireMarker::Placement IncomingFireMarker::Place(const engine::Camera& camera,
                                                        engine::Vec3 worldPosition,
                                                        const engine::ui::RectTransform& bounds) {
    const ScreenEdgeProjection projection = ScreenEdgeProjection::Of(camera, worldPosition, bounds);
    engine::Vec2 direction = projection.direction;
    // Straight ahead or straight behind: the gun is under the aim point, below the view's centre.
    if (glm::length(direction) < ScreenEdgeProjection::kNoDirection)
        direction = {0.f, -1.f};
    Placement placement;
    placement.position = projection.EdgePoint(direction);
    placement.angle = ScreenEdgeProjection::AngleTowards(direction);
    return placement;
}

bool IncomingFireMarker::Enabled() const {
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    return settings && settings->IncomingFireWarning();
}

void IncomingFireMarker::FollowAircraft() {
    if (_aircraft)
        return;
    // The aircraft comes after the screen, and a revive brings a new one: pick it up when it is there.
    auto* aircraft = dynamic_cast<GameplayCore::Aircraft*>(GameplayCore::AircraftTarget::Find(engine()));
    if (!aircraft)
        return;
    _aircraft = aircraft;
    aircraft->onIncomingFire.AddListener(LifeToken(), [this](engine::Vec3 from) { OnIncomingFire(from); });
}

void IncomingFireMarker::OnIncomingFire(engine::Vec3 from) {
    if (!Enabled())
        return;
    const double now = engine().time().time;
    for (Source& source : _sources)
        if (glm::distance(source.position, from) < kSameGunDistance) {
            source.position = from;
            source.lastRound = now;
            return;
        }
    _sources.push_back({from, now, engine::Ref<engine::ui::Image>(SpawnMarker())});
}

engine::ui::Image* IncomingFireMarker::SpawnMarker() {
    // An arrow with a shaft, unlike the targets' plain wedges, so the two never read alike.
    engine::ui::Image* image = engine::ui::Controls::Picture(transform(), "IncomingFire", "shape/arrow",
                                                             kMarkerColor, engine::Vec2(kMarkerSize));
    image->raycastTarget = false;
    return image;
}

void IncomingFireMarker::LateUpdate() {
    FollowAircraft();
    const double now = engine().time().time;
    const bool enabled = Enabled();
    engine::Camera* camera = engine::Camera::Main();
    auto* parentRect = engine::ui::RectOf(gameObject());
    // Looked up once a frame, and only when a marker shows; each marker placed joins them.
    std::vector<engine::ui::Rect> taken;
    bool takenLooked = false;
    for (auto it = _sources.begin(); it != _sources.end();) {
        engine::ui::Image* marker = it->marker.Get();
        if (!enabled || !marker || now - it->lastRound > kHoldSeconds) {
            if (marker)
                engine().Destroy(&marker->gameObject());
            it = _sources.erase(it);
            continue;
        }
        auto* rect = engine::ui::RectOf(*marker);
        if (camera && bounds && rect) {
            const Placement placement = Place(*camera, it->position, *bounds);
            const engine::Vec4 onScreen =
                bounds->LocalToScreenMatrix() * engine::Vec4(placement.position, 0.f, 1.f);
            engine::Vec2 screenPoint{onScreen.x, onScreen.y};
            if (!takenLooked) {
                takenLooked = true;
                if (keepClearOfArrows)
                    keepClearOfArrows->TakenBoxes(taken);
            }
            // Its picture turns with the gun: the circle it sweeps is what it covers.
            const engine::ui::Rect box = rect->ScreenRect();
            const float radius = 0.5f * std::max(box.width, box.height);
            if (!taken.empty())
                screenPoint = TargetsLocator::KeepClear(
                    screenPoint, radius,
                    ScreenEdgeProjection::OnSideEdge(placement.position, bounds->GetRect()),
                    bounds->ScreenRect(), taken);
            taken.push_back({screenPoint.x - radius, screenPoint.y - radius, 2.f * radius, 2.f * radius});
            engine::Vec2 inParent = placement.position;
            if (parentRect && parentRect->ScreenPointToLocalPoint(screenPoint, inParent))
                inParent -= parentRect->GetRect().Center();
            rect->SetAnchoredPosition(inParent);
            // The arrow picture points right, a quarter turn clockwise of up, where placements count from:
            // it turns a quarter more, counter-clockwise.
            rect->transform().SetLocalEulerAngles({0.f, 0.f, placement.angle + 90.f});
        }
        ++it;
    }
}

std::size_t IncomingFireMarker::MarkerCount() const {
    return static_cast<std::size_t>(std::count_if(_sources.begin(), _sources.end(),
                                                  [](const Source& s) { return s.marker.Get() != nullptr; }));
}

engine::ui::Image* IncomingFireMarker::MarkerOf(engine::Vec3 from) const {
    for (const Source& source : _sources)
        if (glm::distance(source.position, from) < kSameGunDistance)
            return source.marker.Get();
    return nullptr;
}

} // namespace UI
