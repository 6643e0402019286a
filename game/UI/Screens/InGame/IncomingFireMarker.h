#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Camera;
}
namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui
namespace GameplayCore {
class Aircraft;
}

namespace UI {

class TargetsLocator;

// The incoming-fire warning of the in-game screen: while anti-air guns fire at the aircraft, a marker
// at the edge of the view points at each gun, so the player knows which way to dodge even when the
// ship is out of sight. A gun that stops firing loses its marker shortly after its last round.
class IncomingFireMarker : public engine::Component {
public:
    // Seconds of game time a marker stays after the last round from its gun.
    static constexpr float kHoldSeconds = 0.8f;
    // Rounds from within this many metres of each other count as one gun.
    static constexpr float kSameGunDistance = 6.f;
    static constexpr float kMarkerSize = 96.f;
    const engine::Color kMarkerColor{1.f, 0.55f, 0.08f, 1.f};

    struct Placement {
        // In the bounds' own units (its pivot is the origin), on its edge.
        engine::Vec2 position{0.f};
        // About the screen normal, counter-clockwise; 0 points the marker up.
        float angle = 0.f;
    };

    // Editor-set: the edge the markers run along.
    engine::ui::RectTransform* bounds = nullptr;
    // Editor-set: the target arrows on the same edge. A marker slides along the edge off them and off
    // what they keep clear of (the briefing, the buttons), and off the markers placed before it.
    TargetsLocator* keepClearOfArrows = nullptr;

    // Pins a gun at `worldPosition`, seen through `camera`, to the edge of `bounds` on the line from the
    // view's centre towards it, turned to point at it. A gun behind the camera points the way to turn.
    static Placement Place(const engine::Camera& camera, engine::Vec3 worldPosition,
                           const engine::ui::RectTransform& bounds);

    void LateUpdate() override;
    // A round from `from` at this moment (the aircraft's warning event).
    void OnIncomingFire(engine::Vec3 from);

    // Markers on show now.
    std::size_t MarkerCount() const;
    // The marker nearest `from`'s gun, or null.
    engine::ui::Image* MarkerOf(engine::Vec3 from) const;

private:
    struct Source {
        engine::Vec3 position{0.f};
        double lastRound = 0.0;
        engine::Ref<engine::ui::Image> marker;
    };
    void FollowAircraft();
    bool Enabled() const;
    engine::ui::Image* SpawnMarker();

    std::vector<Source> _sources;
    engine::Ref<GameplayCore::Aircraft> _aircraft;
};

} // namespace UI
