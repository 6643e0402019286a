/*
 * Keeps one list of shared tween cores per engine and advances it once a frame. A factory builds a
 * core, puts it in the list and returns a handle that shares ownership, so settings chained on the
 * handle reach the core before its first step on a later frame. AfterUpdate moves each core's
 * clock, hands the time past the delay to Goto, and then drops the cores that are done or belong
 * to a sequence. The control functions search the same list by target address and only change a
 * core's state; removal is left to the next AfterUpdate.
 */
#include "engine/tween/Tweens.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Seconds of slack, because a clock summed from frame steps can land a hair under the delay: with
// a delay of 0.5, an elapsed time of 0.4999995 already counts as reached instead of costing one
// more frame.
constexpr double kEps = 1e-6;
} // namespace

Tweens& Tweens::Of(Engine& engine) {
    if (Tweens* existing = engine.GetSystem<Tweens>())
        return *existing;
    // Routines first, then tweens, whichever is used first: the frame always runs them in that order.
    Scheduler::Of(engine);
    return engine.AddSystem<Tweens>();
}

// Without an engine this logs and gives null; the factories then return an empty handle and the
// control functions 0 or false.
Tweens* Tweens::Running() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("Tweens: no engine is running; the tween was not made");
        return nullptr;
    }
    return &Of(*engine);
}

Tweens::~Tweens() {
    // Handles may outlive the engine; they must read as ended and never reach a destroyed target.
    for (auto& core : _tweens)
        core->Abandon();
}

Tween Tweens::Add(std::shared_ptr<detail::TweenCore> core, float duration) {
    // Negative and NaN durations both fail the comparison and become 0.
    core->duration = duration > 0.f ? duration : 0.f;
    // Overwrites whatever ease the core was built with, so a different one has to be set on the
    // returned handle.
    core->ease = defaultEase;
    core->createdFrame = Engine::Current().time().frameCount;
    _tweens.push_back(core);
    return Tween(std::move(core));
}

void Tweens::AfterUpdate() {
    const Time& time = Engine::Current().time();
    // By index: callbacks may start new tweens, which wait for the next frame.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        // The copy matters: a callback that makes a tween can reallocate the list, which would
        // leave a reference into it dangling.
        std::shared_ptr<detail::TweenCore> core = _tweens[i];
        if (core->IsDone() || core->parent)
            continue;
        // Tested before the clock moves, so Goto never reaches the getter or setter of an object
        // that is gone.
        if (core->LinkDead()) {
            core->Abandon();
            continue;
        }
        // A tween made during this frame starts counting on the next one, so it ends exactly
        // `duration` seconds after it was made.
        if (core->paused || core->createdFrame >= time.frameCount)
            continue;
        core->elapsed += core->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // The delay only holds back a tween that has not started. With a delay of 0.5 and frames
        // of 0.2, it waits at 0.2 and 0.4, then at 0.6 enters the body at 0.1, so the time past
        // the delay is not lost.
        if (!core->started && core->elapsed < core->delay - kEps)
            continue;
        core->Goto(core->elapsed - core->delay, true);
        if (core->complete)
            core->Kill(false);
    }
    // Erasing waits until the loop is over so that its indices stay valid. Cores with a parent can
    // go because their sequence holds and drives them.
    std::erase_if(_tweens,
                  [](const std::shared_ptr<detail::TweenCore>& c) { return c->IsDone() || c->parent; });
}

// Paused tweens and those still in their delay count too.
int Tweens::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& c) {
        return !c->IsDone() && !c->parent && !c->LinkDead();
    }));
}

// ---------------------------------------------------------------- factories

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start value is a constant getter, so the ordinary value tween does the work. An empty
    // `onValue` is tolerated; calling it unchecked would throw.
    return To([from] { return from; },
              [f = std::move(onValue)](float v) {
                  if (f)
                      f(v);
              },
              to, duration);
}

// The body has no length, so the delay is the whole wait. Even a delay of 0 fires on the next
// frame at the earliest, since AfterUpdate skips cores made in the current one.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Tweens* system = Running();
    if (!system)
        return {};
    return system->Add(std::make_shared<detail::CallbackCore>(std::move(callback)), 0.f)
        .SetDelay(delay)
        .SetUnscaledTime(unscaled);
}

Sequence Tweens::NewSequence() {
    Tweens* system = Running();
    if (!system)
        return {};
    // Does not go through Add, which would replace the linear ease set by the sequence's
    // constructor with `defaultEase`.
    auto core = std::make_shared<detail::SequenceCore>();
    core->createdFrame = Engine::Current().time().frameCount;
    system->_tweens.push_back(core);
    return Sequence(std::move(core));
}

Tween Tweens::TransformTween(Transform& t, Tween tween) {
    tween.SetTarget(&t);
    return tween;
}

