#include "ContactLog.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using physics_test_support::ContactLog;
using ::testing::UnorderedElementsAre;

namespace {

class PhysicsContactTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(0.02f);
    }
    GameObject* Object(const char* name, Vec3 position) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform().localPosition = position;
        go->AddComponent<ContactLog>(&log);
        return go;
    }
    // A rocket: a kinematic body with a trigger sphere, moved by its transform.
    GameObject* Rocket(Vec3 position) {
        GameObject* go = Object("rocket", position);
        go->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return go;
    }
    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
};

TEST_F(PhysicsContactTest, ATriggerIsEnteredOnceAndLeftOnceWithBothSidesTold) {
    GameObject* hull = Object("hull", Vec3(0.f));
    hull->AddComponent<BoxCollider>(Vec3(2.f));
    GameObject* rocket = Rocket(Vec3(-5.f, 0.f, 0.f));
    Frames(1);
    EXPECT_TRUE(log.empty());
    // Fly through the hull in steps of half a unit, several steps inside it.
    for (int i = 0; i < 20; ++i) {
        rocket->transform().localPosition.x += 0.5f;
        Frames(1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"hull enter rocket", "rocket enter hull", "hull exit rocket",
                                             "rocket exit hull"}));
}

// Trigger boxes are told apart from their neighbours by every kind of separating direction: a face of either
// box, and the cross of two edges (boxes turned about different axes, whose edges pass each other); a box
// wholly inside another overlaps it.
TEST_F(PhysicsContactTest, TurnedTriggerBoxesOverlapExactlyWhenTheirShapesDo) {
    struct Case {
        float zoneTurnZ, pieceTurnY, x, pieceSize;
        bool overlap;
    };
    const Case cases[] = {
        {0.f, 0.f, 0.99f, 1.f, true},   {0.f, 0.f, 1.01f, 1.f, false},   // face to face
        {0.f, 45.f, 1.19f, 1.f, true},  {0.f, 45.f, 1.23f, 1.f, false},  // the piece's corner against a face
        {45.f, 45.f, 1.40f, 1.f, true}, {45.f, 45.f, 1.43f, 1.f, false}, // edge across edge: only their cross
        {0.f, 30.f, 0.1f, 0.4f, true},  {45.f, 45.f, 0.f, 0.3f, true},   // inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zoneTurnZ << " " << c.pieceTurnY << " " << c.x);
        log.clear();
        GameObject* zone = Object("zone", Vec3(0.f));
        zone->transform().localRotation = QuatFromEuler(Vec3(0.f, 0.f, c.zoneTurnZ));
        zone->AddComponent<BoxCollider>(Vec3(1.f))->SetIsTrigger(true);
        GameObject* piece = Object("piece", Vec3(c.x, 0.f, 0.f));
        piece->transform().localRotation = QuatFromEuler(Vec3(0.f, c.pieceTurnY, 0.f));
        piece->AddComponent<BoxCollider>(Vec3(c.pieceSize));
        piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Frames(2);
        if (c.overlap)
            EXPECT_THAT(log, UnorderedElementsAre("zone enter piece", "piece enter zone"));
        else
            EXPECT_TRUE(log.empty());
        log.clear();
        piece->transform().localPosition.x += 1.f;
        Frames(1);
        if (c.overlap)
            EXPECT_THAT(log, UnorderedElementsAre("zone exit piece", "piece exit zone"));
        else
            EXPECT_TRUE(log.empty());
        engine.DestroyImmediate(zone);
        engine.DestroyImmediate(piece);
    }
}

TEST_F(PhysicsContactTest, OverlapsNeedARigidbodyOnOneSide) {
    GameObject* zone = Object("zone", Vec3(0.f));
    zone->AddComponent<BoxCollider>(Vec3(10.f))->SetIsTrigger(true);
    GameObject* rock = Object("rock", Vec3(0.f));
    rock->AddComponent<BoxCollider>();
    Frames(3);
    EXPECT_TRUE(log.empty()) << "a static trigger does not report static scenery";
    rock->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Frames(1);
    EXPECT_THAT(log, UnorderedElementsAre("zone enter rock", "rock enter zone"));
}

