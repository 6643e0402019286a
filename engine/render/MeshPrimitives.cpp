// The procedural shapes of Mesh. Each shape is built as rings of vertices; one final pass turns every
// triangle to face away from the origin, which lies inside all of these convex shapes, so the winding rule
// holds without getting each strip's order right by hand.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects the vertices and triangles of one shape. Add returns the index of the new vertex, the
// triangle helpers refer to those indices, and Finish hands the arrays to a Mesh.
struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Add(Vec3 p, Vec3 n, Vec2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The squared length is compared with an absolute limit, so a triangle is dropped when its
        // cross product is shorter than 1e-10, whatever the size of the shape.
        const Vec3 cross = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(cross, cross) < 1e-20f)
            return; // the pole rows of a sphere meet in a point
        triangles.insert(triangles.end(), {a, b, c});
    }
    // The corners must go round the outline in order, because the quad is split along the diagonal
    // from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Rows of `columns + 1` vertices (the seam is doubled so texture coordinates wrap cleanly).
    void Strip(uint32_t rowA, uint32_t rowB, int columns) {
        // With 3 columns, rowA = 0 and rowB = 4, the first quad is (0, 1, 5, 4). Both rows need
        // `columns + 1` vertices stored in a run.
        for (int s = 0; s < columns; ++s)
            Quad(rowA + s, rowA + s + 1, rowB + s + 1, rowB + s);
    }
    // Compares each triangle's normal with the direction from the origin to its centre; a + b + c
    // is three times that centre, and just the sign matters. For a = (1,0,0), b = (1,0,1), c =
    // (1,1,0) the cross product is (-1,0,0) and the sum (3,1,1), so the dot product is -3 and b
    // and c trade places. Stored normals are not touched, so shapes must supply outward ones
    // themselves.
    void FaceOutwards() {
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vec3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]],
                       c = vertices[triangles[i + 2]];
            if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.f)
                std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    MeshRef Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Vertices go in before triangles because SetTriangles checks indices against them. The
        // arrays are moved out, so the builder is spent afterwards.
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A ring of `segments + 1` vertices at height y; `normalAt` gives the normal for an angle.
template <class NormalFn>
uint32_t Ring(Builder& b, float radius, float y, int segments, float v, NormalFn normalAt) {
    const uint32_t first = static_cast<uint32_t>(b.vertices.size());
    // The loop includes s == segments, whose vertex lies back at the start of the circle but has u
    // = 1 instead of 0. `segments` must be above zero; the callers raise it to at least 3.
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 dir(std::cos(phi), 0.f, std::sin(phi));
        b.Add(Vec3(dir.x * radius, y, dir.z * radius), normalAt(dir),
              Vec2(static_cast<float>(s) / static_cast<float>(segments), v));
    }
    return first;
}

// Closes a circle with a fan of triangles round a centre vertex. It adds its own rim rather than
// reusing the side's, since the flat normal here differs from the side's and a shared vertex would
// smooth the edge.
void Cap(Builder& b, float radius, float y, int segments, Vec3 normal) {
    const uint32_t centre = b.Add(Vec3(0.f, y, 0.f), normal, Vec2(0.5f));
    const uint32_t ring = static_cast<uint32_t>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Add(Vec3(std::cos(phi) * radius, y, std::sin(phi) * radius), normal,
              Vec2(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, ring + s, ring + s + 1);
}

} // namespace

MeshRef Mesh::CreateBox(Vec3 size) {
    Builder b;
    // The absolute value lets a negative size give the same box as a positive one.
    const Vec3 h = glm::abs(size) * 0.5f;
    // Each face: its normal and two in-plane axes with cross(u, v) == normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        // For size (2, 4, 6), h is (1, 2, 3). The +x face then has c = (1,0,0), u = (0,2,0) and v
        // = (0,0,3), so its first corner is (1,-2,-3) and its third (1,2,3).
        const Vec3 n = f[0], u = f[1] * h, v = f[2] * h, c = n * h;
        const uint32_t first = b.Add(c - u - v, n, {0, 0});
        b.Add(c + u - v, n, {1, 0});
        b.Add(c + u + v, n, {1, 1});
        b.Add(c - u + v, n, {0, 1});
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    b.FaceOutwards();
    return b.Finish("Box");
}