Tween Tweens::Move(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return TransformTween(
        t, To([p] { return p->Position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration));
}

namespace {
// Reads the whole position back on each step and replaces one component, so tweens on different
// axes of one transform can run together without undoing each other.
template <int Axis> Tween MoveAxis(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tweens::To([p] { return p->Position()[Axis]; },
                      [p](float v) {
                          Vec3 pos = p->Position();
                          pos[Axis] = v;
                          p->SetPosition(pos);
                      },
                      end, duration)
        .SetTarget(p);
}

template <int Axis> Tween LocalMoveAxis(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tweens::To([p] { return p->localPosition[Axis]; }, [p](float v) { p->localPosition[Axis] = v; },
                      end, duration)
        .SetTarget(p);
}

template <int Axis> Tween ScaleAxis(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tweens::To([p] { return p->localScale[Axis]; }, [p](float v) { p->localScale[Axis] = v; }, end,
                      duration)
        .SetTarget(p);
}
} // namespace

Tween Tweens::MoveX(Transform& t, float end, float duration) {
    return MoveAxis<0>(t, end, duration);
}
Tween Tweens::MoveY(Transform& t, float end, float duration) {
    return MoveAxis<1>(t, end, duration);
}
Tween Tweens::MoveZ(Transform& t, float end, float duration) {
    return MoveAxis<2>(t, end, duration);
}

Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
    return TransformTween(t, To(t.localPosition, end, duration));
}
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return LocalMoveAxis<0>(t, end, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return LocalMoveAxis<1>(t, end, duration);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return LocalMoveAxis<2>(t, end, duration);
}

Tween Tweens::Rotate(Transform& t, Quat end, float duration) {
    Transform* p = &t;
    return TransformTween(
        t, To([p] { return p->Rotation(); }, [p](Quat q) { p->SetRotation(q); }, end, duration));
}

// The angles become an orientation before the tween sees them, so the number of turns is lost:
// from no rotation, 270 degrees about one axis plays as 90 the other way, and 360 does not turn at
// all.
Tween Tweens::Rotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return Rotate(t, QuatFromEuler(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(Transform& t, Quat end, float duration) {
    return TransformTween(t, To(t.localRotation, end, duration));
}

Tween Tweens::LocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return LocalRotate(t, QuatFromEuler(eulerDegrees), duration);
}

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
    return TransformTween(t, To(t.localScale, end, duration));
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec3(uniform), duration);
}
Tween Tweens::ScaleX(Transform& t, float end, float duration) {
    return ScaleAxis<0>(t, end, duration);
}
Tween Tweens::ScaleY(Transform& t, float end, float duration) {
    return ScaleAxis<1>(t, end, duration);
}
Tween Tweens::ScaleZ(Transform& t, float end, float duration) {
    return ScaleAxis<2>(t, end, duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    Transform* p = &t;
    return TransformTween(t, Shake([p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; },
                                   duration, strength, vibrato, randomness, snapping, fadeOut));
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vec3(strength), vibrato, randomness, snapping, fadeOut);
}

// ---------------------------------------------------------------- control

namespace {

// Runs `act` on every running top-level tween (of `target`, or of any target when it is null) and
// counts them. Over a copy: completion callbacks may start or kill other tweens. Tweens inside a
// sequence are the sequence's to drive.
template <class Act>
int ForEachRunningRoot(std::vector<std::shared_ptr<detail::TweenCore>> snapshot, const void* target,
                       Act act) {
    int count = 0;
    for (const auto& core : snapshot) {
        // Checked at each core's turn, not when the copy was taken: if completing A runs a
        // callback that kills B, B is skipped and the count is 1.
        if ((target && core->target != target) || core->IsDone() || core->parent)
            continue;
        act(*core);
        ++count;
    }
    return count;
}

} // namespace

int Tweens::Kill(const void* target, bool complete) {
    Tweens* system = Running();
    // A null target must stop here, because ForEachRunningRoot takes null to mean every target.
    if (!system || !target)
        return 0;
    return ForEachRunningRoot(system->_tweens, target,
                              [complete](detail::TweenCore& c) { c.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
    Tweens* system = Running();
    if (!system)
        return 0;
    return ForEachRunningRoot(system->_tweens, nullptr,
                              [complete](detail::TweenCore& c) { c.Kill(complete); });
}

int Tweens::Complete(const void* target) {
    Tweens* system = Running();
    if (!system || !target)
        return 0;
    return ForEachRunningRoot(system->_tweens, target, [](detail::TweenCore& c) { c.Complete(true); });
}

// True for paused and delayed tweens as well, but not for one that sits inside a sequence.
bool Tweens::IsTweening(const void* target) {
    Tweens* system = Running();
    if (!system || !target)
        return false;
    return std::any_of(system->_tweens.begin(), system->_tweens.end(), [target](const auto& c) {
        return c->target == target && !c->IsDone() && !c->parent && !c->LinkDead();
    });
}

} // namespace engine
