/*
 * Implements the handles through which game code configures and controls tweens. The settings
 * write into the shared core, which reads them as it plays, so a change made through one copy of a
 * handle shows in the others. Calls on an empty handle do nothing, and the setters return the
 * handle so that a chain continues. Sequence forwards its placing calls to the sequence core,
 * whose refusals are logged there and not passed on to the caller.
 */
#include "engine/tween/Tween.h"

namespace engine {

// The custom ease has to go, as the core prefers it to the named one and would otherwise ignore
// this call.
Tween& Tween::SetEase(Ease ease) {
    if (_core) {
        _core->ease = ease;
        _core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (_core) {
        SetEase(ease);
        _core->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (_core)
        _core->customEase = std::move(ease);
    return *this;
}

// The curve is captured by value, so the caller's own may be changed or destroyed while the tween
// runs.
Tween& Tween::SetEase(const Curve& curve) {
    return SetEase([curve](float t) { return curve.Evaluate(t); });
}

// Negative values and NaN become 0. A sequence reads the delay when the tween is placed, so
// setting it afterwards does not move the item.
Tween& Tween::SetDelay(float seconds) {
    if (_core)
        _core->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

// Any negative count is stored as -1 and 0 as 1, so -3 means endless and 0 still plays once.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (_core)
        _core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core)
        _core->relative = relative;
    return *this;
}

// The flag is needed because a weak_ptr that was never set reports itself expired, just like one
// whose owner has died.
Tween& Tween::SetLink(std::weak_ptr<const void> life) {
    if (_core) {
        _core->link = std::move(life);
        _core->linked = true;
    }
    return *this;
}

// One callback is kept per event: setting it again replaces the former one, here and in the
// setters below.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core)
        _core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core)
        _core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (_core)
        _core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core)
        _core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core)
        _core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core)
        _core->Kill(complete);
}

void Tween::Complete() {
    if (_core)
        _core->Complete(true);
}

// Only the flag changes; the core's jump does not look at it, so Complete still finishes a paused
// tween.
void Tween::Pause() {
    if (_core)
        _core->paused = true;
}

void Tween::Play() {
    if (_core)
        _core->paused = false;
}

// The delay is not counted, and an endless tween counts as one pass: 0.5 s with 3 loops gives 1.5,
// endless 0.5.
float Tween::Duration(bool includeLoops) const {
    if (!_core)
        return 0.f;
    return includeLoops ? static_cast<float>(_core->FullDuration()) : _core->duration;
}

float Tween::Elapsed() const {
    return _core && _core->position > 0.0 ? static_cast<float>(_core->position) : 0.f;
}

// ---------------------------------------------------------------- Sequence

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

Sequence& Sequence::Append(const Tween& tween) {
    if (_core)
        Seq()->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core)
        Seq()->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (_core)
        Seq()->Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (_core)
        Seq()->Prepend(tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core)
        Seq()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (_core)
        Seq()->PrependInterval(seconds);
    return *this;
}

// A callback does not move the point Join uses, so a Join after it still lines up with the tween
// placed last.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core)
        Seq()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (_core)
        Seq()->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

} // namespace engine