TEST_F(PhysicsContactTest, ATriggerOnAChildOfABodyAlsoTellsTheBodysObject) {
    GameObject* piece = Object("piece", Vec3(0.f, 5.f, 0.f));
    piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* sensor = engine.CreateGameObject("sensor", &piece->transform());
    sensor->AddComponent<ContactLog>(&log);
    sensor->AddComponent<SphereCollider>(1.f)->SetIsTrigger(true);
    GameObject* water = Object("water", Vec3(0.f, 0.f, 0.f));
    water->AddComponent<BoxCollider>(Vec3(100.f, 0.f, 100.f));
    Frames(1);
    piece->transform().localPosition.y = 0.5f;
    Frames(1);
    EXPECT_THAT(log, UnorderedElementsAre("water enter sensor", "sensor enter water", "piece enter water"));
}

// A sensor riding a body stays in the world when the body goes: it stands where it was left, a plain static
// trigger that a passing body still enters; switched back on, the body carries it again.
TEST_F(PhysicsContactTest, ATriggerRidingABodyOutlivesTheBody) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        log.clear();
        GameObject* boat = Object("boat", Vec3(0.f));
        auto* body = boat->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        GameObject* sensor = engine.CreateGameObject("sensor", &boat->transform());
        sensor->AddComponent<ContactLog>(&log);
        sensor->AddComponent<SphereCollider>(1.f)->SetIsTrigger(true);
        Frames(1);
        if (destroyed)
            engine.Destroy(body);
        else
            body->SetEnabled(false);
        Frames(1);
        GameObject* probe = Rocket(Vec3(0.f, 0.f, 5.f));
        Frames(1);
        probe->transform().localPosition.z = 0.5f;
        Frames(1);
        EXPECT_THAT(log, UnorderedElementsAre("sensor enter rocket", "rocket enter sensor"));
        if (!destroyed) {
            log.clear();
            body->SetEnabled(true);
            boat->transform().localPosition.x = 10.f;
            Frames(1);
            EXPECT_THAT(log,
                        UnorderedElementsAre("sensor exit rocket", "boat exit rocket", "rocket exit sensor"));
        }
        engine.DestroyImmediate(boat);
        engine.DestroyImmediate(probe);
    }
}

// Two trigger boxes that keep overlapping are not reported again step after step: what they heard is kept
// until their answer changes. The overlap must outlast Bullet making the pair anew (the body rebuilt as it
// breaks off), and end when the pair leaves Bullet's cache (the box thrown far away), when the shapes part
// inside the cache's margin, and when a side is destroyed.
TEST_F(PhysicsContactTest, AStandingOverlapOfTriggerBoxesEndsOnlyWhenTheBoxesPart) {
    GameObject* zone = Object("zone", Vec3(0.f));
    zone->AddComponent<BoxCollider>(Vec3(4.f))->SetIsTrigger(true);
    GameObject* piece = Object("piece", Vec3(0.5f, 0.f, 0.f));
    piece->AddComponent<BoxCollider>(Vec3(1.f));
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("zone enter piece", "piece enter zone"));
    log.clear();
    // Rebuilt as a dynamic body, floating where it was.
    body->SetUseGravity(false);
    body->SetIsKinematic(false);
    Frames(3);
    EXPECT_TRUE(log.empty());
    // Out of the zone by a hair, well inside the broadphase's margin: only the box test tells.
    piece->transform().localPosition = Vec3(2.52f, 0.f, 0.f);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("zone exit piece", "piece exit zone"));
    log.clear();
    piece->transform().localPosition = Vec3(1.f, 0.f, 0.f);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("zone enter piece", "piece enter zone"));
    log.clear();
    // Far away in one jump: the pair leaves the cache while it still stands.
    piece->transform().localPosition = Vec3(50.f, 0.f, 0.f);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("zone exit piece", "piece exit zone"));
    log.clear();
    piece->transform().localPosition = Vec3(0.f);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("zone enter piece", "piece enter zone"));
    log.clear();
    engine.Destroy(piece);
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"zone exit piece"});
}

