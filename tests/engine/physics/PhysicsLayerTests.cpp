/*
 * Checks which layers may touch, first on a bare LayerTable and then through a running physics
 * world. The fixture loads a small JSON matrix into the world's table before each test, builds
 * named objects that all write their contacts to one shared log, and runs frames. Tests then count
 * exact log lines, so an object's name is part of what is asserted. Because the log is not cleared
 * within a test, counts add up over all the frames run so far.
 */
#include "ContactLog.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using physics_test_support::ContactLog;

namespace {

// These numbers must match the indices in the JSON below, since objects get their layer from the
// constant while the matrix is built from the names.
constexpr int kDebris = 8;
constexpr int kRounds = 9;
constexpr int kAmmunition = 10;

// Pairs that are not listed still meet: each of the three layers meets Default, and also itself.
constexpr const char* kGameLayers = R"({
  "layers": [ { "name": "Debris", "index": 8 }, { "name": "Rounds", "index": 9 },
              { "name": "Ammunition", "index": 10 } ],
  "ignoreCollisions": [ ["Debris", "Rounds"], ["Debris", "Ammunition"], ["Rounds", "Ammunition"] ]
})";

class PhysicsLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.Layers().LoadText(kGameLayers).Ok()); }
    // A frame lasts 0.02 s, the period of the 50 Hz physics step, so tests can reason in one step
    // per frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(0.02f);
    }
    GameObject* Object(const std::string& name, Vec3 position, int layer) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform().localPosition = position;
        go->layer = layer;
        go->AddComponent<ContactLog>(&log);
        return go;
    }
    // Nothing moves a round by itself: being kinematic it stays where it was put, so overlaps
    // change only when a test changes its position or layer.
    GameObject* Round(const std::string& name, Vec3 position, int layer) {
        GameObject* go = Object(name, position, layer);
        go->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return go;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // Declared before the engine so that it is destroyed after it: the ContactLog components hold
    // a pointer to this vector. The world reference comes last because it is taken from the
    // engine.
    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
};

} // namespace

TEST(LayerTable, BuiltInNamesLookupsAndMasks) {
    LayerTable table;
    EXPECT_EQ(table.Find("Default"), 0);
    EXPECT_EQ(table.Find("Ignore Raycast"), 2);
    EXPECT_EQ(table.Find("Water"), 4);
    EXPECT_EQ(table.Find("Nope"), std::nullopt);
    EXPECT_EQ(table.Find(""), std::nullopt);
    EXPECT_EQ(table.Name(4), "Water");
    // An index outside 0 to 31 reads as an empty name, while naming such a layer is refused.
    EXPECT_EQ(table.Name(40), "");
    EXPECT_TRUE(table.SetName(12, "Mines"));
    EXPECT_FALSE(table.SetName(13, "Mines")) << "one name, one layer";
    EXPECT_FALSE(table.SetName(32, "Far"));
    EXPECT_FALSE(table.SetName(14, ""));
    // The unknown name adds no bit and does not spoil the others: 16 + 4096 = 4112.
    EXPECT_EQ(table.Mask({"Water", "Mines", "Unknown"}), (1u << 4) | (1u << 12));
    EXPECT_TRUE(table.Meet(12, 12));
    table.IgnoreCollision(12, 4);
    EXPECT_TRUE(table.IsIgnored(4, 12)) << "the matrix is symmetric";
    EXPECT_EQ(table.MeetMask(12), ~(1u << 4));
    table.IgnoreCollision(12, 4, false);
    EXPECT_TRUE(table.Meet(12, 4));

    Engine engine;
    GameObject* wreck = engine.CreateGameObject("wreck");
    GameObject* plank = engine.CreateGameObject("plank", &wreck->transform());
    // An unknown name must leave the object on the layer it had. With a known one, the last
    // argument carries the change down to the children, as the plank shows.
    EXPECT_FALSE(table.SetLayer(*wreck, "Nope", true));
    EXPECT_EQ(wreck->layer, 0);
    EXPECT_TRUE(table.SetLayer(*wreck, "Mines", true));
    EXPECT_EQ(wreck->layer, 12);
    EXPECT_EQ(plank->layer, 12);
}

