/*
 * Holds vertex arrays, an index list, a bounding box and a version counter that the setters raise.
 * Triangle indices are checked against the vertices present at that moment, so vertices have to be
 * set first. Combine reads its parts through the public getters and builds its result through the
 * same setters.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    ++_version;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetUV(std::vector<Vec2> uv) {
    _uv = std::move(uv);
    ++_version;
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '{0}': {1} triangle indices is not a multiple of three", name, triangles.size());
        return false;
    }
    // The whole list is checked before anything is stored, so a refused list leaves the old
    // triangles and the version as they were.
    for (uint32_t i : triangles) {
        if (i >= _vertices.size()) {
            Log::Error("Mesh '{0}': triangle index {1} is out of range ({2} vertices)", name, i,
                       _vertices.size());
            return false;
        }
    }
    _triangles = std::move(triangles);
    ++_version;
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _triangles.clear();
    _bounds = Bounds();
    ++_version;
}

// The index is not checked: it must lie from 0 to TriangleCount() - 1.
std::array<Vec3, 3> Mesh::Triangle(int index) const {
    const size_t i = static_cast<size_t>(index) * 3;
    return {_vertices[_triangles[i]], _vertices[_triangles[i + 1]], _vertices[_triangles[i + 2]]};
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(_vertices.size(), Vec3(0.f));
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const uint32_t a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // The cross product's length is twice the area, which weights big triangles more.
        const Vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex that no triangle uses, or whose contributions cancel out, has a sum near zero;
        // it gets +y rather than a division by zero.
        n = length > 1e-12f ? n / length : Vec3(0.f, 1.f, 0.f);
    }
    _normals = std::move(normals);
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 lo = _vertices[0], hi = _vertices[0];
    for (const Vec3& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

MeshRef Mesh::Combine(const std::vector<CombinePart>& parts) {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;
    bool allNormals = true, allUV = true;
    // Normals and texture coordinates are kept for the whole result or not at all: one part
    // lacking them would shift the entries of later parts against their vertices.
    for (const CombinePart& part : parts) {
        if (!part.mesh)
            continue;
        allNormals = allNormals && part.mesh->Normals().size() == part.mesh->Vertices().size();
        allUV = allUV && part.mesh->UV().size() == part.mesh->Vertices().size();
    }
    for (const CombinePart& part : parts) {
        if (!part.mesh)
            continue;
        const Mesh& m = *part.mesh;
        // Indices of this part move up by the vertices already added: after a part of 8 vertices,
        // index 2 becomes 10.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (const Vec3& v : m.Vertices())
            vertices.push_back(Vec3(part.transform * Vec4(v, 1.f)));
        if (allNormals)
            for (const Vec3& n : m.Normals()) {
                const Vec3 t = normalMatrix * n;
                const float length = glm::length(t);
                normals.push_back(length > 1e-12f ? t / length : n);
            }
        if (allUV)
            uv.insert(uv.end(), m.UV().begin(), m.UV().end());
        // A scale of (-1, 1, 1) has determinant -1 and reverses the winding, so triangle (0, 1, 2)
        // is written as (0, 2, 1).
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.f;
        const auto& tri = m.Triangles();
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            triangles.push_back(base + tri[i]);
            triangles.push_back(base + (mirrored ? tri[i + 2] : tri[i + 1]));
            triangles.push_back(base + (mirrored ? tri[i + 1] : tri[i + 2]));
        }
    }
    auto mesh = std::make_shared<Mesh>("Combined");
    mesh->SetVertices(std::move(vertices));
    if (allNormals)
        mesh->SetNormals(std::move(normals));
    if (allUV)
        mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // Has to follow SetTriangles, as the normals are summed from the triangles. It replaces the
    // normals of the parts that had them too.
    if (!allNormals)
        mesh->RecalculateNormals();
    return mesh;
}

} // namespace engine
