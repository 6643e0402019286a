/*
 * Flattens what one camera sees into a SceneDrawList, without making any graphics calls.
 * GatherCamera resets the list, fills in the view, fog and sun, then lets four helpers append
 * meshes, particles, lines and trails. Each helper skips components that are being destroyed or
 * whose layer the camera masks out. Only meshes are also tested against the view volume, which is
 * why the view and projection matrices must be set before the frustum is built. A missing material
 * is not an error: the object is drawn white.
 */
#include "engine/render/sdl/SceneGatherer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine::gl {
namespace {

// The destroyed look's and the building fill's properties, looked up once.
const int kBlendAmount = Material::PropertyToID("_BlendAmount");
const int kColorThreshold = Material::PropertyToID("_ColorThreshold");

// Fading materials are shaded as lit and additive ones as unlit; what sets them apart, their
// blending, is carried separately by Transparent and Additive.
Surface SurfaceOf(const Material& material) {
    switch (material.kind) {
    case SurfaceKind::Water:
        return Surface::Water;
    case SurfaceKind::Unlit:
    case SurfaceKind::Additive:
        return Surface::Unlit;
    case SurfaceKind::Lit:
    case SurfaceKind::Fading:
        break;
    }
    return Surface::Lit;
}

// A Fading material counts as transparent even at full alpha. The 0.999 limit lets an alpha that
// is a rounding error below 1 stay opaque.
bool Transparent(const Material& material) {
    return material.color.a < 0.999f || material.kind == SurfaceKind::Fading ||
           material.kind == SurfaceKind::Additive;
}

bool Additive(const std::shared_ptr<Material>& material) {
    return material && material->kind == SurfaceKind::Additive;
}

Color Tint(const std::shared_ptr<Material>& material) {
    return material ? material->color : Colors::White;
}

bool Visible(const Camera& camera, const GameObject& object) {
    // The clamp keeps the shift below within 0..31: layer 40 is tested as 31 and layer -1 as 0.
    const int layer = std::clamp(object.layer, 0, 31);
    return (camera.cullingMask >> layer) & 1u;
}

// The six planes of the view volume from its matrix (Gribb and Hartmann), for culling whole meshes.
struct Frustum {
    // Each plane holds an inward normal in xyz and an offset in w, so points inside give a sum of
    // zero or more. They are not normalised, which is enough for a sign test.
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        // glm indexes column first, so a row has to be collected across the four columns.
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        // A visible point satisfies -w <= x <= w, and likewise for y and z. Each inequality is one
        // plane, for example w + x >= 0 for the left side.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    bool Intersects(Vec3 center, Vec3 extents) const {
        for (const Vec4& p : planes) {
            // How far the box extends along the plane's normal. With plane (1, 0, 0, 5) and a
            // half-width of 2, a centre at x = -6 gives -6 + 5 + 2 = 1 and is kept; one at -8
            // gives -1 and is culled.
            const float reach =
                extents.x * std::abs(p.x) + extents.y * std::abs(p.y) + extents.z * std::abs(p.z);
            if (glm::dot(Vec3(p), center) + p.w + reach < 0.f)
                return false;
        }
        // A box outside near a corner of the volume can still pass all six tests. That costs a
        // needless draw but does not lose a visible mesh.
        return true;
    }
};

void GatherMeshes(const RenderSystem& model, const Camera& camera, const Frustum& frustum,
                  SceneDrawList& out) {
    for (const MeshRenderer* renderer : model.MeshRenderers()) {
        if (renderer->IsDestroying() || !Visible(camera, renderer->gameObject()))
            continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->TriangleCount() == 0)
            continue;
        // The world box from the one world matrix the item is drawn with.
        const Mat4 model4 = renderer->transform().LocalToWorldMatrix();
        const Bounds local = filter->sharedMesh->GetBounds();
        // The absolute matrix turns local half-sizes into those of the enclosing world box. A unit
        // half-size cube turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        const glm::mat3 absolute(glm::abs(glm::mat3(model4)[0]), glm::abs(glm::mat3(model4)[1]),
                                 glm::abs(glm::mat3(model4)[2]));
        if (!frustum.Intersects(Vec3(model4 * Vec4(local.Center(), 1.f)), absolute * local.Extents()))
            continue;
        const auto& materials = renderer->SharedMaterials();
        // Each material draws the whole mesh once more. With no materials one pass remains, and it
        // keeps MeshItem's defaults: white, lit and opaque.
        const size_t passes = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < passes; ++i) {
            const Material* material = i < materials.size() ? materials[i].get() : nullptr;
            MeshItem item;
            item.mesh = filter->sharedMesh;
            item.model = model4;
            if (material) {
                item.color = material->color;
                item.blendAmount = material->GetFloat(kBlendAmount);
                // Presence is tested apart from the value because a threshold of 0 is a real
                // height, not the same as having none.
                if (material->HasFloat(kColorThreshold)) {
                    item.hasFillThreshold = true;
                    item.fillThreshold = material->GetFloat(kColorThreshold);
                }
                item.textureOffset = material->mainTextureOffset;
                item.textureScale = material->mainTextureScale;
                item.texture = material->mainTexture;
                item.surface = SurfaceOf(*material);
                item.transparent = Transparent(*material);
            }
            out.meshes.push_back(std::move(item));
        }
    }
}

