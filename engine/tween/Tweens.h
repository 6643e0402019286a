#pragma once
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// Runs every tween of an engine once per frame, after Update and after the routines, on the engine
// clock (scaled, or unscaled for tweens that ask). The static factories make tweens on the running
// engine (Engine::Current()); each returns a handle to chain settings on:
//
//     co_await Tweens::Scale(button.transform(), 1.f, 0.3f).SetEase(Ease::OutBack);
//     Tweens::To([&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 0.f, 0.5f)
//         .SetTarget(&group);
//
// A tween tied to a target (SetTarget; the transform helpers tie theirs to the transform) is found
// by Kill(target), and ends quietly when that scene object is destroyed.
class Tweens : public EngineSystem {
public:
    // The tween system of `engine`, added on first use behind the routine scheduler.
    static Tweens& Of(Engine& engine);
    ~Tweens() override;

    // The ease of tweens made without SetEase (sequences use Linear).
    Ease defaultEase = Ease::OutQuad;

    SystemOrder Order() const override { return SystemOrder::Tweens; }
    void AfterUpdate() override;
    // Tweens and sequences not yet completed or killed (items of a sequence count with it).
    int ActiveCount() const;

    // ---- Values ----
    // From the getter's value at the start to `end`. The value type (float, Vec2, Vec3, Vec4/Color,
    // Quat) is the getter's return type.
    template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
    requires detail::Tweenable<T>
    static Tween To(G getter, S setter, std::type_identity_t<T> end, float duration);
    // A variable that outlives the tween.
    template <detail::Tweenable T> static Tween To(T& value, std::type_identity_t<T> end, float duration);
    // A number that is not stored anywhere: `onValue` receives it every frame (count-ups).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `callback` once after `delay` seconds of the engine clock.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
    // An empty sequence to place tweens in.
    static Sequence NewSequence();
    // Shakes a Vec2 or Vec3 about its start value and back to it: `vibrato` swings per second,
    // each turning back within `randomness` degrees, optionally fading out and snapped to whole units.
    template <class G, class S, class V = std::decay_t<std::invoke_result_t<G&>>>
    requires(std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) static Tween
        Shake(G getter, S setter, float duration, std::type_identity_t<V> strength, int vibrato = 10,
              float randomness = 90.f, bool snapping = false, bool fadeOut = true);

    // ---- Transforms (tied to the transform) ----
    static Tween Move(Transform& t, Vec3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vec3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    // Rotations take the shortest way round.
    static Tween Rotate(Transform& t, Quat end, float duration);
    static Tween Rotate(Transform& t, Vec3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform& t, Quat end, float duration);
    static Tween LocalRotate(Transform& t, Vec3 eulerDegrees, float duration);
    static Tween Scale(Transform& t, Vec3 end, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    static Tween ScaleZ(Transform& t, float end, float duration);
    // Shakes the local position.
    static Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);

    // ---- Control by target ----
    // Kills the tweens and sequences tied to `target` (not the items inside other sequences); with
    // `complete` each first jumps to its end with its callbacks. Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Completes the tweens tied to `target` (they then leave on the next update).
    static int Complete(const void* target);
    static bool IsTweening(const void* target);

private:
    // The running engine's system, or null (logged) when no engine runs.
    static Tweens* Running();
    Tween Add(std::shared_ptr<detail::TweenCore> core, float duration);
    static Tween TransformTween(Transform& t, Tween tween);

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

// ---------------------------------------------------------------- templates

template <class G, class S, class T>
requires detail::Tweenable<T> Tween Tweens::To(G getter, S setter, std::type_identity_t<T> end,
                                               float duration) {
    Tweens* system = Running();
    if (!system)
        return {};
    auto core = std::make_shared<detail::ValueTweenCore<T>>(std::function<T()>(std::move(getter)),
                                                            std::function<void(T)>(std::move(setter)), end);
    return system->Add(std::move(core), duration);
}

template <detail::Tweenable T> Tween Tweens::To(T& value, std::type_identity_t<T> end, float duration) {
    T* p = &value;
    return To([p] { return *p; }, [p](T v) { *p = v; }, end, duration);
}

template <class G, class S, class V>
requires(std::is_same_v<V, Vec2> ||
         std::is_same_v<V, Vec3>) Tween Tweens::Shake(G getter, S setter, float duration,
                                                      std::type_identity_t<V> strength, int vibrato,
                                                      float randomness, bool snapping, bool fadeOut) {
    Tweens* system = Running();
    if (!system)
        return {};
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 strength3;
    constexpr bool planar = std::is_same_v<V, Vec2>;
    if constexpr (planar) {
        get = [g = std::move(getter)]() mutable {
            const Vec2 v = g();
            return Vec3(v.x, v.y, 0.f);
        };
        set = [s = std::move(setter)](Vec3 v) mutable { s(Vec2(v.x, v.y)); };
        strength3 = Vec3(strength.x, strength.y, 0.f);
    } else {
        get = std::move(getter);
        set = std::move(setter);
        strength3 = strength;
    }
    auto core = std::make_shared<detail::ShakeCore>(std::move(get), std::move(set), strength3, vibrato,
                                                    randomness, snapping, fadeOut, planar);
    return system->Add(std::move(core), duration);
}

} // namespace engine
