/*
 * Turns control points given in the object's space into a measured world-space path, cached until
 * a read finds new points or a moved object.
 */
#include "engine/path/SmoothPath.h"

#include "engine/core/GameObject.h"

namespace engine {

void SmoothPath::SetControlPoints(std::vector<Vec3> localPoints, bool closedLoop) {
    _localPoints = std::move(localPoints);
    _closed = closedLoop;
    _built = false;
}

const Path& SmoothPath::WorldPath() const {
    // Re-measured only when the points or the object's placement change.
    const Mat4 toWorld = transform().LocalToWorldMatrix();
    if (!_built || toWorld != _builtFor) {
        std::vector<Vec3> world;
        world.reserve(_localPoints.size());
        for (const Vec3& p : _localPoints)
            world.push_back(Vec3(toWorld * Vec4(p, 1.f)));
        _world = Path(std::move(world), _closed);
        _builtFor = toWorld;
        _built = true;
    }
    // This refers to the cache itself, so a later rebuild changes what a held reference shows.
    return _world;
}

} // namespace engine
