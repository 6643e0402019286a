#pragma once
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Curve.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

// Awaits a tween's end (completed or killed) from a Routine or a Task: `co_await tween;`. It resumes
// on the main thread in the frame the tween ends, or the next one.
class TweenAwaiter {
public:
    explicit TweenAwaiter(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    bool await_ready() const noexcept { return !_core || _core->IsDone(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        WaitCondition c = MakeWait(WaitCondition::Kind::Predicate);
        c.predicate = [core = _core] { return core->IsDone(); };
        detail::Suspend(h, std::move(c));
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::TweenCore> _core;
};

// A handle to a running tween (made by the Tweens factories). Copies share the tween. Settings are
// chained right after creation: the tween starts on the next engine update, after its delay, taking
// its start value from the target at that moment. An empty handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // ---- Settings ----
    Tween& SetEase(Ease ease);
    // `overshoot` shapes the Back eases (kBackOvershoot by default).
    Tween& SetEase(Ease ease, float overshoot);
    // A custom ease: progress 0..1 in, eased progress out.
    Tween& SetEase(std::function<float(float)> ease);
    Tween& SetEase(const Curve& curve);
    Tween& SetDelay(float seconds);
    // Passes in all (1 = once, -1 = without end).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock: unaffected by the time scale (pause screens).
    Tween& SetUnscaledTime(bool unscaled = true);
    // The end value is an offset from the start value (a rotation: applied after it).
    Tween& SetRelative(bool relative = true);
    // Starts from `value` instead of the target's current value, and shows it at once. T must be the
    // animated type; otherwise a warning is logged and nothing changes.
    template <class T> Tween& From(const T& value);
    // Ties the tween to `target`: Tweens::Kill(target) finds it, and when the target is a scene object,
    // a component or a transform, the tween dies with it (see SetLink).
    template <class T> Tween& SetTarget(T* target);
    // Ends the tween quietly (no callbacks) once the owner of `life` is destroyed; its setter is never
    // called after that.
    Tween& SetLink(std::weak_ptr<const void> life);
    Tween& SetLink(const Object& owner) { return SetLink(owner.LifeToken()); }

    // ---- Callbacks ----
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // At the end of every pass.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // When it is killed or, having completed, leaves the system.
    Tween& OnKill(std::function<void()> callback);

    // ---- Control ----
    // With `complete`, first jumps to the end and runs the completion callbacks.
    void Kill(bool complete = false);
    // Jumps to the end (of the current pass for an endless tween) and completes.
    void Complete();
    void Pause();
    void Play();

    // ---- State ----
    bool IsValid() const { return _core != nullptr; }
    // Neither completed nor killed (it may still be waiting for its delay or be paused).
    bool IsActive() const { return _core && !_core->IsDone(); }
    bool IsPlaying() const { return IsActive() && _core->started && !_core->paused; }
    bool IsComplete() const { return _core && _core->complete; }
    bool IsKilled() const { return _core && _core->killed; }
    float Duration(bool includeLoops = true) const;
    // Seconds played into the body (loops included), after the delay.
    float Elapsed() const;
    int CompletedLoops() const { return _core ? _core->completedLoops : 0; }
    const void* Target() const { return _core ? _core->target : nullptr; }

    TweenAwaiter operator co_await() const { return TweenAwaiter(_core); }
    TweenAwaiter WaitForCompletion() const { return TweenAwaiter(_core); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }
    bool operator==(const Tween& other) const { return _core == other._core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

// Tweens and callbacks on one timeline, played as one tween (its own ease is Linear unless set).
// Items are placed before the sequence starts; a tween placed in a sequence is driven by it alone.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start time of the item placed last.
    Sequence& Join(const Tween& tween);
    // At `atSeconds` from the start.
    Sequence& Insert(float atSeconds, const Tween& tween);
    // At the start, moving everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The settings of Tween, returning the sequence so a chain can go on placing items.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetUnscaledTime(bool unscaled = true) { return Self(Tween::SetUnscaledTime(unscaled)); }
    template <class T> Sequence& SetTarget(T* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetLink(const Object& owner) { return Self(Tween::SetLink(owner)); }
    Sequence& OnStart(std::function<void()> c) { return Self(Tween::OnStart(std::move(c))); }
    Sequence& OnUpdate(std::function<void()> c) { return Self(Tween::OnUpdate(std::move(c))); }
    Sequence& OnStepComplete(std::function<void()> c) { return Self(Tween::OnStepComplete(std::move(c))); }
    Sequence& OnComplete(std::function<void()> c) { return Self(Tween::OnComplete(std::move(c))); }
    Sequence& OnKill(std::function<void()> c) { return Self(Tween::OnKill(std::move(c))); }

private:
    Sequence& Self(Tween&) { return *this; }
    detail::SequenceCore* Seq() const { return static_cast<detail::SequenceCore*>(_core.get()); }
};

// ---------------------------------------------------------------- templates

template <class T> Tween& Tween::From(const T& value) {
    if (!_core)
        return *this;
    if (auto* v = dynamic_cast<detail::ValueTweenCore<T>*>(_core.get()); v && !_core->started)
        v->SetFrom(value);
    else
        Log::Warning("Tween::From: the value's type does not match the tween, or it has started");
    return *this;
}

template <class T> Tween& Tween::SetTarget(T* target) {
    if (!_core)
        return *this;
    _core->target = static_cast<const void*>(target);
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
        if (target)
            SetLink(target->LifeToken());
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
        if (target)
            SetLink(target->gameObject().LifeToken());
    }
    return *this;
}

} // namespace engine