// A pair of trigger boxes neither of which moved keeps its last answer without a new test; a move of either
// side by any hand must be seen: the trigger itself moved by game code, a body asleep moved, a body between
// two triggers. Every move is by a few centimetres, so the pairs stay in Bullet's cache and only the box
// test can tell.
TEST_F(PhysicsContactTest, TriggerBoxesAreTestedAgainWhicheverSideMoves) {
    GameObject* zone = Object("zone", Vec3(0.f));
    zone->AddComponent<BoxCollider>(Vec3(2.f))->SetIsTrigger(true);
    GameObject* other = Object("other", Vec3(3.02f, 0.f, 0.f));
    other->AddComponent<BoxCollider>(Vec3(2.f))->SetIsTrigger(true);
    GameObject* piece = Object("piece", Vec3(0.f));
    piece->AddComponent<BoxCollider>(Vec3(1.f));
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->Sleep();
    Frames(3);
    EXPECT_THAT(log, UnorderedElementsAre("zone enter piece", "piece enter zone"));
    struct Move {
        GameObject* object;
        float x;
        std::vector<std::string> heard;
    };
    const Move moves[] = {
        {zone, 1.52f, {"zone exit piece", "piece exit zone"}},
        {zone, 1.48f, {"zone enter piece", "piece enter zone"}},
        {piece, 1.5f, {}},
        {piece, 1.53f, {"other enter piece", "piece enter other"}},
        {piece, 1.5f, {"other exit piece", "piece exit other"}},
        {other, 2.99f, {"other enter piece", "piece enter other"}},
        {piece, 1.f, {"other exit piece", "piece exit other"}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(::testing::Message() << move.object->name << " to " << move.x);
        log.clear();
        move.object->transform().localPosition.x = move.x;
        Frames(1);
        EXPECT_THAT(log, ::testing::UnorderedElementsAreArray(move.heard));
        log.clear();
        Frames(3);
        EXPECT_TRUE(log.empty());
    }
}

// Overlaps of two trigger boxes are kept apart from the other pairs (spheres, compounds, solid contacts), yet
// hooks hear one step's news in the order of the colliders, whichever kind found them; and a pair that
// passes from one kind to the other while it stands (a body gaining a second collider becomes a compound,
// and a box again on losing it) is not heard again.
TEST_F(PhysicsContactTest, TriggerNewsComesInColliderOrderWhicheverKindOfPairFoundIt) {
    GameObject* zone = Object("zone", Vec3(0.f));
    zone->AddComponent<BoxCollider>(Vec3(10.f))->SetIsTrigger(true);
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 4; ++i) {
        GameObject* piece = Object(i % 2 ? "box" : "ball", Vec3(20.f + 2.f * i, 0.f, 0.f));
        piece->name += std::to_string(i);
        if (i % 2)
            piece->AddComponent<BoxCollider>(Vec3(1.f));
        else
            piece->AddComponent<SphereCollider>(0.5f);
        piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
        pieces.push_back(piece);
    }
    Frames(2);
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 4; ++i)
        pieces[static_cast<size_t>(i)]->transform().localPosition = Vec3(-3.f + 2.f * i, 0.f, 0.f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter ball0", "ball0 enter zone", "zone enter box1",
                                             "box1 enter zone", "zone enter ball2", "ball2 enter zone",
                                             "zone enter box3", "box3 enter zone"}));
    log.clear();
    // The box piece gains a second collider (on a child) and loses it again, inside the zone all along.
    GameObject* mast = engine.CreateGameObject("mast", &pieces[1]->transform());
    mast->transform().localPosition = Vec3(0.f, 1.f, 0.f);
    mast->AddComponent<BoxCollider>(Vec3(0.2f, 1.f, 0.2f));
    Frames(3);
    EXPECT_THAT(log, UnorderedElementsAre("zone enter mast", "box1 enter zone"));
    log.clear();
    engine.DestroyImmediate(mast);
    Frames(3);
    EXPECT_THAT(log, UnorderedElementsAre("zone exit mast"));
    log.clear();
    for (size_t i = 1; i < pieces.size(); ++i)
        pieces[i]->transform().localPosition.x += 20.f;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit box1", "box1 exit zone", "zone exit ball2",
                                             "ball2 exit zone", "zone exit box3", "box3 exit zone"}));
}

