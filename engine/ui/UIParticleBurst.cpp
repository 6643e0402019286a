/*
 * Throws icons out from the element's centre, lets them wait a moment and flies them to a target.
 * Play adds one flight per icon, and Update ages the flights, places their images and raises the
 * events once the frame's moves are done. Icons are pooled: a flight holds an index into `_icons`,
 * so entries are added but never removed or reordered. The target point is worked out again in
 * each update with flights in the air, so icons follow a moving target.
 */
#include "engine/ui/UIParticleBurst.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void UIParticleBurst::Awake() {
    // Its own sequence, seeded in creation order like the scene's particle effects: bursts vary, a run
    // repeats, and the game's shared random sequence is left alone.
    _random.Seed(RenderSystem::Of(engine()).NextEffectSeed());
}

// The two kinds of target exclude each other, so setting one clears the other. Flights already
// under way turn to the new target.
void UIParticleBurst::SetTarget(RectTransform* target) {
    _target = Ref<RectTransform>(target);
    _worldTarget.Reset();
}

// With a null camera the main camera is looked up whenever the point is needed. A null target
// leaves the burst without one.
void UIParticleBurst::SetWorldTarget(Transform* target, Camera* camera) {
    _worldTarget = Ref<GameObject>(target ? &target->gameObject() : nullptr);
    _camera = Ref<Camera>(camera);
    _target.Reset();
}

int UIParticleBurst::AliveCount() const {
    return static_cast<int>(_flights.size());
}

size_t UIParticleBurst::FreeIcon() {
    for (size_t i = 0; i < _icons.size(); ++i) {
        GameObject* icon = _icons[i].Get();
        // Both tests matter: an icon switched off from outside may still belong to a flight, and
        // sharing it would make two flights move one image.
        if (icon && !icon->ActiveSelf() &&
            std::none_of(_flights.begin(), _flights.end(), [i](const Flight& f) { return f.icon == i; }))
            return i;
    }
    GameObject* go = engine().CreateGameObject("Icon", &transform());
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    // Flying icons must not catch presses meant for the widgets beneath them.
    image->raycastTarget = false;
    _icons.push_back(Ref<GameObject>(go));
    return _icons.size() - 1;
}

void UIParticleBurst::Play() {
    Play(count);
}

// Adds to flights already in the air rather than replacing them. Positions are in this element's
// own space.
void UIParticleBurst::Play(int icons) {
    const RectTransform* self = RectOf(gameObject());
    if (!self || icons <= 0)
        return;
    const Vec2 centre = self->GetRect().Center();
    for (int i = 0; i < icons; ++i) {
        Flight flight;
        flight.icon = FreeIcon();
        // A full turn in radians. Angle 0 with radius 50 scatters the icon 50 to the right of the
        // centre.
        const float angle = _random.Range(0.f, 6.2831853f);
        const float radius = _random.Range(burstRadius.x, burstRadius.y);
        flight.scatter = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
        // A negative `maxStagger` counts as 0, so the range is never reversed.
        flight.stagger = _random.Range(0.f, std::max(maxStagger, 0.f));
        GameObject* go = _icons[flight.icon].Get();
        auto* image = go->GetComponent<Image>();
        image->SetSprite(sprite);
        image->color = color;
        // A reused icon still has the place and scale of its last flight, so it is reset before it
        // is shown.
        Place(*image, centre, 1.f);
        go->SetActive(true);
        _flights.push_back(flight);
    }
}

// Raises neither event; the hidden icons are free for the next Play.
void UIParticleBurst::Stop() {
    for (const Flight& f : _flights)
        if (GameObject* icon = _icons[f.icon].Get())
            icon->SetActive(false);
    _flights.clear();
}

// Both kinds of target go through screen space, so the target need not share this element's canvas
// or space. False means there is no usable point, and `local` must not be read then.
bool UIParticleBurst::TargetPoint(Vec2& local) const {
    const RectTransform* self = RectOf(gameObject());
    if (!self)
        return false;
    Vec2 screen;
    if (const RectTransform* target = _target.Get()) {
        if (!target->IsInFrontOfCamera())
            return false;
        screen = target->ScreenCenter();
    } else if (const GameObject* world = _worldTarget.Get()) {
        const Camera* camera = _camera ? _camera.Get() : Camera::Main();
        if (!camera)
            return false;
        const Vec3 p = camera->WorldToScreenPoint(world->transform().Position());
        // A point level with the camera or behind it has no meaningful place on screen.
        if (p.z <= 0.f)
            return false;
        screen = Vec2(p);
    } else {
        return false;
    }
    return self->ScreenPointToLocalPoint(screen, local);
}

void UIParticleBurst::Place(Image& icon, Vec2 local, float scale) const {
    RectTransform* rect = RectOf(icon.gameObject());
    const RectTransform* self = RectOf(gameObject());
    // Anchored at the centre of this element, so the anchored position is the offset from that centre.
    rect->Place(Vec2(0.5f), Vec2(0.5f), local - self->GetRect().Center(), size);
    icon.transform().localScale = Vec3(scale, scale, 1.f);
}

// A flight goes through three stages by age. With a burst of 0.3, a stagger of 0.1 and a flight of
// 0.5 seconds, the icon spreads until 0.3, waits until 0.4 and arrives at 0.9.
void UIParticleBurst::Update() {
    if (_flights.empty())
        return;
    const Time& time = engine().time();
    const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    const RectTransform* self = RectOf(gameObject());
    if (!self)
        return;
    const Vec2 centre = self->GetRect().Center();
    Vec2 target;
    const bool hasTarget = TargetPoint(target);
    int arrived = 0;
    for (auto it = _flights.begin(); it != _flights.end();) {
        Flight& f = *it;
        f.age += dt;
        GameObject* go = _icons[f.icon].Get();
        auto* image = go ? go->GetComponent<Image>() : nullptr;
        // The icon was destroyed or lost its image; its flight is dropped without counting as an
        // arrival.
        if (!image) {
            it = _flights.erase(it);
            continue;
        }
        const float flightStart = burstDuration + f.stagger;
        if (f.age < burstDuration) {
            const float t = EaseValue(burstEase, burstDuration > 0.f ? f.age / burstDuration : 1.f);
            Place(*image, glm::mix(centre, f.scatter, t), 1.f);
        } else if (f.age < flightStart) {
            Place(*image, f.scatter, 1.f);
        } else {
            // A duration of 0 or less arrives at once, which also avoids dividing by zero.
            const float raw = flightDuration > 0.f ? (f.age - flightStart) / flightDuration : 1.f;
            // Without a target the icons finish where they scattered.
            const Vec2 end = hasTarget ? target : f.scatter;
            if (raw >= 1.f) {
                go->SetActive(false);
                it = _flights.erase(it);
                ++arrived;
                continue;
            }
            const float t = EaseValue(flightEase, raw);
            // The position follows the easing but the scale changes evenly with time: halfway
            // through the flight, an `endScale` of 0.5 gives 0.75.
            Place(*image, glm::mix(f.scatter, end, t), Lerp(1.f, endScale, raw));
        }
        ++it;
    }
    // Listeners may start another burst; the flights are settled first.
    const bool finished = arrived > 0 && _flights.empty();
    for (int i = 0; i < arrived; ++i)
        onParticleArrived.Invoke();
    // Decided before the arrival listeners ran, so a Play started by one of them does not hold
    // this event back.
    if (finished)
        onFinished.Invoke();
}

} // namespace engine::ui
