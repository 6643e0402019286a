/*
 * Spawns buildings, soldiers, a ship, the sea and the waves from their templates or by hand,
 * strikes or moves them, steps frames and checks how they end up. Model content and level
 * templates have to be loaded before the first spawn, which the fixture's set-up does; the ship
 * test adds the vehicle templates itself. Sixty stepped frames make one second, and the waits for
 * falling, sinking and removal are counted in them. Objects that may be removed during a test are
 * watched through engine references, which turn false once the object is gone.
 */
#include "BattleFixture.h"

#include "GameplayCore/Building/Building.h"
#include "GameplayCore/Characters/Soldier.h"
#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Destruction/Destroyer.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "GameplayCore/Level/LevelTemplates.h"
#include "GameplayCore/Level/WaterPlane.h"
#include "GameplayCore/Level/WaterWaves.h"
#include "GameplayCore/SurfaceCore/Surface.h"
#include "GameplayCore/SurfaceCore/SurfaceHitInvoker.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "GameplayCore/Vehicles/VehicleTemplates.h"
#include "Global/GlobalVariables.h"
#include "engine/animation/ModelAnimator.h"
#include "engine/core/TemplateParams.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace battle_test {
namespace {

using namespace GameplayCore;

class LevelObjectsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_TRUE(engine::ModelLibrary::Of(Engine()).LoadContent().empty());
        RegisterLevelTemplates(Engine());
    }

    // Prepares a level whose targets were placed after BuildLevel.
    void StartLevelFromBuilt(LevelManager& manager) {
        // The level variant counts from 1 and the configuration list from 0, so variant 1 plays
        // the entry at index 0. Both must be set before PrepareLevel, which works from them.
        Global::GlobalVariables::currentLevelVariant = 1;
        Config().levelConfigs.at(0).scenarioType = LevelScenarioType::DestroyAllEnemies;
        manager.PrepareLevel();
    }

    // Spawns without a parent, which suits objects looked at alone. Targets that a level has to
    // count are instantiated under the targets holder instead.
    engine::GameObject* Spawn(const std::string& name, engine::TemplateParams params = {},
                              engine::Vec3 at = engine::Vec3(0.f)) {
        return Engine().Instantiate(name, at, engine::QuatIdentity(), nullptr, params);
    }
};

TEST_F(LevelObjectsTest, EveryBuildingModelIsATargetOfBreakablePiecesWeighedByTheirSize) {
    for (const char* model : {"Barracks", "Bunker", "Headquarters"}) {
        auto* go = Spawn("Building", engine::TemplateParams().Set("model", model).Set("team", "Ally"));
        auto* building = go->GetComponent<Building>();
        ASSERT_NE(building, nullptr) << model;
        EXPECT_EQ(building->TeamType(), TeamType::Ally);
        EXPECT_TRUE(building->IsMandatoryTarget());
        ASSERT_NE(building->Config(), nullptr) << model;
        // No configuration is named in the parameters, so the building takes the one with its
        // model's name.
        EXPECT_EQ(building->Config()->id, model);
        ASSERT_TRUE(building->targetBody) << model;
        EXPECT_GT(building->targetBody->Size().y, 2.f);

        const auto pieces = go->GetComponentsInChildren<DestroyablePiece>();
        ASSERT_GE(pieces.size(), 4u) << model;
        for (auto* piece : pieces) {
            ASSERT_NE(piece->rb, nullptr);
            // Pieces hold still as kinematic bodies until a force releases them; otherwise a
            // building would fall apart under gravity as soon as it stood.
            EXPECT_TRUE(piece->rb->IsKinematic());
            const auto size = piece->GetComponent<engine::BoxCollider>()
                                  ? piece->GetComponent<engine::BoxCollider>()->Size()
                                  : engine::Vec3(1.f);
            // The mass is the volume of the piece's box but at least 1, within five per cent. A
            // slab of 2 by 3 by 0.5 weighs 3, while a cube of side 0.5 has a volume of 0.125 and
            // still weighs 1. A piece without a box counts as a unit cube.
            EXPECT_NEAR(piece->rb->Mass(), std::max(1.f, size.x * size.y * size.z), 0.05f * piece->rb->Mass())
                << model << " " << piece->gameObject().name;
        }
    }
}

