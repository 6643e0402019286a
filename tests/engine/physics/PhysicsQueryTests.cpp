#include "engine/core/Engine.h"
#include "engine/math/Plane.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace engine;

namespace {

void ExpectHitNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class PhysicsQueryTest : public ::testing::Test {
protected:
    template <class T, class... Args> T* Make(const char* name, Vec3 position, Args&&... args) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform().localPosition = position;
        return go->AddComponent<T>(std::forward<Args>(args)...);
    }
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
};

TEST_F(PhysicsQueryTest, ARayFromTheCameraThroughAScreenPointHitsTheWaterWhereThePlaneSaysItShould) {
    RenderSystem::Of(engine).SetScreenSize(1280, 720);
    // A sea of 400 x 400 units with a flat box collider, as the level's water plane has.
    auto* water = Make<BoxCollider>("WaterPlane", Vec3(0.f), Vec3(40.f, 0.f, 40.f));
    water->transform().localScale = Vec3(10.f, 1.f, 10.f);
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->transform().localPosition = Vec3(12.f, 30.f, -40.f);
    cam->transform().LookAt(Vec3(0.f, 0.f, 15.f));
    auto* camera = cam->AddComponent<Camera>();

    const Plane sea(Vec3(0.f, 1.f, 0.f), Vec3(0.f));
    const Vec2 screenPoints[] = {{640.f, 360.f}, {100.f, 40.f}, {1200.f, 500.f}, {900.f, 560.f}};
    for (const Vec2& screen : screenPoints) {
        SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y);
        const Ray ray = camera->ScreenPointToRay(screen);
        float enter = 0.f;
        ASSERT_TRUE(sea.Raycast(ray, enter));
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(*camera, screen, hit));
        ExpectHitNear(hit.point, ray.GetPoint(enter), 2e-3f);
        EXPECT_NEAR(hit.distance, enter, 2e-3f);
        ExpectHitNear(hit.normal, Vec3(0.f, 1.f, 0.f), 1e-4f);
        EXPECT_EQ(hit.collider, water);
        EXPECT_EQ(hit.rigidbody(), nullptr);
    }
    // At the top of the screen the ray passes over the horizon; a flat ray meets the plane beyond the sea.
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(*camera, Vec2(640.f, 719.f), hit));
    EXPECT_FALSE(Physics::Raycast(Ray(Vec3(0.f, 10.f, 0.f), Vec3(0.f, -0.01f, 1.f))));
    // A world ray straight at a known point, and a length limit short of it.
    ASSERT_TRUE(Physics::Raycast(Ray(Vec3(5.f, 30.f, 10.f), Vec3(0.f, -0.6f, 0.8f)), hit));
    ExpectHitNear(hit.point, Vec3(5.f, 0.f, 50.f));
    EXPECT_FALSE(Physics::Raycast(Ray(Vec3(5.f, 30.f, 10.f), Vec3(0.f, -0.6f, 0.8f)), 49.f));
}