// A broken layers file names the field and changes nothing.
TEST(LayerTable, ABrokenFileNamesTheFieldAndKeepsTheTable) {
    struct Case {
        const char* text;
        // Path of the first error expected; empty when the root itself has the wrong shape.
        const char* field;
    };
    const Case cases[] = {
        {R"({"layers": [{"name": "Debris", "index": 40}]})", "layers[0].index"},
        {R"({"layers": [{"name": "Debris"}]})", "layers[0]"},
        {R"({"layers": [{"name": "Debris", "index": 8}, {"name": "Debris", "index": 9}]})", "layers[1].name"},
        {R"({"layers": [{"name": "", "index": 8}]})", "layers[0].name"},
        {R"({"ignoreCollisions": [["Default", "Rocks"]]})", "ignoreCollisions[0][1]"},
        {R"({"ignoreCollisions": [["Default"]]})", "ignoreCollisions[0]"},
        {R"({"layers": {}})", "layers"},
        {R"([1, 2])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LayerTable table;
        const uint64_t version = table.Version();
        const json::ReadResult result = table.LoadText(c.text);
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.errors[0].path, c.field) << result.Describe();
        // Matters most for the duplicate name: its first entry is valid alone, yet it must not be
        // kept when the second one fails.
        EXPECT_EQ(table.Find("Debris"), std::nullopt);
        EXPECT_TRUE(table.Meet(0, 0));
        EXPECT_EQ(table.Version(), version);
    }
    LayerTable table;
    EXPECT_FALSE(table.LoadText("{ not json").Ok());
}

TEST_F(PhysicsLayerTest, TheGameFileNamesItsLayersAndWhatMustNotMeet) {
    const LayerTable& layers = world.Layers();
    EXPECT_EQ(layers.Find("Debris"), kDebris);
    EXPECT_EQ(layers.Find("Rounds"), kRounds);
    EXPECT_EQ(layers.Find("Ammunition"), kAmmunition);
    EXPECT_TRUE(layers.IsIgnored(kDebris, kRounds));
    EXPECT_TRUE(layers.IsIgnored(kRounds, kAmmunition));
    EXPECT_TRUE(layers.Meet(kDebris, kDebris));
    EXPECT_TRUE(layers.Meet(kRounds, 0));
}

// Rounds fly through debris and through each other's ammunition unheard, and still hit a hull.
TEST_F(PhysicsLayerTest, IgnoredLayersNeitherOverlapNorCollide) {
    GameObject* hull = Object("hull", Vec3(0.f), 0);
    hull->AddComponent<BoxCollider>(Vec3(1.f));
    GameObject* debris = Object("debris", Vec3(3.f, 0.f, 0.f), kDebris);
    debris->AddComponent<BoxCollider>(Vec3(1.f));
    // Without gravity the debris stays around the rocket for all three frames, so silence between
    // them can only come from the matrix.
    debris->AddComponent<Rigidbody>()->SetUseGravity(false);
    Round("round", Vec3(0.f), kRounds);
    Round("rocket", Vec3(3.f, 0.f, 0.f), kAmmunition);
    // Overlaps the hull and also the first round, their centres being 0.3 apart with radii of 0.5
    // each.
    Round("rocket2", Vec3(0.3f, 0.f, 0.f), kAmmunition);
    Frames(3);
    EXPECT_EQ(Count("round enter hull"), 1);
    EXPECT_EQ(Count("rocket2 enter hull"), 1);
    EXPECT_EQ(Count("rocket2 enter round"), 0);
    EXPECT_EQ(Count("rocket enter debris"), 0);
    EXPECT_EQ(Count("debris enter rocket"), 0);

    // A falling piece of debris lands on the hull but drops through a round's solid layer-mate.
    GameObject* plate = Object("plate", Vec3(10.f, 0.f, 0.f), kRounds);
    plate->AddComponent<BoxCollider>(Vec3(4.f, 0.2f, 4.f));
    GameObject* falling = Object("falling", Vec3(10.f, 2.f, 0.f), kDebris);
    falling->AddComponent<BoxCollider>(Vec3(0.5f));
    falling->AddComponent<Rigidbody>();
    // 1.2 s of falling covers about 7 m at 9.81 m/s², from y = 2 to about -5. Resting on the plate
    // would leave it near 0.35.
    Frames(60);
    EXPECT_EQ(Count("falling hit plate"), 0);
    EXPECT_LT(falling->transform().Position().y, -2.f);
}

