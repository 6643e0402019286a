#pragma once
#include <vector>

namespace engine {

// One key of a Curve. Tangents are slopes (value per unit of time) leaving the key to the left
// (inTangent) and to the right (outTangent); an infinite tangent on either side of a segment makes
// that segment hold the earlier key's value (a step).
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;

    bool operator==(const Keyframe&) const = default;
};

// A designer-authored float-to-float curve (damage falloff, camera shake strength, fades). Between keys
// it is a cubic Hermite spline; before the first key and after the last it holds their values.
class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float timeStart, float timeEnd, float value);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends slowly.
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // Inserts keeping time order; a key at a time that already has one replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value);
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