TEST_F(LevelObjectsTest, AMandatoryBuildingShowsItsMarkerWithoutAHealthBarUntilItIsStruck) {
    // The level is built empty and both buildings are put under the holder before it is prepared,
    // since preparing is what turns them into the level's targets and sets up their markers.
    auto& manager = BuildLevel({});
    auto* holder = Engine().FindObjectOfType<LevelTargetsHolder>();
    auto* target = Engine().Instantiate("Building", &holder->transform(),
                                        engine::TemplateParams().Set("model", "Bunker").Set("team", "Ally"));
    auto* other =
        Engine().Instantiate("Building", &holder->transform(),
                             engine::TemplateParams().Set("model", "Barracks").Set("mandatory", false));
    StartLevelFromBuilt(manager);
    auto* canvas = target->GetComponent<Building>()->vehicleCanvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(canvas->hpBar->ActiveSelf());
    ASSERT_NE(canvas->rectangleImage, nullptr);
    EXPECT_TRUE(canvas->rectangleImage->Enabled());
    ASSERT_NE(other->GetComponent<Building>()->vehicleCanvas.Get(), nullptr);
    // A building that is not mandatory has a canvas as well, but it stays hidden.
    EXPECT_FALSE(other->GetComponent<Building>()->vehicleCanvas->gameObject().ActiveInHierarchy());

    // One piece struck is enough to bring the whole building down. No frame is stepped before the
    // checks, so the destroyed state and the hidden marker must follow within this very call.
    target->GetComponentsInChildren<DestroyablePiece>()[0]->ApplyForce(engine::Vec3(0.f, 50.f, 0.f),
                                                                       engine::Vec3(0.f));
    EXPECT_TRUE(target->GetComponent<Building>()->WasDestroyed());
    EXPECT_FALSE(canvas->rectangleImage->Enabled());
}

TEST_F(LevelObjectsTest, SoldiersAndBuildingsNameTheirKindAndAWrongValueIsReported) {
    // The capture has to exist before the spawns, because the messages are logged while the
    // objects are being built.
    engine::LogCapture log;
    auto* soldier =
        Spawn("Soldier", engine::TemplateParams().Set("mandatory", false))->GetComponent<Soldier>();
    EXPECT_EQ(soldier->Config()->id, "Soldier");
    EXPECT_FALSE(soldier->IsMandatoryTarget());
    EXPECT_EQ(soldier->TeamType(), TeamType::Enemy);
    EXPECT_NE(soldier->GetComponent<engine::ModelAnimator>(), nullptr) << "on guard with its idle clip";

    // Three wrong values go into one spawn to show that each gets its own message: the first one
    // found does not keep the others from being reported.
    Spawn("Building",
          engine::TemplateParams().Set("model", "Castle").Set("config", "Nothing").Set("team", "Neutral"));
    EXPECT_TRUE(log.Contains("there is no destroyable object configuration 'Nothing'"));
    EXPECT_TRUE(log.Contains("expected \"Ally\" or \"Enemy\", not 'Neutral'"));
    EXPECT_TRUE(log.Contains("buildings/Castle"));
}

TEST_F(LevelObjectsTest, DebrisFallingIntoTheSeaSplashesAndSinksOutOfSight) {
    int splashes = 0;
    // The splash template is replaced by a counter, so each splash that the sea spawns adds one
    // without needing the real effect.
    Engine().RegisterTemplate("WaterSplash", [&](engine::GameObject&) { ++splashes; });
    Spawn("LevelSea",
          engine::TemplateParams().Set("size", 400.f).Set("bounds", engine::Vec3(100.f, 0.f, 100.f)));
    auto* go =
        Spawn("Building", engine::TemplateParams().Set("model", "Bunker"), engine::Vec3(0.f, 5.f, 0.f));
    StepFrames(2);
    auto pieces = go->GetComponentsInChildren<DestroyablePiece>();
    // The reference is taken while the piece still exists. Its raw pointer in the list must not be
    // used after the removal, whereas the reference can still be asked.
    engine::Ref<engine::GameObject> slab(&pieces[0]->gameObject());
    int deaths = 0;
    pieces[0]->GetComponent<SurfaceHitInvoker>()->OnDeath.AddListener([&] { ++deaths; });
    // Even a zero force releases the piece, and gravity does the rest. This keeps the fall
    // straight and its time predictable.
    pieces[0]->ApplyForce(engine::Vec3(0.f), engine::Vec3(0.f));
    // It drops 5 m into the water within about a second, then goes two seconds later.
    StepFrames(75);
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(slab);
    // A fall of 5 m takes about 61 frames and the wait after it 120, so the piece goes near frame
    // 181. It is still there at frame 75 and gone by frame 205.
    StepFrames(130);
    EXPECT_FALSE(slab);
    EXPECT_TRUE(pieces.size() > 1 && pieces[1]->rb->IsKinematic()) << "an untouched piece stays where it was";
}

