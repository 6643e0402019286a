#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

// A polyline drawn as a camera-facing ribbon (an aiming line from a rocket to its target, say). Width and
// colour run from the start values at the first point to the end values at the last. Switching the
// component off hides it.
class LineRenderer : public Component {
public:
    // World positions, or positions in this object's space when `useWorldSpace` is false.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.f;
    float endWidth = 1.f;
    Color startColor = Colors::White;
    Color endColor = Colors::White;
    std::shared_ptr<Material> material;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give the origin), as a stale index must not crash a frame.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }
    const std::vector<Vec3>& Positions() const { return _positions; }
    // The points in world space, for the renderer.
    std::vector<Vec3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vec3> _positions;
};

} // namespace engine