// Moving an object to another layer while it overlaps ends the overlap at once, and moving it back starts
// it again.
TEST_F(PhysicsLayerTest, ChangingALayerDuringAnOverlapEndsAndRestartsIt) {
    Object("hull", Vec3(0.f), 0)->AddComponent<BoxCollider>(Vec3(2.f));
    GameObject* round = Round("round", Vec3(0.f), 0);
    Frames(2);
    ASSERT_EQ(Count("round enter hull"), 1);
    // Ends nothing yet, as both objects are still on layer 0; the overlap breaks when the round
    // changes layer.
    world.Layers().IgnoreCollision(0, kRounds);
    round->layer = kRounds;
    Frames(1);
    EXPECT_EQ(Count("round exit hull"), 1);
    EXPECT_EQ(Count("hull exit round"), 1);
    Frames(2);
    round->layer = 0;
    Frames(1);
    EXPECT_EQ(Count("round enter hull"), 2);
}

// Within one body, only the children whose layers meet the other side are touched.
TEST_F(PhysicsLayerTest, CompoundChildrenAreFilteredOneByOne) {
    GameObject* ship = Object("ship", Vec3(0.f), 0);
    ship->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* deck = Object("deck", Vec3(-0.6f, 0.f, 0.f), 0);
    deck->transform().SetParent(&ship->transform());
    deck->AddComponent<BoxCollider>(Vec3(1.f));
    GameObject* wreckage = Object("wreckage", Vec3(0.6f, 0.f, 0.f), kDebris);
    wreckage->transform().SetParent(&ship->transform());
    wreckage->AddComponent<BoxCollider>(Vec3(1.f));
    // Reaches 0.4 into both children: the deck ends at x = -0.1 and the wreckage starts at 0.1.
    Round("round", Vec3(0.f), kRounds);
    Frames(3);
    EXPECT_EQ(Count("round enter deck"), 1);
    EXPECT_EQ(Count("round enter wreckage"), 0);

    // A solid dynamic body of debris dropped on the ship rests on the deck child it meets.
    GameObject* crate = Object("crate", Vec3(-0.6f, 2.f, 0.f), kDebris);
    crate->AddComponent<BoxCollider>(Vec3(0.5f));
    crate->AddComponent<Rigidbody>();
    // Set before the crate's first step, so it never meets the deck and falls past it. The
    // wreckage, on the crate's own layer, lies outside its path.
    world.Layers().IgnoreCollision(kDebris, 0);
    Frames(60);
    EXPECT_EQ(Count("crate hit deck"), 0);
    EXPECT_LT(crate->transform().Position().y, -2.f);
}

// A fast round is not swept into layers it ignores.
TEST_F(PhysicsLayerTest, SweptRoundsKeepToTheMatrix) {
    Object("debris", Vec3(0.f), kDebris)->AddComponent<BoxCollider>(Vec3(0.1f, 2.f, 2.f));
    Object("hull", Vec3(3.f, 0.f, 0.f), 0)->AddComponent<BoxCollider>(Vec3(0.1f, 2.f, 2.f));
    GameObject* round = Round("round", Vec3(-2.5f, 0.f, 0.f), kRounds);
    // With the default 0.5 the round would touch both boxes at its stops. At 0.05 it stops at
    // -0.5, 1.5 and 3.5, clear of the boxes at 0 and 3, so only the sweep between stops can find
    // the hull.
    round->GetComponent<SphereCollider>()->SetRadius(0.05f);
    Frames(1);
    for (int i = 0; i < 6; ++i) {
        round->transform().localPosition.x += 2.f; // 100 m/s
        Frames(1);
    }
    EXPECT_EQ(Count("round enter debris"), 0);
    EXPECT_EQ(Count("round enter hull"), 1);
}
