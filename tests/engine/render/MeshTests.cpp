/*
 * Builds the engine's primitive meshes and checks them as solids rather than vertex by vertex. The
 * enclosed volume comes from the winding of the triangles, so one signed sum catches holes, wrong
 * sizes and faces turned inwards. The same sum then shows whether combining parts under a
 * mirroring matrix keeps them facing out. The plane has no volume and is measured by area and
 * facing, and a hand-made mesh covers refused index lists.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// Sum of signed tetrahedra against the origin: the enclosed volume when every triangle faces out.
float SignedVolume(const Mesh& mesh) {
    float sum = 0.f;
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const auto [a, b, c] = mesh.Triangle(i);
        // The solid need not contain the origin: tetrahedra on its near side count negative and
        // cancel the excess from the far side. That lets the combined boxes below, both away from
        // the origin, be measured too.
        sum += glm::dot(a, glm::cross(b, c)) / 6.f;
    }
    return sum;
}

struct Primitive {
    const char* name;
    std::function<MeshRef()> make;
    float volume;    // of the ideal solid
    float tolerance; // relative, for the faceting
};

TEST(MeshTest, PrimitivesAreClosedOutwardFacingSolidsWithMatchingNormals) {
    // The capsule's height of 3 includes its round ends: with radius 0.5 that leaves a cylinder 2
    // long plus one whole sphere.
    const Primitive primitives[] = {
        {"box", [] { return Mesh::CreateBox(Vec3(2.f, 3.f, 4.f)); }, 24.f, 1e-5f},
        {"cylinder", [] { return Mesh::CreateCylinder(0.5f, 2.f, 48); }, kPi * 0.25f * 2.f, 0.01f},
        {"cone", [] { return Mesh::CreateCone(1.f, 3.f, 48); }, kPi * 3.f / 3.f, 0.01f},
        {"sphere", [] { return Mesh::CreateSphere(2.f, 48, 32); }, 4.f / 3.f * kPi * 8.f, 0.01f},
        {"capsule", [] { return Mesh::CreateCapsule(0.5f, 3.f, 48, 32); },
         kPi * 0.25f * 2.f + 4.f / 3.f * kPi * 0.125f, 0.01f},
    };
    for (const Primitive& p : primitives) {
        SCOPED_TRACE(p.name);
        const MeshRef mesh = p.make();
        ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        ASSERT_EQ(mesh->UV().size(), mesh->Vertices().size());
        // Flat sides cut inside the true curve. With 48 sides the cylinder loses about 0.3% of its
        // volume, well within the 1% allowed.
        EXPECT_NEAR(SignedVolume(*mesh), p.volume, p.volume * p.tolerance);
        // Winding and normals agree: the renderer culls by winding and lights by normal.
        for (int i = 0; i < mesh->TriangleCount(); ++i) {
            const auto& tri = mesh->Triangles();
            const auto [a, b, c] = mesh->Triangle(i);
            const Vec3 face = glm::cross(b - a, c - a);
            const Vec3 normals = mesh->Normals()[tri[i * 3]] + mesh->Normals()[tri[i * 3 + 1]] +
                                 mesh->Normals()[tri[i * 3 + 2]];
            // Strictly greater, so a triangle of zero area fails as well: its cross product is
            // zero.
            EXPECT_GT(glm::dot(face, normals), 0.f) << "triangle " << i;
        }
    }
}

TEST(MeshTest, PlaneFacesUpAndCoversItsSize) {
    const MeshRef plane = Mesh::CreatePlane(Vec2(10.f, 4.f), 5, 2);
    EXPECT_EQ(plane->VertexCount(), 6 * 3);
    EXPECT_EQ(plane->TriangleCount(), 5 * 2 * 2);
    float area = 0.f;
    for (int i = 0; i < plane->TriangleCount(); ++i) {
        const auto [a, b, c] = plane->Triangle(i);
        const Vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0.f);
        // The cross product's length is twice the triangle's area.
        area += glm::length(n) * 0.5f;
    }
    EXPECT_NEAR(area, 40.f, 1e-3f);
    EXPECT_EQ(plane->GetBounds().Size(), Vec3(10.f, 0.f, 4.f));
}

TEST(MeshTest, CombinedPartsKeepFacingOutEvenWhenMirrored) {
    const MeshRef box = Mesh::CreateBox(Vec3(1.f));
    const Mat4 right = glm::translate(Mat4(1.f), Vec3(5.f, 0.f, 0.f));
    // The scale applies first, then the move: x from -0.5 to 0.5 becomes -1 to 1, then -6 to -4.
    // The volume doubles to 2.
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.f), Vec3(-5.f, 0.f, 0.f)), Vec3(-2.f, 1.f, 1.f));
    const MeshRef combined = Mesh::Combine({{box.get(), right}, {box.get(), mirrored}});
    EXPECT_EQ(combined->VertexCount(), 2 * box->VertexCount());
    // Volume stays positive only if the mirrored copy was re-wound.
    EXPECT_NEAR(SignedVolume(*combined), 1.f + 2.f, 1e-4f);
    EXPECT_NEAR(combined->GetBounds().Min().x, -6.f, 1e-5f);
    EXPECT_NEAR(combined->GetBounds().Max().x, 5.5f, 1e-5f);
    // Normals of the mirrored copy still point out of it.
    const Vec3 toLeft = combined->Normals()[box->VertexCount() + 0];
    EXPECT_NEAR(glm::length(toLeft), 1.f, 1e-5f);
    EXPECT_LT(toLeft.x, 0.f) << "the +x face of the mirrored box now faces -x";
}

TEST(MeshTest, BadTriangleListsAreRefusedAndKeepTheOldOnes) {
    Mesh mesh("broken");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // Two indices make no whole triangle; in the next list, index 3 is past the last of three
    // vertices.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_EQ(mesh.TriangleCount(), 1);
}

} // namespace