MeshRef Mesh::CreateCylinder(float radius, float height, int segments) {
    Builder b;
    // Fewer than three segments would enclose no volume, and zero would divide by zero in Ring.
    segments = std::max(segments, 3);
    const float y = height * 0.5f;
    // The side is vertical, so its normal is the outward direction itself with no y part.
    const auto radial = [](Vec3 dir) { return dir; };
    const uint32_t bottom = Ring(b, radius, -y, segments, 0.f, radial);
    const uint32_t top = Ring(b, radius, y, segments, 1.f, radial);
    b.Strip(bottom, top, segments);
    Cap(b, radius, y, segments, Vec3(0, 1, 0));
    Cap(b, radius, -y, segments, Vec3(0, -1, 0));
    b.FaceOutwards();
    return b.Finish("Cylinder");
}

MeshRef Mesh::CreateCone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    const float y = height * 0.5f;
    const float slant = std::sqrt(radius * radius + height * height);
    const auto sideNormal = [&](Vec3 dir) {
        // The side runs inwards by `radius` while rising by `height`, so (height, radius) is at
        // right angles to it. With radius 3 and height 4, slant is 5 and the normal at angle 0 is
        // (0.8, 0.6, 0). A cone of zero size falls back to +y.
        return slant > 0.f ? Vec3(dir.x * height, radius, dir.z * height) / slant : Vec3(0, 1, 0);
    };
    const uint32_t base = Ring(b, radius, -y, segments, 0.f, sideNormal);
    // One tip vertex per segment, so each side facet keeps its own normal at the apex.
    for (int s = 0; s < segments; ++s) {
        // The half step points the tip's normal through the middle of its facet: with 4 segments
        // the first tip uses 45 degrees and u = 0.125.
        const float phi = 2.f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const uint32_t tip = b.Add(Vec3(0.f, y, 0.f), sideNormal(Vec3(std::cos(phi), 0.f, std::sin(phi))),
                                   Vec2((static_cast<float>(s) + 0.5f) / static_cast<float>(segments), 1.f));
        b.Triangle(base + s, tip, base + s + 1);
    }
    Cap(b, radius, -y, segments, Vec3(0, -1, 0));
    b.FaceOutwards();
    return b.Finish("Cone");
}

MeshRef Mesh::CreateSphere(float radius, int segments, int rings) {
    Builder b;
    segments = std::max(segments, 3);
    // Two rings is the least that puts a row between the poles; with one, both rows would be poles
    // and there would be no surface.
    rings = std::max(rings, 2);
    uint32_t previous = 0;
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at the top pole to pi at the bottom one, while v falls from 1 to 0. The row
        // at the top pole has radius 0 but still gets its full set of vertices, so Strip can join
        // it like the others.
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float ringRadius = std::sin(theta) * radius;
        const float y = std::cos(theta) * radius;
        const uint32_t row = Ring(b, ringRadius, y, segments,
                                  1.f - static_cast<float>(r) / static_cast<float>(rings), [&](Vec3 dir) {
                                      return glm::normalize(Vec3(dir.x * std::sin(theta), std::cos(theta),
                                                                 dir.z * std::sin(theta)));
                                  });
        // The first row has none above it to join to.
        if (r > 0)
            b.Strip(previous, row, segments);
        previous = row;
    }
    b.FaceOutwards();
    return b.Finish("Sphere");
}

MeshRef Mesh::CreatePlane(Vec2 size, int subdivisionsX, int subdivisionsZ) {
    Builder b;
    const int nx = std::max(subdivisionsX, 1), nz = std::max(subdivisionsZ, 1);
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(nx);
            const float v = static_cast<float>(z) / static_cast<float>(nz);
            b.Add(Vec3((u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y), Vec3(0, 1, 0), Vec2(u, v));
        }
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            // Rows hold nx + 1 vertices. With nx = 2, the cell at x = 1, z = 1 has a = 4 and c =
            // 7, giving triangles (4, 7, 5) and (5, 7, 8).
            const uint32_t a = static_cast<uint32_t>(z * (nx + 1) + x);
            const uint32_t c = a + static_cast<uint32_t>(nx + 1);
            // cross((0,0,1), (1,0,0)) is +y: the quad faces up.
            b.Triangle(a, c, a + 1);
            b.Triangle(a + 1, c, c + 1);
        }
    // FaceOutwards is left out because the plane passes through the origin, where its test gives
    // zero and cannot tell up from down. The winding above has to be right by itself.
    return b.Finish("Plane");
}

