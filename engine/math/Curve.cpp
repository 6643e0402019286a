/*
 * Builds, edits and samples a piecewise cubic curve. Evaluate and AddKey find their place by
 * binary search, so the keys must stay sorted by time; the constructor sorts them and AddKey
 * inserts in order.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keys with equal times are all kept, in the order given, which makes the curve jump at that time.
Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Curve({{timeStart, value, 0.f, 0.f}, {timeEnd, value, 0.f, 0.f}});
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return Curve({{timeStart, valueEnd, 0.f, 0.f}});
    // Using the slope for both inner tangents makes the cubic a straight line: from (0,0) to (2,4)
    // the slope is 2 and time 1 gives 2. Equal times returned earlier, as they would divide by
    // zero here.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve({{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return Curve({{timeStart, valueEnd, 0.f, 0.f}});
    return Curve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.f;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // First key strictly after `time`; the clamps above guarantee one exists and is not the first.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Steps are handled before the blend, where an infinite tangent times a zero weight would give
    // NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;

    // Never zero, because a.time <= time < b.time.
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit time; scaling by the segment length turns them into the
    // per-unit-parameter derivatives the Hermite basis expects.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int Curve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, which is either the key to replace or the
    // place to insert.
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    const int index = static_cast<int>(at - _keys.begin());
    if (at != _keys.end() && at->time == key.time)
        *at = key;
    else
        _keys.insert(at, key);
    return index;
}

int Curve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.f, 0.f});
}

// An index out of range is ignored; removing a key moves the later ones down by one.
void Curve::RemoveKey(int index) {
    if (index >= 0 && index < Length())
        _keys.erase(_keys.begin() + index);
}

} // namespace engine
