/*
 * Plays tweens: Goto takes a time within the body, starts the tween on first use, finishes the
 * passes it has crossed, renders the current one and fires the callbacks. ShakeCore and
 * SequenceCore supply their own Begin and Render; a sequence's Render calls Goto on its items, so
 * nested sequences recurse through the same path. User callbacks may kill the tween that is
 * running them, so the killed flag is tested again after many of these calls. Sequences are
 * assembled before they start and sorted once when they do.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Frame times are floats summed in doubles; a tween due at 0.5 s must not wait a frame for 0.4999999.
constexpr double kEps = 1e-6;
} // namespace

// ---------------------------------------------------------------- TweenCore

double TweenCore::FullDuration() const {
    const int passes = Infinite() ? 1 : std::max(loops, 1);
    return static_cast<double>(duration) * passes;
}

// A tween without length is at its end from the outset, which also avoids dividing by zero.
// Progress is clamped going in, but the eased result is not, so it may pass 0 or 1.
float TweenCore::Eased(double local) const {
    if (duration <= kEps)
        return 1.f;
    const float x = static_cast<float>(std::clamp(local / duration, 0.0, 1.0));
    if (customEase)
        return customEase(x);
    return EaseValue(ease, x, overshoot);
}

// Passes count from 0, so a yoyo runs its odd ones backwards: with a duration of 2, pass 1 at
// local 0.5 renders 1.5.
void TweenCore::RenderLoop(int loop, double local, bool fire) {
    const bool reversed = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(reversed ? duration - local : local, fire);
}

// `t` is an absolute time from the start of the body, loops included and delay excluded. It may
// lie before the current position, which is how a sequence rewinds its items.
void TweenCore::Goto(double t, bool fire) {
    if (killed)
        return;
    if (!started) {
        // Set before Begin and onStart, so a call back into Goto from there does not start the
        // tween twice.
        started = true;
        Begin();
        if (fire && onStart)
            onStart();
        if (killed)
            return;
    }
    const double d = duration;
    const int passes = Infinite() ? -1 : std::max(loops, 1);
    t = std::max(t, 0.0);
    bool atEnd = false;
    int loop = 0;
    double local = 0.0;
    if (d <= kEps) {
        // Nothing to play through: it ends on the update that reaches it, endless or not.
        atEnd = true;
        loop = passes < 0 ? 0 : passes - 1;
        local = d;
        t = 0.0;
    } else if (passes > 0 && t >= d * passes - kEps) {
        atEnd = true;
        loop = passes - 1;
        local = d;
        t = d * passes;
    } else {
        // The tolerance can put t just short of the pass it selects: 0.9999995 with d = 0.5 gives
        // pass 2 and a local time slightly below 0, which the clamp lifts to 0.
        loop = static_cast<int>(std::floor((t + kEps) / d));
        local = std::clamp(t - loop * d, 0.0, d);
    }

    const bool backwards = t < position;
    if (!backwards) {
        // Each pass that ended since the last update ends properly, so a sequence's callbacks and the
        // loop callbacks run once per pass even when one long frame spans several.
        while (completedLoops < loop) {
            // With d = 1, a jump from 0 to 2.5 renders the ends of passes 0 and 1 here; pass 2 at
            // 0.5 is rendered below.
            RenderLoop(completedLoops, d, fire);
            ++completedLoops;
            if (fire && onStepComplete)
                onStepComplete();
            if (killed)
                return;
            if (loopType == LoopType::Restart)
                OnLoopRestart();
        }
    } else {
        // Going back lowers the pass count and reopens a finished tween, so it can complete again
        // when a looping sequence replays it.
        completedLoops = std::min(completedLoops, loop);
        complete = false;
    }
    // Stored before rendering, so callbacks that ask for the elapsed time get the new one.
    position = t;
    RenderLoop(loop, local, fire);
    if (fire && onUpdate)
        onUpdate();
    if (killed)
        return;
    if (atEnd && !backwards && !complete) {
        complete = true;
        // The loop above counted only the passes before the last, so the final one is added and
        // reported here.
        completedLoops = std::max(passes, 1);
        if (fire && onStepComplete)
            onStepComplete();
        if (fire && onComplete)
            onComplete();
    }
}

// A finite tween jumps to its full length, so passes still to come also end properly, with their
// callbacks if `fire` is set.
void TweenCore::Complete(bool fire) {
    if (IsDone())
        return;
    if (!Infinite()) {
        Goto(FullDuration(), fire);
        return;
    }
    // An endless tween has no last pass: it stops at the end of the one it is in.
    if (!started)
        Goto(0.0, fire);
    if (killed)
        return;
    // completedLoops is the index of the pass in progress. For a yoyo on an odd pass, the end
    // shown is the start value.
    RenderLoop(completedLoops, duration, fire);
    complete = true;
    if (fire && onUpdate)
        onUpdate();
    if (fire && onComplete)
        onComplete();
}

// Completion must come first, as Goto refuses a killed tween.
void TweenCore::Kill(bool withComplete) {
    if (killed)
        return;
    if (withComplete) {
        Complete(true);
        // A completion callback may have killed it already.
        if (killed)
            return;
    }
    // Whatever a killed sequence still holds is killed with it, so nobody waits on it for ever.
    Abandon();
    if (onKill)
        onKill();
}

// ---------------------------------------------------------------- ShakeCore

ShakeCore::ShakeCore(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 strength,
                     int vibrato, float randomness, bool snapping, bool fadeOut, bool planar)
    : _getter(std::move(getter)), _setter(std::move(setter)), _strength(strength), _vibrato(vibrato),
      _randomness(randomness), _snapping(snapping), _fadeOut(fadeOut), _planar(planar) {}

// Builds the whole path once: a zero offset, the waypoints and a closing zero. Render then only
// interpolates, so the same time gives the same offset however often it is asked.
void ShakeCore::Begin() {
    if (!LinkDead())
        _origin = _getter();
    // Waypoints about the origin: each one swings back past the origin, give or take `randomness`
    // degrees, so the shake reads as a vibration rather than a drift.
    Random& rng = Random::Shared();
    // Waypoints are `_vibrato` per second and at least one: 10 over 0.5 s gives 5, hence 7 offsets
    // and 6 segments.
    const int count = std::max(1, static_cast<int>(std::lround(_vibrato * duration)));
    Vec3 dir;
    if (_planar) {
        const float a = glm::radians(rng.Range(0.f, 360.f));
        dir = Vec3(std::cos(a), std::sin(a), 0.f);
    } else {
        dir = rng.OnUnitSphere();
    }
    _offsets.assign(1, Vec3(0.f));
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            const float a = glm::radians(rng.Range(-_randomness, _randomness));
            const Vec3 back = -dir;
            Vec3 side;
            if (_planar) {
                side = Vec3(-back.y, back.x, 0.f);
            } else {
                // The cross product gives a random direction square to `back`. If the two are
                // almost parallel it nearly vanishes and cannot be normalized, so a fixed axis
                // well away from `back` replaces the random one.
                side = glm::cross(back, rng.OnUnitSphere());
                if (glm::length(side) < 1e-4f)
                    side = glm::cross(back, std::abs(back.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
                side = glm::normalize(side);
            }
            // Turns `back` towards `side` by the angle a; with a randomness of 0 this is an exact
            // reversal.
            dir = glm::normalize(back * std::cos(a) + side * std::sin(a));
        }
        // With 5 waypoints the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float decay = _fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count) : 1.f;
        // Strength applies per axis, so an axis with strength 0 does not move.
        _offsets.push_back(dir * _strength * decay);
    }
    _offsets.push_back(Vec3(0.f));
}

void ShakeCore::Render(double local, bool) {
    if (LinkDead())
        return;
    // The clamp keeps eases that overshoot, such as Back, from indexing outside the offsets.
    const float e = std::clamp(Eased(local), 0.f, 1.f);
    if (e >= 1.f) {
        _setter(_origin);
        return;
    }
    const int segments = static_cast<int>(_offsets.size()) - 1;
    // With 6 segments, e = 0.6 gives x = 3.6: 60% of the way from offset 3 to offset 4. The
    // minimum below keeps i + 1 in the list should x round up to the segment count.
    const float x = e * static_cast<float>(segments);
    const int i = std::min(static_cast<int>(x), segments - 1);
    const float f = x - static_cast<float>(i);
    Vec3 v = _origin + glm::mix(_offsets[static_cast<size_t>(i)], _offsets[static_cast<size_t>(i) + 1], f);
    // Rounds the final position, not the offset; the origin set at the end is left unrounded.
    if (_snapping)
        v = glm::round(v);
    _setter(v);
}

// ---------------------------------------------------------------- SequenceCore

bool SequenceCore::CanChange(const char* what) const {
    if (started || killed) {
        Log::Warning("Sequence: cannot {0} once the sequence has started or was killed", what);
        return false;
    }
    return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween) {
        Log::Warning("Sequence: an empty tween handle was not added");
        return false;
    }
    if (tween->parent) {
        Log::Warning("Sequence: a tween that already belongs to a sequence was not added");
        return false;
    }
    if (tween->started || tween->IsDone()) {
        Log::Warning("Sequence: a tween that has started, completed or been killed was not added");
        return false;
    }
    // Walks up from this sequence, so adding an outer sequence to one nested inside it is refused
    // too.
    for (const TweenCore* p = this; p; p = p->parent) {
        if (p == tween.get()) {
            Log::Warning("Sequence: a sequence cannot contain itself");
            return false;
        }
    }
    return true;
}

// The delay becomes part of the start time. Placed at 1 with a delay of 0.5 and two passes of 1 s,
// an item starts at 1.5, lasts 2 and moves the end to at least 3.5.
void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (tween->Infinite()) {
        Log::Warning("Sequence: an endless tween plays one pass inside a sequence");
        tween->loops = 1;
    }
    Item item;
    item.start = std::max(0.0, at) + tween->delay;
    item.length = tween->FullDuration();
    item.tween = tween;
    tween->parent = this;
    duration = static_cast<float>(std::max<double>(duration, item.start + item.length));
    _items.push_back(std::move(item));
}

void SequenceCore::Shift(double seconds) {
    seconds = std::max(0.0, seconds);
    for (Item& item : _items)
        item.start += seconds;
    _lastInsert += seconds;
    duration = static_cast<float>(duration + seconds);
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("insert a tween") || !Accepts(tween))
        return false;
    Place(at, tween);
    // The requested time is kept without the tween's delay: joining a tween appended at 2 with a
    // delay of 0.5 places the new one at 2, not 2.5.
    _lastInsert = std::max(0.0, at);
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Insert(duration, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("join a tween") || !Accepts(tween))
        return false;
    Place(_lastInsert, tween);
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("prepend a tween") || !Accepts(tween))
        return false;
    // Makes exactly the room the tween will take, delay included; an endless one counts one pass,
    // as Place reduces it to that.
    Shift(tween->delay + (tween->Infinite() ? tween->duration : tween->FullDuration()));
    Place(0.0, tween);
    _lastInsert = 0.0;
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanChange("insert a callback"))
        return false;
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    // The end must reach the callback's time, or the timeline would stop before it.
    duration = static_cast<float>(std::max<double>(duration, item.start));
    _items.push_back(std::move(item));
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration, std::move(callback));
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("append an interval"))
        return false;
    // No item is stored: the gap exists because Append starts at the end, which has moved.
    duration = static_cast<float>(duration + std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("prepend an interval"))
        return false;
    Shift(seconds);
    return true;
}

void SequenceCore::Abandon() {
    killed = true;
    for (Item& item : _items)
        if (item.tween && !item.tween->IsDone())
            item.tween->Abandon();
}

// Forward stops at the first item not yet due, so it needs this order. The stable sort keeps items
// with equal start times in the order they were placed.
void SequenceCore::Begin() {
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Render(double local, bool fire) {
    double to = 0.0;
    if (duration > kEps)
        // A linear timeline skips the float round trip of the ease, so items start exactly on time.
        to = ease == Ease::Linear && !customEase ? std::clamp(local, 0.0, static_cast<double>(duration))
                                                 : static_cast<double>(Eased(local)) * duration;
    // A negative `_last` marks a pass not yet begun. Time may also run back within a pass, as
    // under a Back or Bounce ease, so the direction is chosen afresh on each render.
    if (_last < 0.0 || to >= _last)
        Forward(to, fire);
    else
        Backward(to, fire);
    // Updated after the walk, as both directions compare items with the previous time.
    _last = to;
}

void SequenceCore::OnLoopRestart() {
    // Back to the start without callbacks, so every item shows its start value again and the next
    // pass fires the callbacks placed at time 0.
    Backward(0.0, false);
    // Items stay started, so they replay from the start value they took in the first pass.
    _last = -1.0;
}

void SequenceCore::Forward(double to, bool fire) {
    // In start order, so of two items on one property the later one has the last word.
    for (Item& item : _items) {
        if (item.start > to + kEps)
            break;
        if (item.callback) {
            // Fires when the step crosses the callback's time: from 0.4 to 0.6 runs one at 0.5,
            // and the next step does not repeat it.
            if (fire && (_last < 0.0 || item.start > _last + kEps))
                item.callback();
            if (killed)
                return;
            continue;
        }
        TweenCore& tw = *item.tween;
        if (tw.killed)
            continue;
        if (tw.LinkDead()) {
            tw.Abandon();
            continue;
        }
        // Past its end an item is held at its length, so a long frame still lands it on its final
        // value.
        const double pos = std::clamp(to - item.start, 0.0, item.length);
        // Skipping items already in place keeps a finished tween from writing its value again over
        // later changes.
        if (tw.started && tw.position == pos)
            continue;
        tw.Goto(pos, fire);
        if (killed)
            return;
    }
}

// Undoes items latest first, so of two on one property the earlier has the last word and its start
// value is what remains.
void SequenceCore::Backward(double to, bool fire) {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Item& item = *it;
        if (_last < 0.0 || item.start > _last + kEps)
            continue;
        if (item.callback) {
            // Rewinding from 0.8 to 0.3 runs a callback at 0.5; one exactly at the new time is not
            // run, as it has not been passed.
            if (fire && item.start - to > kEps)
                item.callback();
            if (killed)
                return;
            continue;
        }
        TweenCore& tw = *item.tween;
        if (tw.killed || !tw.started)
            continue;
        if (tw.LinkDead()) {
            tw.Abandon();
            continue;
        }
        // An item that begins after the new time clamps to 0 and shows its start value again.
        const double pos = std::clamp(to - item.start, 0.0, item.length);
        if (tw.position == pos)
            continue;
        tw.Goto(pos, fire);
        if (killed)
            return;
    }
}

} // namespace engine::detail