// A ship's pieces knocked off by a strike fall onto the level's sea: it is water, not a floor, so they
// splash, sink out of sight and are gone, while the hull rides on.
TEST_F(LevelObjectsTest, PiecesKnockedOffAShipSinkThroughTheSeaAndAreGone) {
    VehicleTemplates::Register(Engine());
    // A piece lands with a splash, or with a clang on the deck on its way down.
    int landings = 0;
    Engine().RegisterTemplate("ShipSplash", [&](engine::GameObject&) { ++landings; });
    Engine().RegisterTemplate("ShipGunImpact", [&](engine::GameObject&) { ++landings; });
    Spawn("LevelSea",
          engine::TemplateParams().Set("size", 400.f).Set("bounds", engine::Vec3(100.f, 0.f, 100.f)));
    auto* ship =
        Spawn("Ship", engine::TemplateParams().Set("model", "ships/Destroyer").Set("config", "Destroyer"));
    StepFrames(2);
    std::vector<engine::Ref<engine::GameObject>> knocked;
    engine::Ref<engine::GameObject> hull;
    for (auto* part : ship->GetComponentsInChildren<VehicleBodyPart>()) {
        // The invulnerable part is the hull. It is left unstruck and must outlast all the pieces
        // knocked off around it.
        if (part->isInvulnerable) {
            hull = engine::Ref<engine::GameObject>(&part->gameObject());
            continue;
        }
        knocked.emplace_back(&part->gameObject());
        // Scaling the push by the mass cancels the mass out, so light and heavy pieces are thrown
        // alike and one waiting time fits them all.
        part->ApplyForce(engine::Vec3(3.f, 8.f, 0.f) * part->rb->Mass(), engine::Vec3(0.f));
    }
    // Without enough pieces the loops below would pass while checking next to nothing.
    ASSERT_GE(knocked.size(), 3u);
    ASSERT_TRUE(hull);
    // Three seconds on, every piece (the mast thrown up from ten metres too) is under the water line.
    StepFrames(180);
    for (const auto& piece : knocked) {
        // A piece that sank early may already have been removed, which is fine here; those that
        // remain must be below the surface.
        if (piece) {
            EXPECT_LT(piece->transform().Position().y, 0.f) << piece->name << " rests on the sea";
        }
    }
    // At least, not exactly: a piece that hits the deck and then the sea counts twice.
    EXPECT_GE(landings, static_cast<int>(knocked.size()));
    StepFrames(180);
    for (const auto& piece : knocked) {
        EXPECT_FALSE(piece) << "a sunk piece is removed";
    }
    EXPECT_TRUE(hull);
}

TEST_F(LevelObjectsTest, TheDestroyerRemovesPiecesThatLeaveThePlayAreaOnly) {
    Spawn("LevelSea",
          engine::TemplateParams().Set("size", 400.f).Set("bounds", engine::Vec3(40.f, 0.f, 40.f)));
    auto* go =
        Spawn("Building", engine::TemplateParams().Set("model", "Barracks"), engine::Vec3(0.f, 2.f, 0.f));
    engine::GameObject* ball = nullptr;
    // The ball is the counterexample: a body that leaves the area just as the piece does but
    // carries no DestroyablePiece, so it must survive.
    Engine().Construct([&] {
        ball = Engine().CreateGameObject("Ball");
        ball->AddComponent<engine::BoxCollider>(engine::Vec3(1.f));
        ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    });
    engine::Ref<engine::GameObject> notAPiece(ball);
    StepFrames(2);
    auto pieces = go->GetComponentsInChildren<DestroyablePiece>();
    engine::Ref<engine::GameObject> thrown(&pieces[1]->gameObject()), kept(&pieces[2]->gameObject());
    // Without gravity the piece flies level and does not drop into the sea, so its removal can
    // only come from leaving the area and not from sinking.
    pieces[1]->rb->SetUseGravity(false);
    // The front wall, thrown forwards, away from the rest of the building.
    pieces[1]->ApplyForce(engine::Vec3(0.f, 0.f, -400.f * pieces[1]->rb->Mass()), engine::Vec3(0.f));
    ball->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vec3(0.f, 0.f, -400.f));
    // At 400 units a second the ball covers 200 in these thirty frames, far beyond a sea box 40
    // across. Half a second is also well short of the two-second delay, while the 160 frames
    // reached below are past it.
    StepFrames(30);
    EXPECT_TRUE(thrown) << "removal waits two seconds";
    StepFrames(130);
    EXPECT_FALSE(thrown);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(notAPiece);
}