TEST_F(PhysicsContactTest, ADestroyedOrSwitchedOffColliderLeavesCleanlyAndTheOtherSideHearsTheExit) {
    GameObject* hull = Object("hull", Vec3(0.f));
    hull->AddComponent<BoxCollider>(Vec3(2.f));
    // Two rockets inside the hull, apart from each other (two kinematic triggers would report each other).
    GameObject* rocket = Rocket(Vec3(-0.6f, 0.f, 0.f));
    GameObject* second = Rocket(Vec3(0.6f, 0.f, 0.f));
    second->name = "second";
    Frames(1);
    ASSERT_EQ(log.size(), 4u);
    log.clear();
    engine.Destroy(rocket);
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"hull exit rocket"});
    log.clear();
    second->SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"hull exit second"});
    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
    second->SetActive(true);
    Frames(1);
    EXPECT_THAT(log, UnorderedElementsAre("hull enter second", "second enter hull"));
    // Nothing of the destroyed rocket is left in the world.
    EXPECT_EQ(world.Colliders().size(), 2u);
    EXPECT_EQ(world.Bodies().size(), 1u);
    EXPECT_EQ(world.OverlapSphere(Vec3(0.6f, 0.f, 0.f), 0.1f).size(), 2u);
}

// Removes whatever it touches, from inside the hook.
struct Demolisher : Component {
    void OnTriggerEnter(Collider& other) override { engine().DestroyImmediate(&other.gameObject()); }
};

TEST_F(PhysicsContactTest, HooksMayDestroyWhatTheyTouchOnTheSpot) {
    GameObject* mine = Object("mine", Vec3(0.f));
    mine->AddComponent<SphereCollider>(3.f)->SetIsTrigger(true);
    mine->AddComponent<Rigidbody>()->SetIsKinematic(true);
    mine->AddComponent<Demolisher>();
    for (int i = 0; i < 3; ++i)
        Object("crate", Vec3(static_cast<float>(i), 0.f, 0.f))->AddComponent<BoxCollider>();
    Frames(2);
    // The mine heard each crate come and go once; the crates were gone before their turn to hear anything.
    EXPECT_EQ(std::count(log.begin(), log.end(), "mine enter crate"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "mine exit crate"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate enter mine"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate exit mine"), 0);
    EXPECT_EQ(world.Colliders().size(), 1u);
}

TEST_F(PhysicsContactTest, ABodyLandingReportsOneCollisionToBothSides) {
    world.SetGravity(Vec3(0.f, -10.f, 0.f));
    GameObject* deck = Object("deck", Vec3(0.f));
    deck->AddComponent<BoxCollider>(Vec3(20.f, 1.f, 20.f));
    GameObject* crate = Object("crate", Vec3(0.f, 3.f, 0.f));
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    Frames(100);
    EXPECT_THAT(log, UnorderedElementsAre("crate hit deck", "deck hit crate"));
    const Collision& seenByCrate = crate->GetComponent<ContactLog>()->lastCollision;
    EXPECT_EQ(seenByCrate.rigidbody, nullptr);
    ASSERT_FALSE(seenByCrate.contacts.empty());
    EXPECT_NEAR(seenByCrate.contacts[0].normal.y, 1.f, 1e-3f) << "pointing from the deck towards the crate";
    EXPECT_NEAR(seenByCrate.contacts[0].point.y, 0.5f, 0.1f) << "where the crate first dug into the deck";
    EXPECT_GT(seenByCrate.relativeVelocity.y, 5.f) << "the deck comes up at the falling crate";
    const Collision& seenByDeck = deck->GetComponent<ContactLog>()->lastCollision;
    EXPECT_EQ(seenByDeck.rigidbody, crate->GetComponent<Rigidbody>());
    EXPECT_NEAR(seenByDeck.contacts[0].normal.y, -1.f, 1e-3f);
}

