#pragma once
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

// How a surface is shaded.
enum class Surface { Lit, Unlit, Water };

// One mesh to draw. The mesh is held weakly by the renderer's cache, strongly here for the frame.
struct MeshItem {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model{1.f};
    Color color{1.f};
    // 0 intact .. 1 fully burnt (the material's "_BlendAmount").
    float blendAmount = 0.f;
    // A model being built: shown in its colours up to this height of its mesh ("_ColorThreshold"), as a
    // blueprint above it.
    bool hasFillThreshold = false;
    float fillThreshold = 0.f;
    Vec2 textureOffset{0.f};
    Vec2 textureScale{1.f};
    // A procedural texture by name; empty for plain colour.
    std::string texture;
    Surface surface = Surface::Lit;
    bool transparent = false;
};

// A camera-facing quad (one particle).
struct Billboard {
    Vec3 center{0.f};
    float size = 1.f;
    float rotation = 0.f; // radians, around the view axis
    Color color{1.f};
    bool additive = false;
};

// A camera-facing ribbon through points (trails and line renderers).
struct StripPoint {
    Vec3 position{0.f};
    float width = 0.1f;
    Color color{1.f};
};
struct Strip {
    size_t first = 0; // into SceneDrawList::stripPoints
    size_t count = 0;
    bool additive = false;
};

// What one camera sees and how the scene around it is lit.
struct SceneView {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Vec3 cameraPosition{0.f};
    // Portion of the target the camera draws into (0..1), lower-left origin.
    Vec4 viewport{0.f, 0.f, 1.f, 1.f};
    bool clearColor = true;
    bool clearDepth = true;
    Color background{0.45f, 0.65f, 0.85f, 1.f};
    // A vertical gradient from the fog colour at the horizon up to the background colour.
    bool skyGradient = true;

    // Direction the sunlight travels (world space, normalised).
    Vec3 lightDirection{-0.3f, -0.8f, 0.5f};
    Color lightColor{1.f, 0.96f, 0.88f, 1.f};
    float lightIntensity = 1.f;
    Color ambient{0.45f, 0.5f, 0.58f, 1.f};

    bool fog = true;
    Color fogColor{0.72f, 0.82f, 0.9f, 1.f};
    float fogStart = 60.f;
    float fogEnd = 600.f;
};

// Everything one camera draws in a frame; cleared and refilled every frame so nothing stale survives.
struct SceneDrawList {
    SceneView view;
    std::vector<MeshItem> meshes;
    std::vector<Billboard> billboards;
    std::vector<StripPoint> stripPoints;
    std::vector<Strip> strips;

    void Clear() {
        meshes.clear();
        billboards.clear();
        stripPoints.clear();
        strips.clear();
    }
    void AddStrip(const std::vector<StripPoint>& points, bool additive) {
        if (points.size() < 2)
            return;
        strips.push_back({stripPoints.size(), points.size(), additive});
        stripPoints.insert(stripPoints.end(), points.begin(), points.end());
    }
};

} // namespace engine::gl
