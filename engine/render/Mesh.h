#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;
using MeshRef = std::shared_ptr<Mesh>;

// A triangle mesh as a renderer uploads it: parallel vertex arrays (positions, normals, texture
// coordinates) and a triangle index list. Triangles are wound so that cross(b - a, c - a) points out of the
// surface; since cameras look along +z while OpenGL looks along -z, front faces therefore appear clockwise
// on screen (the renderer sets glFrontFace(GL_CW)).
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    std::string name;

    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<Vec2>& UV() const { return _uv; }
    // Index triples, one per triangle.
    const std::vector<uint32_t>& Triangles() const { return _triangles; }

    // Replacing the vertices recomputes the bounds; normals and texture coordinates must either be empty or
    // have one entry per vertex.
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetUV(std::vector<Vec2> uv);
    // Indices must be a multiple of three and below the vertex count; bad lists are refused with a log error.
    bool SetTriangles(std::vector<uint32_t> triangles);
    void Clear();

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    // The three corners of triangle `index` in mesh space.
    std::array<Vec3, 3> Triangle(int index) const;

    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    void RecalculateBounds();
    // Box around the vertices in mesh space.
    const Bounds& GetBounds() const { return _bounds; }

    // Bumped on every change, so a renderer re-uploads only meshes that changed.
    uint64_t Version() const { return _version; }

    // ---- Procedural shapes, centred on the origin unless noted; normals and texture coordinates included
    // ----
    static MeshRef CreateBox(Vec3 size = Vec3(1.f));
    // Axis along y.
    static MeshRef CreateCylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
    // Base at y = -height / 2, tip at y = +height / 2.
    static MeshRef CreateCone(float radius = 0.5f, float height = 1.f, int segments = 24);
    static MeshRef CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // In the x-z plane facing +y, subdivided into a grid of quads.
    static MeshRef CreatePlane(Vec2 size = Vec2(10.f), int subdivisionsX = 1, int subdivisionsZ = 1);
    // Axis along y; `height` includes both caps.
    static MeshRef CreateCapsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);
    // A prism whose top view is a triangle: `size.x` wide at -z, narrowing to a vertical edge at +z.
    static MeshRef CreateWedge(Vec3 size = Vec3(1.f));

    // One part of a combined mesh: a mesh placed by a matrix (from a transform's LocalToWorldMatrix, say).
    struct CombinePart {
        const Mesh* mesh = nullptr;
        Mat4 transform{1.f};
    };
    // Concatenates the parts into one mesh; normals follow the transforms (inverse-transpose), and a
    // mirroring transform has its triangles re-wound so they keep facing out.
    static MeshRef Combine(const std::vector<CombinePart>& parts);

private:
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uv;
    std::vector<uint32_t> _triangles;
    Bounds _bounds;
    uint64_t _version = 0;
};

} // namespace engine