// Whether a body is kinematic decides what moves it and what it meets: switched while it falls, it stops
// where game code keeps it and meets nothing static (two shapes that cannot push each other); switched
// back, it falls again, lands once, and the landing reports the speed it came down at.
TEST_F(PhysicsContactTest, ABodySwitchedToKinematicAndBackIsMovedAndMetAsItIsNow) {
    world.SetGravity(Vec3(0.f, -10.f, 0.f));
    GameObject* deck = Object("deck", Vec3(0.f));
    deck->AddComponent<BoxCollider>(Vec3(20.f, 1.f, 20.f));
    GameObject* crate = Object("crate", Vec3(0.f, 6.f, 0.f));
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    Frames(10);
    const float fallen = crate->transform().Position().y;
    EXPECT_LT(fallen, 6.f);

    body->SetIsKinematic(true);
    Frames(20);
    EXPECT_EQ(crate->transform().Position().y, fallen) << "no longer moved by the world";
    // Game code sets it down into the deck: a kinematic body and static scenery report nothing.
    crate->transform().localPosition.y = 0.5f;
    Frames(5);
    EXPECT_EQ(crate->transform().Position().y, 0.5f);
    EXPECT_TRUE(log.empty());

    crate->transform().localPosition.y = 4.f;
    body->SetIsKinematic(false);
    Frames(100);
    EXPECT_NEAR(crate->transform().Position().y, 1.f, 0.05f) << "fell again and rests on the deck";
    EXPECT_THAT(log, UnorderedElementsAre("crate hit deck", "deck hit crate"));
    const Collision& seenByCrate = crate->GetComponent<ContactLog>()->lastCollision;
    EXPECT_GT(seenByCrate.relativeVelocity.y, 5.f) << "about the 7 m/s of a 2.5 m drop";
    EXPECT_LT(seenByCrate.relativeVelocity.y, 8.f);
}

// Kinematic decks that stand still keep the broadphase boxes they had, step after step, while others come
// and go around them: a crate dropped on each is caught there, whichever decks left the world meanwhile, and
// one moved after standing still a long time is met where it stands now.
TEST_F(PhysicsContactTest, StandingKinematicDecksAreMetWhereTheyStandAsOthersLeaveAndOneMoves) {
    world.SetGravity(Vec3(0.f, -10.f, 0.f));
    std::vector<GameObject*> decks;
    for (int i = 0; i < 4; ++i) {
        GameObject* deck =
            Object(("deck" + std::to_string(i)).c_str(), Vec3(10.f * static_cast<float>(i), 0.f, 0.f));
        deck->AddComponent<BoxCollider>(Vec3(4.f, 1.f, 4.f));
        deck->AddComponent<Rigidbody>()->SetIsKinematic(true);
        decks.push_back(deck);
    }
    Frames(20);
    engine.DestroyImmediate(decks[1]);
    Frames(5);
    decks[3]->transform().localPosition = Vec3(0.f, 0.f, 30.f);
    const auto drop = [&](const char* name, Vec3 at) {
        GameObject* crate = Object(name, at);
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        return crate;
    };
    GameObject* a = drop("crateA", Vec3(0.f, 3.f, 0.f));
    GameObject* c = drop("crateC", Vec3(20.f, 3.f, 0.f));
    GameObject* moved = drop("crateD", Vec3(0.f, 3.f, 30.f));
    GameObject* gone = drop("crateB", Vec3(10.f, 3.f, 0.f));
    Frames(100);
    for (GameObject* crate : {a, c, moved})
        EXPECT_NEAR(crate->transform().Position().y, 1.f, 0.05f) << crate->name << " rests on its deck";
    EXPECT_LT(gone->transform().Position().y, -10.f) << "nothing is left where the second deck stood";
    EXPECT_THAT(log, UnorderedElementsAre("crateA hit deck0", "deck0 hit crateA", "crateC hit deck2",
                                          "deck2 hit crateC", "crateD hit deck3", "deck3 hit crateD"));
}

} // namespace