TEST_F(LevelObjectsTest, TheSeaScrollsItsTextureAndBoundsTheFlight) {
    auto* sea =
        Spawn("LevelSea",
              engine::TemplateParams().Set("size", 500.f).Set("bounds", engine::Vec3(120.f, 0.f, 80.f)));
    auto* water = sea->GetComponent<WaterPlane>();
    // Only the range of the speed is fixed, so the scrolling check below uses the value read from
    // the plane and not a constant.
    EXPECT_GE(water->ScrollSpeed(), 0.01f);
    EXPECT_LE(water->ScrollSpeed(), 0.03f);
    auto& material = sea->GetComponent<engine::MeshRenderer>()->material();
    // A sea 500 across repeats its texture 50 times, once for every ten units.
    EXPECT_EQ(material.mainTextureScale, engine::Vec2(50.f, 50.f));
    StepFrames(60);
    // Sixty frames are one second, so the offset equals the speed itself, and it grows along x
    // alone.
    EXPECT_NEAR(material.mainTextureOffset.x, water->ScrollSpeed() * 1.f, 1e-3f);
    EXPECT_EQ(material.mainTextureOffset.y, 0.f);
    const auto bounds = sea->GetComponent<engine::BoxCollider>()->GetBounds();
    // The collider follows the bounds parameter and not the visible size: the water is 500 across,
    // but its box is 120 by 80.
    EXPECT_NEAR(bounds.Size().x, 120.f, 1e-3f);
    EXPECT_NEAR(bounds.Size().z, 80.f, 1e-3f);
    EXPECT_EQ(sea->GetComponent<Surface>()->surfaceType, SurfaceType::Water);
}

TEST_F(LevelObjectsTest, WavesKeepAheadOfTheCameraOnTheWaterLineWhateverItsPitch) {
    WaterWaves* waves = nullptr;
    engine::GameObject* cameraObject = nullptr;
    Engine().Construct([&] {
        cameraObject = Engine().CreateGameObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform().localPosition = engine::Vec3(10.f, 40.f, -45.f);
        waves = Engine().CreateGameObject("Waves")->AddComponent<WaterWaves>();
        // The height of 99 is there to be ignored: the waves must lie at 0.01 whatever the offset
        // says.
        waves->offset = engine::Vec3(5.f, 99.f, 30.f);
    });
    for (float yaw : {0.f, 90.f}) {
        for (float pitch : {10.f, 40.f, 70.f}) {
            cameraObject->transform().SetLocalEulerAngles(engine::Vec3(pitch, yaw, 0.f));
            waves->Init();
            StepFrames(1);
            const engine::Vec3 p = waves->transform().Position();
            // The offset turns with the camera's yaw only. At yaw 0 it adds directly: 10 + 5 = 15
            // and -45 + 30 = -15. At yaw 90 forward points along x and right along negative z,
            // giving 10 + 30 = 40 and -45 - 5 = -50. Pitch must not change either result.
            const engine::Vec3 ahead =
                yaw == 0.f ? engine::Vec3(15.f, 0.01f, -15.f) : engine::Vec3(40.f, 0.01f, -50.f);
            EXPECT_NEAR(p.x, ahead.x, 1e-3f) << "pitch " << pitch << " yaw " << yaw;
            EXPECT_NEAR(p.y, ahead.y, 1e-3f) << "pitch " << pitch << " yaw " << yaw;
            EXPECT_NEAR(p.z, ahead.z, 1e-3f) << "pitch " << pitch << " yaw " << yaw;
        }
    }
}

} // namespace
} // namespace battle_test