TEST_F(PhysicsQueryTest, RaysRespectLayersTriggersAndReportEveryHitInOrder) {
    auto* near = Make<BoxCollider>("near", Vec3(0.f, 0.f, 5.f));
    auto* trigger = Make<SphereCollider>("trigger", Vec3(0.f, 0.f, 10.f));
    trigger->SetIsTrigger(true);
    auto* far = Make<BoxCollider>("far", Vec3(0.f, 0.f, 20.f));
    far->gameObject().layer = 8;
    const Ray ray(Vec3(0.f), Vec3(0.f, 0.f, 1.f));

    const auto all = world.RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, trigger);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);

    RaycastHit hit;
    near->gameObject().layer = Layers::IgnoreRaycast;
    ASSERT_TRUE(world.Raycast(ray, hit));
    EXPECT_EQ(hit.collider, trigger) << "the default mask skips IgnoreRaycast; triggers count by default";
    ASSERT_TRUE(world.Raycast(ray, hit, kInfinity, Layers::DefaultRaycast, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(world.Raycast(ray, hit, kInfinity, Layers::Mask(8), QueryTriggerInteraction::Ignore) &&
                 hit.collider != far);
    EXPECT_FALSE(world.Raycast(ray, hit, kInfinity, Layers::Mask(3)));
    world.queriesHitTriggers = false;
    ASSERT_TRUE(world.Raycast(ray, hit));
    EXPECT_EQ(hit.collider, far);
}

// A candidate is only handed to Bullet's own test when its exact shape could still be the nearest hit, so
// which hit wins must not depend on the order the broadphase visits the candidates in: built in every order,
// a row of shapes along the ray (one of them a part of a body's compound, one a sphere the ray only grazes
// past, one a trigger) gives the same nearest hit, and the same list of every hit.
TEST_F(PhysicsQueryTest, TheNearestHitAndEveryHitDoNotDependOnTheOrderTheShapesWereMade) {
    const Ray ray(Vec3(0.f, 0.f, -1.f), Vec3(0.f, 0.f, 1.f));
    std::vector<int> order{0, 1, 2, 3, 4};
    int orders = 0;
    do {
        Engine local;
        PhysicsWorld& w = PhysicsWorld::Of(local);
        std::vector<Collider*> made(order.size(), nullptr);
        for (const int which : order) {
            GameObject* go = local.CreateGameObject("shape");
            switch (which) {
            case 0: // a body whose far part is on the ray; its near part is beside it
                go->transform().localPosition = Vec3(0.f, 0.f, 12.f);
                go->AddComponent<Rigidbody>()->SetIsKinematic(true);
                if (GameObject* beside = local.CreateGameObject("beside", &go->transform())) {
                    beside->transform().localPosition = Vec3(3.f, 0.f, -4.f);
                    beside->AddComponent<BoxCollider>();
                }
                made[0] = go->AddComponent<BoxCollider>(Vec3(2.f));
                break;
            case 1: // the nearest: a box across the ray
                go->transform().localPosition = Vec3(0.f, 0.f, 6.f);
                made[1] = go->AddComponent<BoxCollider>(Vec3(4.f, 4.f, 1.f));
                break;
            case 2: // a sphere whose box the ray crosses but whose ball it passes by, nearer than the box
                go->transform().localPosition = Vec3(0.4f, 0.4f, 3.f);
                made[2] = go->AddComponent<SphereCollider>();
                break;
            case 3: // a trigger between them
                go->transform().localPosition = Vec3(0.f, 0.f, 9.f);
                made[3] = go->AddComponent<SphereCollider>();
                made[3]->SetIsTrigger(true);
                break;
            case 4: // the farthest
                go->transform().localPosition = Vec3(0.f, 0.f, 20.f);
                made[4] = go->AddComponent<BoxCollider>(Vec3(6.f));
                break;
            }
        }
        RaycastHit hit;
        ASSERT_TRUE(w.Raycast(ray, hit));
        EXPECT_EQ(hit.collider, made[1]);
        EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
        ASSERT_TRUE(w.Raycast(ray, hit, kInfinity, Layers::DefaultRaycast, QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider, made[1]);
        made[1]->gameObject().layer = Layers::IgnoreRaycast;
        ASSERT_TRUE(w.Raycast(ray, hit));
        EXPECT_EQ(hit.collider, made[3]);
        ASSERT_TRUE(w.Raycast(ray, hit, kInfinity, Layers::DefaultRaycast, QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider, made[0]);
        EXPECT_NEAR(hit.distance, 12.f, 1e-3f);
        made[1]->gameObject().layer = 0;
        const auto all = w.RaycastAll(ray);
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(all[0].collider, made[1]);
        EXPECT_EQ(all[1].collider, made[3]);
        EXPECT_EQ(all[2].collider, made[0]);
        EXPECT_EQ(all[3].collider, made[4]);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 120);
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    auto* kinematic = Make<BoxCollider>("kinematic", Vec3(0.f, 0.f, 5.f));
    kinematic->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* dock = engine.CreateGameObject("dock");
    auto* still = engine.CreateGameObject("static", &dock->transform())->AddComponent<BoxCollider>();
    still->transform().localPosition = Vec3(10.f, 0.f, 5.f);
    const Ray alongZ(Vec3(0.f, 0.f, -10.f), Vec3(0.f, 0.f, 1.f));
    const Ray alongZ10(Vec3(10.f, 0.f, -10.f), Vec3(0.f, 0.f, 1.f));
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(alongZ, hit));
    ASSERT_TRUE(world.Raycast(alongZ10, hit));
    world.Simulate(0.02f);

    kinematic->transform().localPosition = Vec3(0.f, 0.f, 25.f);
    ASSERT_TRUE(world.Raycast(alongZ, hit));
    EXPECT_NEAR(hit.point.z, 24.5f, 1e-4f);
    // A static collider follows its transform too, also when only its parent moved.
    dock->transform().localPosition = Vec3(0.f, 0.f, 10.f);
    ASSERT_TRUE(world.Raycast(alongZ10, hit));
    EXPECT_EQ(hit.collider, still);
    EXPECT_NEAR(hit.point.z, 14.5f, 1e-4f);
    // A new scale rebuilds the shape.
    dock->transform().localScale = Vec3(1.f, 1.f, 4.f);
    ASSERT_TRUE(world.Raycast(alongZ10, hit));
    EXPECT_NEAR(hit.point.z, 10.f + 5.f * 4.f - 2.f, 1e-4f);
    EXPECT_NEAR(still->GetBounds().Size().z, 4.f, 1e-5f);
    world.Simulate(0.02f);
    kinematic->transform().localPosition = Vec3(50.f, 0.f, 0.f);
    EXPECT_FALSE(world.Raycast(alongZ, hit));
}

TEST_F(PhysicsQueryTest, SphereOverlapsUseExactShapesAndSortByDistanceToClosestBoundsPoints) {
    const Vec3 centre(0.f);
    auto* box = Make<BoxCollider>("box", Vec3(4.f, 0.f, 0.f), Vec3(2.f));       // bounds from x = 3
    auto* ball = Make<SphereCollider>("ball", Vec3(0.f, 0.f, -3.f), 1.f);       // bounds from z = -2
    auto* pill = Make<CapsuleCollider>("pill", Vec3(0.f, 6.f, 0.f), 0.5f, 4.f); // reaches down to y = 4
    auto* trigger = Make<SphereCollider>("zone", Vec3(-1.f, 0.f, 0.f), 0.5f);
    trigger->SetIsTrigger(true);
    // A box turned 45 degrees about y, off to the side: the corner of its bounds comes within 3.66 of the
    // centre, the box itself only within 4.66.
    auto* turned = Make<BoxCollider>("turned", Vec3(4.f, 0.f, 4.f), Vec3(2.f));
    turned->transform().localRotation = QuatFromEuler(Vec3(0.f, 45.f, 0.f));
    Make<BoxCollider>("far away", Vec3(40.f, 0.f, 0.f));

    auto found = world.OverlapSphere(centre, 4.2f);
    EXPECT_EQ(std::count(found.begin(), found.end(), turned), 0)
        << "its bounds reach the sphere, its shape does not";
    ASSERT_EQ(found.size(), 4u);
    std::stable_sort(found.begin(), found.end(), [&](Collider* a, Collider* b) {
        return glm::distance(a->ClosestPointOnBounds(centre), centre) <
               glm::distance(b->ClosestPointOnBounds(centre), centre);
    });
    EXPECT_EQ(found[0], trigger);
    EXPECT_EQ(found[1], ball);
    EXPECT_EQ(found[2], box);
    EXPECT_EQ(found[3], pill);
    EXPECT_NEAR(glm::distance(found[0]->ClosestPointOnBounds(centre), centre), 0.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(found[1]->ClosestPointOnBounds(centre), centre), 2.f, 1e-5f);
    EXPECT_NEAR(glm::distance(found[2]->ClosestPointOnBounds(centre), centre), 3.f, 1e-5f);
    EXPECT_NEAR(glm::distance(found[3]->ClosestPointOnBounds(centre), centre), 4.f, 1e-5f);
    EXPECT_NEAR(glm::distance(turned->ClosestPointOnBounds(centre), centre), 4.f * std::sqrt(2.f) - 2.f,
                1e-4f);

    EXPECT_EQ(world.OverlapSphere(centre, 4.2f, Layers::All, QueryTriggerInteraction::Ignore).size(), 3u);
    ball->gameObject().layer = 5;
    EXPECT_EQ(world.OverlapSphere(centre, 4.2f, Layers::Mask(5)), std::vector<Collider*>{ball});
    EXPECT_EQ(world.OverlapSphere(centre, 4.7f).size(), 5u) << "now the turned box's edge is in reach";
}

TEST_F(PhysicsQueryTest, ClosestPointsAreExactOnEachShapeAndThePointItselfInside) {
    auto* box = Make<BoxCollider>("box", Vec3(10.f, 0.f, 0.f), Vec3(2.f, 4.f, 6.f));
    box->transform().localRotation = QuatFromEuler(Vec3(0.f, 90.f, 0.f));
    box->transform().localScale = Vec3(1.f, 0.5f, 1.f);
    box->SetCenter(Vec3(0.f, 2.f, 0.f));
    auto* ball = Make<SphereCollider>("ball", Vec3(0.f), 1.f);
    ball->transform().localScale = Vec3(1.f, 3.f, 1.f);
    auto* pill = Make<CapsuleCollider>("pill", Vec3(0.f, 0.f, 20.f), 1.f, 6.f, CapsuleDirection::X);

    struct Case {
        Collider* collider;
        Vec3 query;
        Vec3 expected;
    };
    const Case cases[] = {
        // The box turned 90 degrees: its 6-unit depth now runs along x, its height is halved to 2 and its
        // centre
        // raised by 2 * 0.5.
        {box, {20.f, 0.f, 0.f}, {13.f, 0.f, 0.f}},
        {box, {10.f, 10.f, 0.f}, {10.f, 2.f, 0.f}},
        {box, {10.5f, 1.f, 0.2f}, {10.5f, 1.f, 0.2f}},
        // The sphere grows with the largest scale axis: radius 3.
        {ball, {0.f, 0.f, 10.f}, {0.f, 0.f, 3.f}},
        {ball, {1.f, 1.f, 1.f}, {1.f, 1.f, 1.f}},
        // Capsule along x: segment from x = -2 to 2, radius 1.
        {pill, {5.f, 0.f, 20.f}, {3.f, 0.f, 20.f}},
        {pill, {1.f, 4.f, 20.f}, {1.f, 1.f, 20.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider->gameObject().name);
        ExpectHitNear(c.collider->ClosestPoint(c.query), c.expected, 1e-4f);
    }
    const Bounds b = box->GetBounds();
    ExpectHitNear(b.Center(), Vec3(10.f, 1.f, 0.f), 1e-4f);
    ExpectHitNear(b.Size(), Vec3(6.f, 2.f, 2.f), 1e-4f);
    ExpectHitNear(box->ClosestPointOnBounds(Vec3(10.f, 10.f, 10.f)), Vec3(10.f, 2.f, 1.f), 1e-4f);
}

TEST_F(PhysicsQueryTest, RaysMeetEachShapeExactlyAndMissFromInside) {
    auto* box = Make<BoxCollider>("box", Vec3(0.f), Vec3(2.f, 4.f, 2.f));
    box->transform().localRotation = QuatFromEuler(Vec3(0.f, 0.f, 90.f)); // its 4-unit side now lies along x
    auto* ball = Make<SphereCollider>("ball", Vec3(20.f, 0.f, 0.f), 1.5f);
    auto* pill = Make<CapsuleCollider>("pill", Vec3(40.f, 0.f, 0.f), 1.f, 6.f, CapsuleDirection::Y);
    GameObject* hullObject = engine.CreateGameObject("hull");
    hullObject->transform().localPosition = Vec3(60.f, 0.f, 0.f);
    hullObject->transform().localRotation = QuatFromEuler(Vec3(0.f, 45.f, 0.f));
    auto* hull = hullObject->AddComponent<MeshCollider>(Mesh::CreateBox(Vec3(2.f)));
    struct Case {
        Collider* collider;
        Ray ray;
        bool hits;
        Vec3 point;
        Vec3 normal;
    };
    const Case cases[] = {
        {box, Ray({-10.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), true, {-2.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
        {box, Ray({0.5f, 10.f, 0.5f}, {0.f, -1.f, 0.f}), true, {0.5f, 1.f, 0.5f}, {0.f, 1.f, 0.f}},
        {box, Ray({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), false, {}, {}},
        {box, Ray({-10.f, 3.f, 0.f}, {1.f, 0.f, 0.f}), false, {}, {}},
        {ball, Ray({20.f, 10.f, 0.f}, {0.f, -1.f, 0.f}), true, {20.f, 1.5f, 0.f}, {0.f, 1.f, 0.f}},
        {ball, Ray({20.f, 0.5f, 0.f}, {0.f, -1.f, 0.f}), false, {}, {}},
        // The capsule's side, then its round top.
        {pill, Ray({30.f, 1.f, 0.f}, {1.f, 0.f, 0.f}), true, {39.f, 1.f, 0.f}, {-1.f, 0.f, 0.f}},
        {pill, Ray({40.f, 10.f, 0.f}, {0.f, -1.f, 0.f}), true, {40.f, 3.f, 0.f}, {0.f, 1.f, 0.f}},
        // A hull turned 45 degrees: its top, and the edge it now points at the ray with.
        {hull, Ray({60.f, 10.f, 0.f}, {0.f, -1.f, 0.f}), true, {60.f, 1.f, 0.f}, {0.f, 1.f, 0.f}},
        {hull,
         Ray({50.f, 0.f, 0.3f}, {1.f, 0.f, 0.f}),
         true,
         {60.3f - std::sqrt(2.f), 0.f, 0.3f},
         glm::normalize(Vec3(-1.f, 0.f, 1.f))},
        {hull, Ray({60.f, 0.f, 0.f}, {0.f, 1.f, 0.f}), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider->gameObject().name + " from " + std::to_string(c.ray.origin.x) + ", " +
                     std::to_string(c.ray.origin.y));
        RaycastHit hit;
        ASSERT_EQ(c.collider->Raycast(c.ray, hit), c.hits);
        RaycastHit worldHit;
        ASSERT_EQ(world.Raycast(c.ray, worldHit, 15.f) && worldHit.collider == c.collider, c.hits)
            << "the world's ray agrees with the collider's own";
        if (!c.hits)
            continue;
        ExpectHitNear(hit.point, c.point, 1e-4f);
        ExpectHitNear(hit.normal, c.normal, 1e-4f);
        EXPECT_NEAR(hit.distance, glm::distance(c.ray.origin, c.point), 1e-4f);
        ExpectHitNear(worldHit.point, hit.point, 1e-5f);
    }
}

TEST(ConvexHullTest, TheHullOfABoxMeshHasTheBoxsVolumeAndFaces) {
    const MeshRef mesh = Mesh::CreateBox(Vec3(2.f, 3.f, 4.f));
    const ConvexHull hull = ConvexHull::FromPoints(mesh->Vertices());
    EXPECT_NEAR(hull.Volume(), 24.f, 1e-4f);
    EXPECT_EQ(hull.Vertices().size(), 8u) << "duplicate corners merged";
    EXPECT_EQ(hull.Faces().size(), 6u) << "coplanar triangles merged into quads";
    EXPECT_TRUE(hull.Contains(Vec3(0.9f, -1.4f, 1.9f)));
    EXPECT_FALSE(hull.Contains(Vec3(1.1f, 0.f, 0.f)));
    ExpectHitNear(hull.ClosestPoint(Vec3(5.f, 5.f, 0.f)), Vec3(1.f, 1.5f, 0.f), 1e-5f);
    ExpectHitNear(hull.ClosestPoint(Vec3(0.f, 0.f, -9.f)), Vec3(0.f, 0.f, -2.f), 1e-5f);
    // Points inside the box add nothing; fewer than four points or a flat set make no solid.
    std::vector<Vec3> withInside = mesh->Vertices();
    withInside.push_back(Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_NEAR(ConvexHull::FromPoints(withInside).Volume(), 24.f, 1e-4f);
    EXPECT_TRUE(ConvexHull::FromPoints(Mesh::CreatePlane(Vec2(4.f), 2, 2)->Vertices()).Empty());
    // A sphere's hull is a little smaller than the sphere, as its facets cut inside.
    const float sphere = ConvexHull::FromPoints(Mesh::CreateSphere(1.f, 32, 24)->Vertices()).Volume();
    EXPECT_LT(sphere, 4.f / 3.f * 3.14159265f);
    EXPECT_GT(sphere, 0.97f * 4.f / 3.f * 3.14159265f);
}

TEST_F(PhysicsQueryTest, AMeshColliderIsTheScaledHullOfItsMeshAndBehavesLikeTheSameBox) {
    GameObject* go = engine.CreateGameObject("hull");
    go->transform().localPosition = Vec3(3.f, 0.f, 0.f);
    go->transform().localRotation = QuatFromEuler(Vec3(0.f, 30.f, 0.f));
    go->transform().localScale = Vec3(2.f, 1.f, 1.f);
    go->AddComponent<MeshFilter>(Mesh::CreateBox(Vec3(1.f, 2.f, 3.f)));
    auto* hull = go->AddComponent<MeshCollider>();
    EXPECT_NEAR(hull->Hull().Volume(), 12.f, 1e-4f);
    GameObject* twin = engine.CreateGameObject("twin");
    twin->transform().localPosition = go->transform().localPosition;
    twin->transform().localRotation = go->transform().localRotation;
    twin->transform().localScale = go->transform().localScale;
    twin->layer = 9;
    auto* box = twin->AddComponent<BoxCollider>(Vec3(1.f, 2.f, 3.f));
    for (const Vec3& p :
         {Vec3(10.f, 1.f, 2.f), Vec3(3.f, 5.f, 0.f), Vec3(-4.f, -3.f, 6.f), Vec3(3.2f, 0.1f, 0.f)})
        ExpectHitNear(hull->ClosestPoint(p), box->ClosestPoint(p), 1e-4f);
    ExpectHitNear(hull->GetBounds().Size(), box->GetBounds().Size(), 1e-4f);
    // The ray sees the hull where the box is (within Bullet's rounding of the shrunk hull).
    RaycastHit hit;
    ASSERT_TRUE(
        world.Raycast(Ray(Vec3(3.f, 10.f, 0.f), Vec3(0.f, -1.f, 0.f)), hit, kInfinity, Layers::Mask(0)));
    EXPECT_EQ(hit.collider, hull);
    EXPECT_NEAR(hit.point.y, 1.f, 2e-3f);
}

} // namespace

// A ray cast takes up what moved since the last sync: whichever way a collider (or something above it) is
// moved, turned, scaled or re-parented between two casts, the second cast sees it where it now is.
TEST_F(PhysicsQueryTest, EveryWayOfMovingAColliderIsSeenByTheNextRayCast) {
    struct Case {
        const char* name;
        bool body;        // on a kinematic body rather than a static collider
        bool underParent; // the collider sits at the origin of a parent object
        Vec3 size;
        std::function<void(Transform& collider, Transform& parent, Transform& elsewhere)> move;
        bool hitBefore;
        bool hitAfter;
    };
    const Vec3 unit(1.f);
    const std::vector<Case> cases = {
        {"assigned", false, false, unit,
         [](Transform& t, Transform&, Transform&) { t.localPosition = Vec3(20.f, 0.f, t.localPosition.z); },
         false, true},
        {"added to", false, false, unit,
         [](Transform& t, Transform&, Transform&) { t.localPosition += Vec3(20.f, 0.f, 0.f); }, false, true},
        {"one component", false, false, unit,
         [](Transform& t, Transform&, Transform&) { t.localPosition.x = 20.f; }, false, true},
        {"world position", false, false, unit,
         [](Transform& t, Transform&, Transform&) { t.SetPosition(t.Position() + Vec3(20.f, 0.f, 0.f)); },
         false, true},
        {"parent moved", false, true, unit,
         [](Transform&, Transform& p, Transform&) { p.localPosition += Vec3(20.f, 0.f, 0.f); }, false, true},
        {"re-parented", false, true, unit,
         [](Transform& t, Transform&, Transform& e) { t.SetParent(&e, false); }, false, true},
        {"scaled", false, false, unit,
         [](Transform& t, Transform&, Transform&) { t.localScale = Vec3(50.f, 1.f, 1.f); }, false, true},
        {"turned", false, false, Vec3(60.f, 1.f, 1.f),
         [](Transform& t, Transform&, Transform&) { t.Rotate(Vec3(0.f, 90.f, 0.f)); }, true, false},
        {"parent turned", false, true, Vec3(60.f, 1.f, 1.f),
         [](Transform&, Transform& p, Transform&) { p.localRotation = QuatFromEuler(Vec3(0.f, 90.f, 0.f)); },
         true, false},
        {"body moved", true, false, unit,
         [](Transform& t, Transform&, Transform&) { t.localPosition += Vec3(20.f, 0.f, 0.f); }, false, true},
        {"body's parent moved", true, true, unit,
         [](Transform&, Transform& p, Transform&) { p.localPosition += Vec3(20.f, 0.f, 0.f); }, false, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const float z = 10.f * static_cast<float>(i);
        GameObject* parent = engine.CreateGameObject("parent");
        parent->transform().localPosition = Vec3(0.f, 0.f, z);
        GameObject* elsewhere = engine.CreateGameObject("elsewhere");
        elsewhere->transform().localPosition = Vec3(20.f, 0.f, z);
        GameObject* go = engine.CreateGameObject("target", c.underParent ? &parent->transform() : nullptr);
        go->transform().localPosition = c.underParent ? Vec3(0.f) : Vec3(0.f, 0.f, z);
        if (c.body)
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* box = go->AddComponent<BoxCollider>(c.size);
        const Ray down(Vec3(20.f, 10.f, z), Vec3(0.f, -1.f, 0.f));
        RaycastHit hit;
        EXPECT_EQ(world.Raycast(down, hit) && hit.collider == box, c.hitBefore) << "before";
        c.move(go->transform(), parent->transform(), elsewhere->transform());
        EXPECT_EQ(world.Raycast(down, hit) && hit.collider == box, c.hitAfter) << "after";
    }
}
