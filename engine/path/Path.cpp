/*
 * Draws a smooth curve through control points and lets callers address it by distance travelled.
 * The constructor walks the curve in small steps and records pairs of parameter and distance in
 * `_table`; the whole part of a parameter is the segment, the fraction the place within it.
 * Distance queries then go through Wrap, ParameterAt and Evaluate in that order. The table fits
 * only the points and the loop flag it was built from, so changing either means measuring again.
 */
#include "engine/path/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Samples per unit of chord length when measuring a segment, within these bounds.
constexpr float kSamplesPerUnit = 4.f;
constexpr int kMinSamples = 16;
constexpr int kMaxSamples = 1024;

// Knot spacing of the centripetal parameterisation: the square root of the distance between points.
float Knot(Vec3 a, Vec3 b) {
    // The lower bound keeps neighbouring knots apart when two control points coincide; Evaluate
    // divides by these gaps.
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

} // namespace

Path::Path(std::vector<Vec3> controlPoints, bool closedLoop)
    : _points(std::move(controlPoints)), _closed(closedLoop) {
    const int segments = SegmentCount();
    if (segments == 0)
        return;
    Vec3 previous = Evaluate(0.f);
    _table.push_back({0.f, 0.f});
    float distance = 0.f;
    for (int s = 0; s < segments; ++s) {
        // A chord of 10 units gets 40 samples, one of 1 unit gets 16 instead of 4, and chords
        // beyond 256 units stay at 1024.
        const float chord = glm::length(Control(s + 1) - Control(s));
        const int samples =
            std::clamp(static_cast<int>(std::ceil(chord * kSamplesPerUnit)), kMinSamples, kMaxSamples);
        for (int j = 1; j <= samples; ++j) {
            const float parameter =
                static_cast<float>(s) + static_cast<float>(j) / static_cast<float>(samples);
            const Vec3 p = Evaluate(parameter);
            distance += glm::length(p - previous);
            previous = p;
            // Parameters rise and distances never fall from entry to entry, which the binary
            // searches below rely on.
            _table.push_back({parameter, distance});
        }
    }
    _length = distance;
}

int Path::SegmentCount() const {
    const int n = static_cast<int>(_points.size());
    if (n < 2)
        return 0;
    // A closed path has one more segment, from the last point back to the first: four points give
    // 4 segments closed and 3 open.
    return _closed ? n : n - 1;
}

Vec3 Path::Control(int index) const {
    const int n = static_cast<int>(_points.size());
    // The second `+ n` and `%` are needed because `%` keeps the sign in C++: with 4 points, index
    // -1 gives 3. The open ends below need at least two points, which Evaluate makes sure of.
    if (_closed)
        return _points[static_cast<size_t>(((index % n) + n) % n)];
    // Open ends continue straight, so the curve leaves the first point and reaches the last one head on.
    if (index < 0)
        return 2.f * _points[0] - _points[1];
    if (index >= n)
        return 2.f * _points[static_cast<size_t>(n - 1)] - _points[static_cast<size_t>(n - 2)];
    return _points[static_cast<size_t>(index)];
}

Vec3 Path::Evaluate(float parameter) const {
    if (_points.empty())
        return Vec3(0.f);
    const int segments = SegmentCount();
    if (segments == 0)
        return _points[0];
    // The final parameter belongs to the last segment: with 3 segments, 3.0 gives s = 2 and t = 1.
    // Values outside the range stay at the ends, even on a closed path.
    const int s = std::clamp(static_cast<int>(std::floor(parameter)), 0, segments - 1);
    const float t = std::clamp(parameter - static_cast<float>(s), 0.f, 1.f);
    const Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    // Barry and Goldman's pyramid for a Catmull-Rom segment over non-uniform knots.
    const float k0 = 0.f;
    const float k1 = k0 + Knot(p0, p1);
    const float k2 = k1 + Knot(p1, p2);
    const float k3 = k2 + Knot(p2, p3);
    // Only the middle span, from p1 to p2, is drawn; p0 and p3 just shape it. Gaps of 1, 4 and 1
    // between the points put the knots at 0, 1, 3 and 4, so t = 0.5 gives u = 2. At t = 0 the
    // blend comes to p1 and at t = 1 to p2, so segments meet at the control points.
    const float u = k1 + (k2 - k1) * t;
    const Vec3 a1 = (k1 - u) / (k1 - k0) * p0 + (u - k0) / (k1 - k0) * p1;
    const Vec3 a2 = (k2 - u) / (k2 - k1) * p1 + (u - k1) / (k2 - k1) * p2;
    const Vec3 a3 = (k3 - u) / (k3 - k2) * p2 + (u - k2) / (k3 - k2) * p3;
    const Vec3 b1 = (k2 - u) / (k2 - k0) * a1 + (u - k0) / (k2 - k0) * a2;
    const Vec3 b2 = (k3 - u) / (k3 - k1) * a2 + (u - k1) / (k3 - k1) * a3;
    return (k2 - u) / (k2 - k1) * b1 + (u - k1) / (k2 - k1) * b2;
}

