#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

using namespace engine;

namespace {

template <typename T> bool BitsEqual(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// World values composed afresh up the whole chain, the way a Transform without a memory of them would:
// what a remembered value must equal to the last bit, or a seed's battle would play out differently.
Mat4 ComposedWorld(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                       glm::scale(Mat4(1.f), t.localScale);
    return t.Parent() ? ComposedWorld(*t.Parent()) * local : local;
}

Quat ComposedRotation(const Transform& t) {
    return t.Parent() ? ComposedRotation(*t.Parent()) * t.localRotation : t.localRotation;
}

Vec3 ComposedScale(const Transform& t) {
    return t.Parent() ? ComposedScale(*t.Parent()) * t.localScale : t.localScale;
}

Vec3 ComposedPosition(const Transform& t) {
    return t.Parent() ? Vec3(ComposedWorld(*t.Parent()) * Vec4(t.localPosition, 1.f)) : t.localPosition;
}

// Asks every world question of t, so that whatever it remembers is filled in.
void AskEverything(const Transform& t) {
    (void)t.LocalToWorldMatrix();
    (void)t.WorldToLocalMatrix();
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
}

void ExpectMatchesComposed(const Transform& t) {
    const Vec3 probe(0.75f, -2.5f, 11.f);
    EXPECT_TRUE(BitsEqual(t.LocalToWorldMatrix(), ComposedWorld(t)));
    EXPECT_TRUE(BitsEqual(t.WorldToLocalMatrix(), glm::inverse(ComposedWorld(t))));
    EXPECT_TRUE(BitsEqual(t.Position(), ComposedPosition(t)));
    EXPECT_TRUE(BitsEqual(t.Rotation(), ComposedRotation(t)));
    EXPECT_TRUE(BitsEqual(t.LossyScale(), ComposedScale(t)));
    EXPECT_TRUE(BitsEqual(t.TransformPoint(probe), Vec3(ComposedWorld(t) * Vec4(probe, 1.f))));
    EXPECT_TRUE(
        BitsEqual(t.InverseTransformPoint(probe), Vec3(glm::inverse(ComposedWorld(t)) * Vec4(probe, 1.f))));
}

// A hull with a turret and its barrel, a second turret beside the first, and a second ship.
struct Fleet {
    Engine engine;
    Transform& hull = engine.CreateGameObject("hull")->transform();
    Transform& turret = engine.CreateGameObject("turret", &hull)->transform();
    Transform& barrel = engine.CreateGameObject("barrel", &turret)->transform();
    Transform& otherTurret = engine.CreateGameObject("other turret", &hull)->transform();
    Transform& otherShip = engine.CreateGameObject("other ship")->transform();

    Fleet() {
        hull.localPosition = Vec3(40.f, 0.5f, -120.f);
        hull.localRotation = glm::angleAxis(0.7f, glm::normalize(Vec3(0.1f, 1.f, 0.05f)));
        hull.localScale = Vec3(1.5f);
        turret.localPosition = Vec3(0.f, 2.f, 6.3f);
        turret.localRotation = glm::angleAxis(-1.2f, Vec3(0, 1, 0));
        barrel.localPosition = Vec3(0.f, 0.4f, 1.7f);
        barrel.localRotation = glm::angleAxis(0.3f, Vec3(1, 0, 0));
        barrel.localScale = Vec3(0.8f, 0.8f, 2.f);
        otherTurret.localPosition = Vec3(0.f, 2.f, -6.3f);
        otherShip.localPosition = Vec3(-300.f, 0.f, 80.f);
        otherShip.localRotation = glm::angleAxis(2.1f, Vec3(0, 1, 0));
    }
};

} // namespace

// A remembered world value follows a change at any level above it, and only such a change: each case
// fills in what the barrel and its neighbours remember, changes one thing, and checks the barrel's world
// values against a fresh composition bit for bit.
TEST(TransformWorldCache, FollowsEveryLevelOfTheChain) {
    struct Case {
        const char* what;
        std::function<void(Fleet&)> change;
        std::optional<bool> barrelMoves; // empty: moving or not is not the point
    };
    const Case cases[] = {
        {"nothing changes", [](Fleet&) {}, false},
        {"own position", [](Fleet& f) { f.barrel.localPosition.z += 0.25f; }, true},
        {"own rotation", [](Fleet& f) { f.barrel.localRotation = glm::angleAxis(0.31f, Vec3(1, 0, 0)); },
         true},
        {"own scale", [](Fleet& f) { f.barrel.localScale.y = 0.9f; }, true},
        {"parent turns", [](Fleet& f) { f.turret.localRotation = glm::angleAxis(-1.1f, Vec3(0, 1, 0)); },
         true},
        {"parent moves", [](Fleet& f) { f.turret.localPosition.y = 2.5f; }, true},
        {"grandparent moves", [](Fleet& f) { f.hull.localPosition.x -= 3.f; }, true},
        {"grandparent rolls", [](Fleet& f) { f.hull.Rotate(Vec3(0, 0, 1), 4.f); }, true},
        {"grandparent grows", [](Fleet& f) { f.hull.localScale = Vec3(2.f); }, true},
        {"only the sign of a zero", [](Fleet& f) { f.turret.localPosition.x = -0.f; }, std::nullopt},
        {"written and written back",
         [](Fleet& f) {
             f.turret.localPosition.y = 9.f;
             (void)f.barrel.Position();
             f.turret.localPosition.y = 2.f;
         },
         false},
        {"a sibling turret turns",
         [](Fleet& f) { f.otherTurret.localRotation = glm::angleAxis(1.f, Vec3(0, 1, 0)); }, false},
        {"another ship moves", [](Fleet& f) { f.otherShip.localPosition.x = 500.f; }, false},
        {"barrel moved to the other ship as it stands",
         [](Fleet& f) { f.barrel.SetParent(&f.otherShip, false); }, true},
        {"turret moved to the other ship keeping its place",
         [](Fleet& f) { f.turret.SetParent(&f.otherShip, true); }, std::nullopt},
        {"turret moved to the other ship as it stands",
         [](Fleet& f) { f.turret.SetParent(&f.otherShip, false); }, true},
        {"barrel detached as it stands", [](Fleet& f) { f.barrel.SetParent(nullptr, false); }, true},
        {"hull put on the other ship as it stands", [](Fleet& f) { f.hull.SetParent(&f.otherShip, false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fleet f;
        for (const Transform* t : {&f.hull, &f.turret, &f.barrel, &f.otherTurret, &f.otherShip})
            AskEverything(*t);
        const Mat4 before = f.barrel.LocalToWorldMatrix();
        c.change(f);
        ExpectMatchesComposed(f.barrel);
        ExpectMatchesComposed(f.turret);
        if (c.barrelMoves) {
            EXPECT_EQ(!BitsEqual(f.barrel.LocalToWorldMatrix(), before), *c.barrelMoves);
        }

        // Placing the barrel in the world goes through its parent's remembered values and must land on
        // the same local values as working them out afresh.
        const Vec3 target(12.f, 30.f, -7.5f);
        const Quat facing = glm::angleAxis(0.9f, glm::normalize(Vec3(0.2f, 1.f, 0.f)));
        const Transform* parent = f.barrel.Parent();
        const Vec3 expectedLocal =
            parent ? Vec3(glm::inverse(ComposedWorld(*parent)) * Vec4(target, 1.f)) : target;
        const Quat expectedRotation =
            parent ? glm::normalize(glm::inverse(ComposedRotation(*parent)) * facing) : facing;
        f.barrel.SetPosition(target);
        f.barrel.SetRotation(facing);
        EXPECT_TRUE(BitsEqual(f.barrel.localPosition, expectedLocal));
        EXPECT_TRUE(BitsEqual(f.barrel.localRotation, expectedRotation));
        ExpectMatchesComposed(f.barrel);
    }
}

// A parent destroyed and a new object made in its place: the child of the new one must not take the
// departed parent's remembered world for its new parent's.
TEST(TransformWorldCache, NewParentInAFreedPlaceIsNotMistakenForTheOld) {
    Engine engine;
    Transform& root = engine.CreateGameObject("root")->transform();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameObject* carrier = engine.CreateGameObject("carrier", &root);
        carrier->transform().localPosition = Vec3(10.f * static_cast<float>(i + 1), 0.f, 0.f);
        Transform& deck = engine.CreateGameObject("deck", &carrier->transform())->transform();
        deck.localPosition = Vec3(0.f, 3.f, 0.f);
        EXPECT_TRUE(BitsEqual(deck.Position(), ComposedPosition(deck)));
        EXPECT_FLOAT_EQ(deck.Position().x, 10.f * static_cast<float>(i + 1));
        engine.DestroyImmediate(carrier);
    }
}
