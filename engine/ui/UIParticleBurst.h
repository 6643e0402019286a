#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/math/Random.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class Image;
class RectTransform;

// A burst of icons on the UI that scatter from this element and then fly to a target: gems pouring
// into a base unit while its build button is held, cash flying to the balance after a rewarded
// advertisement. The icons are child images of this element (made once and reused), so they draw and
// fade with it; they take no touches. The target is another UI element, or a scene object seen through
// a camera, followed while the icons fly. Everything runs on the engine clock, so it plays the same
// headless.
class UIParticleBurst : public Component {
public:
    // The icon: a sprite name ("icon/diamond") and its colour and size in this element's units.
    std::string sprite = "shape/circle";
    Color color = Colors::White;
    Vec2 size{48.f, 48.f};
    // Icons of one Play.
    int count = 10;
    // Each icon scatters to a random point at this distance range from the centre...
    Vec2 burstRadius{60.f, 160.f};
    float burstDuration = 0.35f;
    // ...waits up to this long (random per icon, so they leave one after another)...
    float maxStagger = 0.25f;
    // ...and flies to the target.
    float flightDuration = 0.6f;
    Ease burstEase = Ease::OutQuad;
    Ease flightEase = Ease::InQuad;
    // The icon shrinks to this fraction of its size as it reaches the target.
    float endScale = 0.5f;
    bool useUnscaledTime = false;

    // An icon reached the target (the balance can count up by one share).
    Event<> onParticleArrived;
    // The last icon of every Play so far arrived.
    Event<> onFinished;

    void SetTarget(RectTransform* target);
    // A scene object seen through `camera` (the main camera when null).
    void SetWorldTarget(Transform* target, Camera* camera = nullptr);

    // Adds `count` icons (or `icons`) to the ones in flight.
    void Play();
    void Play(int icons);
    // Hides every icon at once; no arrivals are reported for them.
    void Stop();
    bool IsPlaying() const { return AliveCount() > 0; }
    int AliveCount() const;
    // The icons made so far (shown ones are in flight); for tests and the debug dump.
    const std::vector<Ref<GameObject>>& Icons() const { return _icons; }

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    struct Flight {
        size_t icon;
        Vec2 scatter;
        float stagger;
        float age = 0.f;
        Vec2 launch{0.f};
        bool launched = false;
    };
    // Where the target is, in this element's own space; false when there is none (or it is off camera).
    bool TargetPoint(Vec2& local) const;
    size_t FreeIcon();
    void Place(Image& icon, Vec2 local, float scale) const;

    Ref<RectTransform> _target;
    Ref<GameObject> _worldTarget;
    Ref<Camera> _camera;
    std::vector<Ref<GameObject>> _icons;
    std::vector<Flight> _flights;
    Random _random;
};

} // namespace engine::ui