void GatherParticles(const RenderSystem& model, const Camera& camera, SceneDrawList& out) {
    for (const ParticleSystem* system : model.ParticleSystems()) {
        if (system->IsDestroying() || !Visible(camera, system->gameObject()))
            continue;
        const bool additive = Additive(system->material);
        const Color tint = Tint(system->material);
        const bool local = system->main.simulationSpace == ParticleSimulationSpace::Local;
        const Mat4 toWorld = system->transform().LocalToWorldMatrix();
        for (const Particle& p : system->Particles()) {
            Billboard b;
            // Local particles follow their system's transform, with w = 1 so that translation
            // applies. Their size is taken as it is, not scaled by that matrix.
            b.center = local ? Vec3(toWorld * Vec4(p.position, 1.f)) : p.position;
            b.size = system->SizeOf(p);
            b.rotation = glm::radians(p.rotation);
            b.color = system->ColorOf(p) * tint;
            b.additive = additive;
            if (b.color.a > 0.f && b.size > 0.f)
                out.billboards.push_back(b);
        }
    }
}

void GatherLines(const RenderSystem& model, const Camera& camera, SceneDrawList& out) {
    std::vector<StripPoint> points;
    for (const LineRenderer* line : model.LineRenderers()) {
        if (line->IsDestroying() || !Visible(camera, line->gameObject()))
            continue;
        std::vector<Vec3> world = line->WorldPositions();
        // The first point is repeated to close the ring. With two points that would only retrace
        // the same segment.
        if (line->loop && world.size() > 2)
            world.push_back(world.front());
        if (world.size() < 2)
            continue;
        const Color tint = Tint(line->material);
        points.clear();
        for (size_t i = 0; i < world.size(); ++i) {
            // The position along the line is counted in points, not length: five points give 0,
            // 0.25, 0.5, 0.75 and 1. The size check above keeps the divisor from being zero.
            const float t = static_cast<float>(i) / static_cast<float>(world.size() - 1);
            points.push_back({world[i], Lerp(line->startWidth, line->endWidth, t),
                              glm::mix(line->startColor, line->endColor, t) * tint});
        }
        out.AddStrip(points, Additive(line->material));
    }
}

void GatherTrails(const RenderSystem& model, const Camera& camera, double now, SceneDrawList& out) {
    std::vector<StripPoint> points;
    for (const TrailRenderer* trail : model.TrailRenderers()) {
        if (trail->IsDestroying() || !Visible(camera, trail->gameObject()))
            continue;
        const Color tint = Tint(trail->material);
        // A floor for the lifetime, so a trail time of zero does not divide by zero below.
        const float life = std::max(trail->time, 1e-4f);
        points.clear();
        // Age decides the look: the newest point wears the start values, a point about to expire the end.
        auto add = [&](Vec3 position, double laid) {
            // The subtraction is done on doubles before narrowing, so ages stay precise when game
            // time is large. A point laid 3 seconds ago with a life of 4 gives 0.75.
            const float t = std::clamp(static_cast<float>((now - laid) / life), 0.f, 1.f);
            points.push_back({position, Lerp(trail->startWidth, trail->endWidth, t),
                              glm::mix(trail->startColor, trail->endColor, t) * tint});
        };
        for (const TrailRenderer::Point& p : trail->Points())
            add(p.position, p.time);
        // The head is added as if laid now, so it gets the start width and colour and joins the
        // ribbon to the last stored point.
        if (trail->HasHead())
            add(trail->HeadPosition(), now);
        out.AddStrip(points, Additive(trail->material));
    }
}

} // namespace

void GatherCamera(const RenderSystem& model, const Camera& camera, double gameTime, const SceneLook& look,
                  SceneDrawList& out) {
    out.Clear();
    SceneView& view = out.view;
    // Clear leaves the view alone, so it is put back to its defaults here; the light direction and
    // colour keep those when there is no sun.
    view = SceneView{};
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.cameraPosition = camera.transform().Position();
    const float sw = static_cast<float>(model.ScreenWidth());
    const float sh = static_cast<float>(model.ScreenHeight());
    const Vec4 pixels = camera.PixelRect();
    // Fractions of the screen let the target have another resolution. On a 1920 by 1080 screen the
    // right half, (960, 0, 960, 1080), becomes (0.5, 0, 0.5, 1).
    view.viewport = Vec4(pixels.x / sw, pixels.y / sh, pixels.z / sw, pixels.w / sh);
    view.clearColor =
        camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
    view.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
    view.background = camera.backgroundColor;
    view.skyGradient =
        look.skyGradient && camera.clearFlags == CameraClearFlags::Skybox && !camera.orthographic;
    view.fog = look.fog && !camera.orthographic;
    view.fogColor = glm::mix(camera.backgroundColor, Colors::White, look.fogPaleness);
    // With the default look and a far plane of 1000, fog starts at 120 and is full at 900.
    view.fogStart = camera.farClipPlane * look.fogStartFraction;
    view.fogEnd = camera.farClipPlane * look.fogEndFraction;
    view.ambient = model.ambientLight;

    // The sun: the first directional light; without one only the ambient light remains.
    view.lightIntensity = 0.f;
    for (const Light* light : model.Lights()) {
        if (light->IsDestroying() || light->type != LightType::Directional)
            continue;
        view.lightDirection = light->Direction();
        view.lightColor = light->color;
        view.lightIntensity = light->intensity;
        break;
    }

    const Frustum frustum(view.projection * view.view);
    GatherMeshes(model, camera, frustum, out);
    GatherParticles(model, camera, out);
    GatherLines(model, camera, out);
    GatherTrails(model, camera, gameTime, out);
}

} // namespace engine::gl
