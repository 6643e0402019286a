#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <deque>
#include <memory>

namespace engine {

// A ribbon left behind a moving object (a mine's smoke line). While `emitting`, the render system drops a
// point whenever the object has moved `minVertexDistance` from the last one; each point fades out `time`
// seconds of game time after it was laid. Width and colour run from the start values at the newest point
// to the end values at the oldest.
class TrailRenderer : public Component {
public:
    float time = 5.f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.f;
    float endWidth = 0.f;
    Color startColor = Colors::White;
    Color endColor{1.f, 1.f, 1.f, 0.f};
    bool emitting = true;
    std::shared_ptr<Material> material;

    struct Point {
        Vec3 position;
        double time; // game time when it was laid
    };
    // Oldest first.
    const std::deque<Point>& Points() const { return _points; }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    // The live end of the ribbon: the object's position while emitting.
    bool HasHead() const { return emitting && IsActiveAndEnabled(); }
    Vec3 HeadPosition() const;
    void Clear() { _points.clear(); }

    // Ages points out and lays new ones; the render system calls it every frame with the game time.
    void Sample(double now);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::deque<Point> _points;
};

} // namespace engine