MeshRef Mesh::CreateCapsule(float radius, float height, int segments, int rings) {
    Builder b;
    segments = std::max(segments, 3);
    // Each hemisphere gets half the rings, rounded down but at least one: 8 gives 4 and 9 also
    // gives 4.
    const int half = std::max(rings / 2, 1);
    // Half the length of the straight middle. Radius 0.5 and height 2 give 0.5, so the equators
    // lie at y = 0.5 and -0.5 and the top at 1. A height below twice the radius gives 0 and leaves
    // a sphere of the given radius.
    const float line = std::max(height * 0.5f - radius, 0.f);
    uint32_t previous = 0;
    bool first = true;
    // Upper hemisphere down to the equator raised by `line`, then the lower one from the equator lowered by
    // `line`; the strip between the two equators is the cylindrical middle.
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        for (int r = 0; r <= half; ++r) {
            const float theta = kPi * 0.5f *
                                (hemisphere == 0 ? static_cast<float>(r) / static_cast<float>(half)
                                                 : 1.f + static_cast<float>(r) / static_cast<float>(half));
            // The equator row is made twice, once per hemisphere with opposite offsets. `previous`
            // carries over between the two passes, and that is what joins them into the middle
            // section.
            const float offset = hemisphere == 0 ? line : -line;
            const float y = std::cos(theta) * radius + offset;
            const float v = 0.5f + y / std::max(height, 1e-6f);
            const uint32_t row = Ring(b, std::sin(theta) * radius, y, segments, v, [&](Vec3 dir) {
                return glm::normalize(
                    Vec3(dir.x * std::sin(theta), std::cos(theta), dir.z * std::sin(theta)));
            });
            if (!first)
                b.Strip(previous, row, segments);
            first = false;
            previous = row;
        }
    }
    b.FaceOutwards();
    return b.Finish("Capsule");
}

MeshRef Mesh::CreateWedge(Vec3 size) {
    const Vec3 h = size * 0.5f;
    const Vec3 backLeft(-h.x, 0.f, -h.z), backRight(h.x, 0.f, -h.z), tip(0.f, 0.f, h.z);
    const Vec3 up(0.f, h.y, 0.f);
    Builder b;
    // Flat faces: every face has vertices of its own, so its normal is the face's.
    auto face = [&](std::initializer_list<Vec3> corners) {
        std::vector<Vec3> c(corners);
        const Vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
        const Vec3 centre = [&] {
            Vec3 sum(0.f);
            for (const Vec3& p : c)
                sum += p;
            return sum / static_cast<float>(c.size());
        }();
        // The corners may be listed in either direction: the origin is inside the wedge, so a
        // normal pointing against the face's centre is flipped.
        const Vec3 normal = glm::dot(n, centre) < 0.f ? -n : n;
        const uint32_t first = static_cast<uint32_t>(b.vertices.size());
        for (size_t i = 0; i < c.size(); ++i)
            b.Add(c[i], normal, Vec2(i == 1 || i == 2 ? 1.f : 0.f, i >= 2 ? 1.f : 0.f));
        if (c.size() == 3)
            b.Triangle(first, first + 1, first + 2);
        else
            b.Quad(first, first + 1, first + 2, first + 3);
    };
    face({backLeft - up, backRight - up, tip - up});
    face({backLeft + up, backRight + up, tip + up});
    face({backLeft - up, backRight - up, backRight + up, backLeft + up});
    face({backLeft - up, tip - up, tip + up, backLeft + up});
    face({backRight - up, tip - up, tip + up, backRight + up});
    b.FaceOutwards();
    return b.Finish("Wedge");
}

} // namespace engine
