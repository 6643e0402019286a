/*
 * These tests follow a hit from a single piece up to the level. A piece derives its mass from its
 * mesh, stays frozen until it is pushed, and tells its owner about the hit; a soldier or building
 * answers the first hit by counting as destroyed, which can end the level. Piece tests need only
 * the engine, while the target tests build a level, add the target with its pieces and then
 * prepare the level, in that order.
 */
#include "BattleFixture.h"

#include "GameplayCore/Building/Building.h"
#include "GameplayCore/Characters/Soldier.h"
#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "Global/GlobalVariables.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <cmath>

namespace battle_test {
namespace {

using GameplayCore::DestroyablePiece;

// A box piece of the given real size under `parent` (or at the root), woken at once.
DestroyablePiece* MakePiece(engine::Engine& e, engine::Vec3 size, float massModifier = 1.f,
                            engine::Transform* parent = nullptr, engine::Vec3 position = engine::Vec3(0.f)) {
    DestroyablePiece* piece = nullptr;
    // The modifier is set inside the callback because the mass is worked out when the piece wakes,
    // after the callback returns. Set later, it would come too late for the starting mass.
    e.Construct([&] {
        auto* go = e.CreateGameObject("Piece", parent);
        go->transform().localPosition = position;
        // The mesh supplies the volume the mass is taken from, while the collider of the same size
        // gives the piece its physical shape.
        go->AddComponent<engine::MeshFilter>(engine::Mesh::CreateBox(size));
        go->AddComponent<engine::BoxCollider>(size);
        go->AddComponent<engine::Rigidbody>();
        piece = go->AddComponent<DestroyablePiece>();
        piece->massModifier = massModifier;
    });
    return piece;
}

// A triangle's signed volume is that of the tetrahedron it forms with the origin: 1/6 for the
// three unit points. Swapping two corners flips the sign, so the winding matters for one triangle,
// yet the whole 2 by 3 by 4 box still gives 24. A null mesh has volume zero.
TEST(PieceVolume, AClosedBoxEnclosesItsVolumeWhereverItsTrianglesFace) {
    EXPECT_NEAR(DestroyablePiece::VolumeOfMesh(engine::Mesh::CreateBox(engine::Vec3(2.f, 3.f, 4.f))), 24.f,
                1e-3f);
    EXPECT_NEAR(DestroyablePiece::SignedVolumeOfTriangle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.f / 6.f, 1e-6f);
    EXPECT_NEAR(DestroyablePiece::SignedVolumeOfTriangle({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), -1.f / 6.f, 1e-6f);
    EXPECT_EQ(DestroyablePiece::VolumeOfMesh(nullptr), 0.f);
}

TEST_F(BattleTest, APieceWeighsItsMeshVolumeTimesItsModifierButAtLeastOne) {
    // Volume 0.2 weighs 1; volume 50 with a modifier of 0 (read as 1) weighs 50; volume 8 doubled weighs 16.
    auto* chip = MakePiece(Engine(), engine::Vec3(0.2f, 1.f, 1.f));
    // A modifier of 0 would make the piece weightless, so it is replaced by 1 in the field itself,
    // not just in the calculation: 5 * 2 * 5 = 50.
    auto* slab = MakePiece(Engine(), engine::Vec3(5.f, 2.f, 5.f), 0.f);
    auto* block = MakePiece(Engine(), engine::Vec3(2.f), 2.f);
    EXPECT_NEAR(chip->rb->Mass(), 1.f, 1e-4f);
    EXPECT_NEAR(slab->rb->Mass(), 50.f, 1e-3f);
    EXPECT_EQ(slab->massModifier, 1.f);
    EXPECT_NEAR(block->rb->Mass(), 16.f, 1e-3f);
    // Frozen until hit.
    for (auto* piece : {chip, slab, block}) {
        EXPECT_TRUE(piece->rb->IsKinematic());
        EXPECT_FLOAT_EQ(piece->rb->Drag(), 0.3f);
        EXPECT_FLOAT_EQ(piece->rb->AngularDrag(), 0.2f);
    }
}

// With sides of 1 and 3 the boxes weigh 1 and 27, so the same push should give the light one about
// 27 times the speed. The test asks for just 5 times the speed and 3 times the distance, since
// gravity and drag also act on both. They start 40 apart to keep them from touching.
TEST_F(BattleTest, TheSamePushThrowsALightPieceFasterAndFartherThanAHeavyOne) {
    auto* holder = Engine().CreateGameObject("Building");
    auto* light =
        MakePiece(Engine(), engine::Vec3(1.f), 1.f, &holder->transform(), engine::Vec3(-20.f, 5.f, 0.f));
    auto* heavy =
        MakePiece(Engine(), engine::Vec3(3.f), 1.f, &holder->transform(), engine::Vec3(20.f, 5.f, 0.f));
    StepFrames(2);
    // World positions are taken, because the pieces lose their parent when thrown and local
    // positions would then have a different origin.
    const engine::Vec3 lightStart = light->transform().Position(), heavyStart = heavy->transform().Position();
    const engine::Vec3 impulse(0.f, 200.f, 300.f), torque(0.f, 40.f, 0.f);
    light->ApplyForce(impulse, torque);
    heavy->ApplyForce(impulse, torque);
    EXPECT_FALSE(light->rb->IsKinematic());
    EXPECT_EQ(light->transform().Parent(), nullptr) << "a thrown piece no longer moves with its building";
    StepFrames(10);
    const float lightSpeed = glm::length(light->rb->Velocity());
    const float heavySpeed = glm::length(heavy->rb->Velocity());
    EXPECT_GT(lightSpeed, 5.f * heavySpeed);
    EXPECT_GT(glm::length(light->transform().Position() - lightStart),
              3.f * glm::length(heavy->transform().Position() - heavyStart));
    EXPECT_GT(glm::length(light->rb->AngularVelocity()), glm::length(heavy->rb->AngularVelocity()));
}

// An invulnerable piece still raises OnHit, which is what its owner listens for, but the push
// itself is dropped: it stays kinematic, keeps its parent and remains at height 2.
TEST_F(BattleTest, AnInvulnerablePieceHearsTheHitButStaysInPlaceAndAttached) {
    auto* holder = Engine().CreateGameObject("Ship");
    auto* turret =
        MakePiece(Engine(), engine::Vec3(1.f), 1.f, &holder->transform(), engine::Vec3(0.f, 2.f, 0.f));
    turret->ChangeInvulnerability(true);
    EXPECT_FALSE(turret->rb->UseGravity());
    int hits = 0;
    turret->OnHit.AddListener([&] { ++hits; });
    turret->ApplyForce(engine::Vec3(0.f, 500.f, 0.f), engine::Vec3(0.f));
    StepFrames(10);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(turret->rb->IsKinematic());
    EXPECT_EQ(turret->transform().Parent(), &holder->transform());
    EXPECT_NEAR(turret->transform().Position().y, 2.f, 1e-4f);

    // A piece without a rigidbody accepts the change too: the flag is set and a message is logged,
    // with no crash on the absent body.
    engine::LogCapture log;
    GameplayCore::DestroyablePiece* bare = nullptr;
    Engine().Construct([&] { bare = Engine().CreateGameObject("NoBody")->AddComponent<DestroyablePiece>(); });
    bare->ChangeInvulnerability(true);
    EXPECT_TRUE(bare->isInvulnerable);
    EXPECT_TRUE(log.Contains("Don't have rigidbody"));
}

// A soldier or building with a 1 m and a 2 m box piece, added under the level's target root.
template <class TTarget>
TTarget* AddTargetWithPieces(engine::Engine& e, std::vector<DestroyablePiece*>& pieces) {
    // The level must have been built already, since the target goes under its LevelTargetsHolder
    // and the holder isn't checked for null. Call this before PrepareLevel, so that the level is
    // prepared with the target in place. The target isn't part of Targets(); the returned pointer
    // is the way to reach it.
    TTarget* target = nullptr;
    e.Construct([&] {
        auto* holder = e.FindObjectOfType<GameplayCore::LevelTargetsHolder>();
        auto* go = e.CreateGameObject("Target", &holder->transform());
        target = go->AddComponent<TTarget>();
        target->teamType = GameplayCore::TeamType::Enemy;
        target->isMandatoryTarget = true;
    });
    // The callers rely on this order: pieces[0] is the box of side 1 and pieces[1] the box of side
    // 2.
    pieces.push_back(
        MakePiece(e, engine::Vec3(1.f), 1.f, &target->transform(), engine::Vec3(0.f, 0.5f, 0.f)));
    pieces.push_back(MakePiece(e, engine::Vec3(2.f), 1.f, &target->transform(), engine::Vec3(0.f, 2.f, 0.f)));
    return target;
}

TEST_F(BattleTest, ASoldierDiesAtTheFirstPushOfAnyPieceAndFallsAsARagDoll) {
    std::vector<DestroyablePiece*> pieces;
    // The level starts with no targets of its own, which makes the soldier the one enemy whose
    // death decides it.
    auto& manager = BuildLevel({});
    auto* soldier = AddTargetWithPieces<GameplayCore::Soldier>(Engine(), pieces);
    // StartLevel can't be used here, because the soldier has to be added between building and
    // preparing. The variant is therefore chosen by hand.
    Global::GlobalVariables::currentLevelVariant = 1;
    manager.PrepareLevel();
    for (auto* piece : pieces) {
        // While the soldier lives, its pieces are triggers and kinematic, so they register contact
        // without being moved by physics.
        EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->IsTrigger());
        EXPECT_TRUE(piece->rb->IsKinematic());
    }
    const float heavyMass = pieces[1]->rb->Mass();
    EXPECT_NEAR(heavyMass, 4.f, 1e-3f) << "8 from the mesh, halved as the rag doll is switched off";

    // Pushing one piece frees them all. The mass is halved a second time on the way: 2 * 2 * 2 = 8
    // at first, 4 while alive, 2 as a rag doll.
    pieces[1]->ApplyForce(engine::Vec3(0.f, 10.f, 0.f), engine::Vec3(0.f));
    EXPECT_TRUE(soldier->WasDestroyed());
    EXPECT_FALSE(manager.IsLevel()) << "the only enemy target is gone";
    for (auto* piece : pieces)
        EXPECT_FALSE(piece->rb->IsKinematic());
    EXPECT_NEAR(pieces[1]->rb->Mass(), 2.f, 1e-3f) << "a quarter of its starting mass";
    // Another push on the dead soldier must not add a second kill to the tally.
    pieces[0]->ApplyForce(engine::Vec3(0.f, 10.f, 0.f), engine::Vec3(0.f));
    EXPECT_EQ(manager.DestroyableObjectsCounter()->DestroyedEnemiesCount(), 1);
}

TEST_F(BattleTest, ABuildingIsDestroyedByTheFirstHitEvenOnAnInvulnerablePiece) {
    std::vector<DestroyablePiece*> pieces;
    // The extra enemy keeps the level running after the building falls.
    auto& manager = BuildLevel({{GameplayCore::TeamType::Enemy, true}});
    auto* building = AddTargetWithPieces<GameplayCore::Building>(Engine(), pieces);
    Global::GlobalVariables::currentLevelVariant = 1;
    manager.PrepareLevel();
    // The flag stops the piece from moving but not the hit from reaching the building. Unlike a
    // soldier, a destroyed building leaves the pieces that weren't pushed frozen.
    pieces[0]->isInvulnerable = true;
    pieces[0]->ApplyForce(engine::Vec3(0.f, 10.f, 0.f), engine::Vec3(0.f));
    EXPECT_TRUE(building->WasDestroyed());
    EXPECT_TRUE(pieces[0]->rb->IsKinematic());
    EXPECT_TRUE(pieces[1]->rb->IsKinematic()) << "only a pushed piece flies";
    EXPECT_TRUE(manager.IsLevel()) << "another enemy target still stands";
}

} // namespace
} // namespace battle_test
