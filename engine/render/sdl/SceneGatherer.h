#pragma once
#include "engine/render/sdl/SceneDrawList.h"

namespace engine {
class Camera;
class RenderSystem;
} // namespace engine

namespace engine::gl {

// How the renderer turns the render model's camera into a lit, fogged view. The model has no fog of its
// own, so the haze is derived from each camera: a paler version of its background colour, thickening
// between fractions of its far plane, so the sea melts into the sky at the horizon whatever the level's
// camera range.
struct SceneLook {
    bool fog = true;
    // How far the fog colour moves from the camera's background towards white.
    float fogPaleness = 0.45f;
    float fogStartFraction = 0.12f;
    float fogEndFraction = 0.9f;
    bool skyGradient = true;
};

// Reads what `camera` sees from the render model into `out` (cleared first). Only reads: drawing never
// changes the scene.
void GatherCamera(const RenderSystem& model, const Camera& camera, double gameTime, const SceneLook& look,
                  SceneDrawList& out);

} // namespace engine::gl
