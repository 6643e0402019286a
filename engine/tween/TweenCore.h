#pragma once
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// What a tween does when one pass ends and more loops are due: start over, or play back to the start.
enum class LoopType { Restart, Yoyo };

namespace detail {

// The state every tween shares: timing, loops, ease, target, callbacks. Subclasses say what a point of
// one pass looks like (Render). Handles (Tween, Sequence) and the Tweens system share it.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- Settings ----
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1; // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool relative = false;
    const void* target = nullptr;
    std::weak_ptr<const void> link;
    bool linked = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- State ----
    int64_t createdFrame = 0;
    bool paused = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    TweenCore* parent = nullptr; // the sequence that drives it, if any
    double elapsed = 0.0;        // a root tween's clock, its delay included
    double position = -1.0;      // time into the body (loops included); -1 before the start
    int completedLoops = 0;

    bool IsDone() const { return complete || killed; }
    // The object the tween was tied to has left the scene: its setter must not run again.
    bool LinkDead() const { return linked && link.expired(); }
    bool Infinite() const { return loops < 0; }
    // Body length with every loop; an endless tween reports one pass.
    double FullDuration() const;
    // Eased progress (0..1, may overshoot) at `local` seconds into one pass.
    float Eased(double local) const;

    // Moves to `t` seconds into the body (loops included), forwards or backwards. With `fire` the
    // start, update, loop and completion callbacks run as they are passed.
    void Goto(double t, bool fire);
    // Jumps to the end (of the current pass, for an endless tween) and completes.
    void Complete(bool fire);
    // Stops for good; with `complete` it first jumps to the end with callbacks.
    void Kill(bool complete);
    // Marks it (and, for a sequence, what it holds) killed without callbacks: its target is gone or
    // its system shut down, so nothing may touch the target again.
    virtual void Abandon() { killed = true; }

protected:
    // Draws `local` seconds into one pass (0..duration), already turned round for a backwards yoyo pass.
    virtual void Render(double local, bool fire) = 0;
    // First start: take the start values from the target.
    virtual void Begin() {}
    // A restarting loop begins again.
    virtual void OnLoopRestart() {}

private:
    void RenderLoop(int loop, double local, bool fire);
};

// Plain value types a tween can animate between, by linear blend (rotations: spherical, shortest way).
template <class T> struct TweenValue {
    static T Blend(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
};
template <> struct TweenValue<Quat> {
    static Quat Blend(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
    static Quat Add(const Quat& a, const Quat& b) { return a * b; }
};
template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>;

// From the value the target holds when the tween starts (or a given one) to an end value.
template <class T> class ValueTweenCore : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    // Starts from `value` instead of the target's current value, and shows it at once.
    void SetFrom(const T& value) {
        _start = value;
        _hasFrom = true;
        if (!LinkDead())
            _setter(value);
    }
    void SetEnd(const T& value) { _end = value; }
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _to; }

protected:
    void Begin() override {
        if (!_hasFrom && !LinkDead())
            _start = _getter();
        _to = relative ? TweenValue<T>::Add(_start, _end) : _end;
    }
    void Render(double local, bool) override {
        if (LinkDead())
            return;
        const float e = Eased(local);
        // The ends are exact: a blend at 1 can round a hair off the end value.
        if (e == 1.f)
            _setter(_to);
        else if (e == 0.f)
            _setter(_start);
        else
            _setter(TweenValue<T>::Blend(_start, _to, e));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start{};
    T _to{};
    bool _hasFrom = false;
};

// Runs a callback when its (zero-length) body is reached: delayed calls.
class CallbackCore : public TweenCore {
public:
    explicit CallbackCore(std::function<void()> callback) : _callback(std::move(callback)) {}

protected:
    void Render(double, bool fire) override {
        if (fire && _callback && !LinkDead())
            _callback();
    }

private:
    std::function<void()> _callback;
};

// Shakes a value about where it stood at the start, ending exactly there.
class ShakeCore : public TweenCore {
public:
    ShakeCore(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 strength, int vibrato,
              float randomness, bool snapping, bool fadeOut, bool planar);

protected:
    void Begin() override;
    void Render(double local, bool fire) override;

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    Vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _snapping;
    bool _fadeOut;
    bool _planar;
    Vec3 _origin{0.f};
    std::vector<Vec3> _offsets;
};

// A timeline of tweens and callbacks placed at times; it plays them as one tween.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Each returns false (and logs why) when the item cannot be added.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

    void Abandon() override;

protected:
    void Begin() override;
    void Render(double local, bool fire) override;
    void OnLoopRestart() override;

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    bool CanChange(const char* what) const;
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    void Shift(double seconds);
    void Forward(double to, bool fire);
    void Backward(double to, bool fire);

    std::vector<Item> _items;
    double _lastInsert = 0.0;
    double _last = -1.0; // where the timeline was drawn last; -1 before its start
};

} // namespace detail
} // namespace engine