// On a length of 10, Loop turns 23 into 3 and -3 into 7, Reverse turns 13 into 7 and -3 into 3,
// and Stop turns 13 into 10. Loop maps exactly 10 to 0. Infinite or NaN input gives 0.
float Path::Wrap(float distance, EndOfPath end) const {
    if (_length <= 0.f || !std::isfinite(distance))
        return 0.f;
    switch (end) {
    case EndOfPath::Loop: {
        float d = std::fmod(distance, _length);
        return d < 0.f ? d + _length : d;
    }
    case EndOfPath::Reverse: {
        float d = std::fmod(distance, 2.f * _length);
        if (d < 0.f)
            d += 2.f * _length;
        return d > _length ? 2.f * _length - d : d;
    }
    case EndOfPath::Stop:
        break;
    }
    return std::clamp(distance, 0.f, _length);
}

float Path::ParameterAt(float distance) const {
    if (_table.empty())
        return 0.f;
    // Finds the first entry at or past the distance and interpolates from the one before: between
    // (2.0, 8) and (2.1, 9), a distance of 8.5 gives 2.05.
    auto it = std::lower_bound(_table.begin(), _table.end(), distance,
                               [](const TableEntry& s, float d) { return s.distance < d; });
    if (it == _table.begin())
        return it->parameter;
    if (it == _table.end())
        return _table.back().parameter;
    const TableEntry& hi = *it;
    const TableEntry& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float f = span > 0.f ? (distance - lo.distance) / span : 0.f;
    return lo.parameter + (hi.parameter - lo.parameter) * f;
}

Vec3 Path::GetPointAtDistance(float distance, EndOfPath end) const {
    return Evaluate(ParameterAt(Wrap(distance, end)));
}

// `time` is a fraction of the whole length, so 0.5 is halfway by distance, and 1.25 with Loop is a
// quarter of the way.
Vec3 Path::GetPointAtTime(float time, EndOfPath end) const {
    return GetPointAtDistance(time * _length, end);
}

// The direction follows increasing distance, also on the way back under Reverse. Without a usable
// length or chord it is +Z.
Vec3 Path::GetDirectionAtDistance(float distance, EndOfPath end) const {
    if (_length <= 0.f)
        return Vec3(0.f, 0.f, 1.f);
    // A short chord around the point; at the open ends it reaches forward or back only.
    const float d = Wrap(distance, end);
    const float h = std::min(0.01f, _length * 1e-3f);
    float a = d - h, b = d + h;
    if (!_closed) {
        a = std::max(a, 0.f);
        b = std::min(b, _length);
    }
    // The point is already wrapped, so the caller's end mode no longer applies; on a closed path
    // the chord may cross the seam.
    const EndOfPath around = _closed ? EndOfPath::Loop : EndOfPath::Stop;
    const Vec3 chord = GetPointAtDistance(b, around) - GetPointAtDistance(a, around);
    const float length = glm::length(chord);
    return length > 1e-9f ? chord / length : Vec3(0.f, 0.f, 1.f);
}

Quat Path::GetRotationAtDistance(float distance, EndOfPath end) const {
    return QuatLookRotation(GetDirectionAtDistance(distance, end), Vectors::Up);
}

// Projects the point onto each straight piece between neighbouring samples and keeps the nearest;
// on a tie the earlier one wins. Each call evaluates the curve at every table entry, so the cost
// grows with the path's length.
float Path::GetClosestDistanceAlongPath(Vec3 point) const {
    if (_table.size() < 2)
        return 0.f;
    float best = 0.f, bestSquared = std::numeric_limits<float>::max();
    Vec3 previous = Evaluate(_table[0].parameter);
    for (size_t i = 1; i < _table.size(); ++i) {
        const Vec3 current = Evaluate(_table[i].parameter);
        const Vec3 step = current - previous;
        const float lengthSquared = glm::dot(step, step);
        const float t = lengthSquared > 0.f
                            ? std::clamp(glm::dot(point - previous, step) / lengthSquared, 0.f, 1.f)
                            : 0.f;
        const Vec3 nearest = previous + step * t;
        const float d = glm::dot(point - nearest, point - nearest);
        if (d < bestSquared) {
            bestSquared = d;
            best = _table[i - 1].distance + (_table[i].distance - _table[i - 1].distance) * t;
        }
        previous = current;
    }
    return best;
}

float Path::GetDistanceAtControlPoint(int index) const {
    if (_table.empty())
        return 0.f;
    const float parameter = static_cast<float>(std::clamp(index, 0, SegmentCount()));
    // Each segment's last sample falls on a whole parameter, so control points have entries of
    // their own. On a closed path, an index equal to the point count gives the full length.
    auto it = std::lower_bound(_table.begin(), _table.end(), parameter,
                               [](const TableEntry& s, float p) { return s.parameter < p; });
    return it == _table.end() ? _length : it->distance;
}

std::vector<Vec3> Path::Sample(float spacing) const {
    std::vector<Vec3> out;
    if (_points.empty())
        return out;
    // The minimum keeps a zero or negative spacing from looping forever.
    spacing = std::max(spacing, 1e-3f);
    for (float d = 0.f; d < _length; d += spacing)
        out.push_back(GetPointAtDistance(d, EndOfPath::Stop));
    // The end is added separately, so the last gap may be shorter: length 10 with spacing 4
    // samples 0, 4, 8 and 10. On a closed path this repeats the first point.
    out.push_back(GetPointAtDistance(_length, EndOfPath::Stop));
    return out;
}

} // namespace engine
