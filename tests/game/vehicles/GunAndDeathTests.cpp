/*
 * Checks ship guns and vehicle deaths on small scenes built in code. The gun tests assemble ships
 * with turrets, start them through Init or a fresh level, and look at registration, salvos and the
 * lifetime of rounds; one of them checks level text for unknown setup names. The death tests kill
 * a vehicle, step the clock and compare when its fires light and its hull turns burnt. Parts and
 * configuration have to be attached before a vehicle is initialised, since that is when its
 * modules are set up.
 */
#include "VehicleFixture.h"

#include "Configs/ShipToShipGunConfig.h"
#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Air/Helicopter.h"
#include "GameplayCore/Vehicles/Air/Plane.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathDefault.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipToAirGun.h"
#include "GameplayCore/Vehicles/Guns/ShipToShipGun.h"
#include "GameplayCore/Vehicles/Guns/ShipToShipRound.h"
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"
#include "GameplayCore/Vehicles/VehicleEffectTemplates.h"
#include "GameplayCore/Vehicles/VehicleTemplates.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <map>

namespace vehicles_test {
namespace {

using GameplayCore::VehicleModuleType;

class GunTest : public VehicleTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the effect templates are registered on the engine
        // it provides.
        VehicleTest::SetUp();
        GameplayCore::VehicleEffectTemplates::Register(Engine());
    }
    // A ship with `turrets` ship-to-ship turrets, each with one muzzle, using `config`.
    GameplayCore::Ship* Gunship(int turrets, const Configs::ShipToShipGunConfig* config,
                                engine::Transform* parent = nullptr) {
        GameplayCore::Ship* ship =
            MakeShip("Gunship", "Destroyer", GameplayCore::TeamType::Enemy, true, parent);
        auto* refs = ship->gameObject().AddComponent<GameplayCore::ShipToShipGunRefs>();
        // Only the pointer is stored, so the caller's configuration must outlive the ship; the
        // tests keep it in a local for their whole run.
        refs->config = config;
        for (int i = 0; i < turrets; ++i) {
            engine::GameObject* mount = Engine().CreateGameObject("Gun", ship->body);
            // Turrets are spaced 8 apart along the hull: the first sits at z = 4, the second at z
            // = -4.
            mount->transform().localPosition = engine::Vec3(0.f, 2.f, 4.f - 8.f * static_cast<float>(i));
            auto* turret = mount->AddComponent<GameplayCore::ShipTurret>();
            turret->horRotatingBody = &mount->transform();
            // The pivot hangs below the mount and the muzzle below the pivot, so the muzzle
            // follows both the horizontal and the vertical turning.
            engine::GameObject* pivot = Engine().CreateGameObject("Pivot", &mount->transform());
            turret->verRotatingBody = &pivot->transform();
            engine::GameObject* muzzle = Engine().CreateGameObject("Muzzle", &pivot->transform());
            muzzle->transform().localPosition = engine::Vec3(0.f, 0.f, 2.f);
            turret->shootingPoints = {&muzzle->transform()};
            refs->allGuns.push_back({true, turret});
        }
        // The ship is returned uninitialised; a test can still change its modules before calling
        // Init or preparing the level.
        StepFrames(1);
        return ship;
    }
    Configs::ShipToShipGunConfig Config() {
        Configs::ShipToShipGunConfig config = *Vehicles().GetShipToShipGunConfig("LightGun");
        // Equal bounds leave the random delay only one possible value, and a negative one means
        // the first salvo does not have to wait.
        config.shootingDelayBounds = {-10.f, -10.f};
        return config;
    }
};

TEST_F(GunTest, RandomRoundsRoundHalvesToTheEvenNeighbour) {
    Configs::ShipToShipGunConfig config;
    const struct {
        // The two halves tell the rounding rules apart: 2.5 goes down to 2 and 3.5 up to 4, while
        // rounding halves upwards would give 3 and 4.
        float draw;
        int expected;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : cases) {
        // With both bounds the same, the random draw is exactly the value under test.
        config.shootingBurstsAmountBounds = {c.draw, c.draw};
        config.shootingBurstRoundsBounds = {c.draw, c.draw};
        EXPECT_EQ(config.RandomBurstsAmount(), c.expected) << c.draw;
        EXPECT_EQ(config.RandomBurstRoundsAmount(), c.expected) << c.draw;
    }
    // The damage of 80 is shared among all rounds of the salvo: 80 / (2 * 4) = 10.
    EXPECT_FLOAT_EQ(GameplayCore::ShipToShipGun::RoundDamage(80.f, 2, 4), 10.f);
}

TEST_F(GunTest, TurretsAreRegisteredOnceEvenWhenTheGunsAreAlsoListedAsOptional) {
    const auto config = Config();
    GameplayCore::Ship* ship = Gunship(2, &config);
    // The gun references already cause the guns to be set up, so listing the module here asks for
    // them a second time. That request must end in the logged error and leave 2 cool-down entries,
    // not 4.
    ship->optionalModules = {VehicleModuleType::AntiShipGun};
    engine::LogCapture log;
    ship->Init();
    auto* gun = ship->AllModules()->Single<GameplayCore::ShipToShipGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->IsInitialized());
    EXPECT_EQ(gun->GunsCoolDown().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The guns of Gunship are set up already"));
}

TEST_F(GunTest, TurretsWithoutASetupStayInertInsteadOfFiring) {
    GameplayCore::Ship* ship = MakeShip("Flakless", "Destroyer");
    // No configuration is assigned, so the gun module exists but takes no turret into its
    // cool-down list.
    auto* refs = ship->gameObject().AddComponent<GameplayCore::ShipAntiAirGunRefs>();
    engine::GameObject* mount = Engine().CreateGameObject("AntiAir", ship->body);
    auto* turret = mount->AddComponent<GameplayCore::ShipTurret>();
    turret->horRotatingBody = &mount->transform();
    turret->shootingPoints = {&mount->transform()};
    refs->allGuns.push_back({true, turret});
    StepFrames(1);
    ship->Init();
    auto* gun = ship->AllModules()->Single<GameplayCore::ShipToAirGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->GunsCoolDown().empty());
    // Long enough for the update code to run many times over the turret that has no setup.
    Step(10.f);
    EXPECT_FALSE(ship->WasDestroyed());
}

TEST_F(GunTest, LevelEntriesNamingSetupsTheConfigurationLacksAreListedWithFileEntryAndName) {
    const struct {
        const char* objects;
        std::vector<std::string> expected;
    } cases[] = {
        // Shipped names and templates that take no such names: nothing to report.
        {R"([{"template": "Ship", "params": {"antiAir": "Flak", "shipGun": "LightGun"}},
             {"template": "ShipPath", "params": {"antiAir": "Nothing"}}])",
         {}},
        {R"([{"template": "Ship", "params": {"antiAir": "HeavierFlak", "shipGun": "Cannon"}}])",
         {"x.json: objects[0].params.antiAir: there is no anti-air gun setup 'HeavierFlak'",
          "x.json: objects[0].params.shipGun: there is no ship gun setup 'Cannon'"}},
        {R"([{"name": "Fleet", "children": [{"template": "Submarine", "params": {"sinking": "Slow"}},
                                              {"template": "Plane", "params": {"config": "Zeppelin"}}]}])",
         {"x.json: objects[0].children[0].params.sinking: there is no submarine sinking 'Slow'",
          "x.json: objects[0].children[1].params.config: there is no vehicle configuration 'Zeppelin'"}},
    };
    for (const auto& c : cases) {
        // Each case holds only the objects array; the wrapper turns it into a complete level text,
        // and the file name given here must come back at the start of each message.
        const auto missing = GameplayCore::VehicleTemplates::MissingConfigurationsInText(
            std::string(R"({"objects": )") + c.objects + "}", "x.json", *StaticData().GetMainGameConfig());
        // Stops the test on a different count, since the loop below indexes the expected list by
        // the position of the found one.
        ASSERT_EQ(missing.size(), c.expected.size()) << c.objects;
        for (std::size_t i = 0; i < missing.size(); ++i)
            EXPECT_EQ(missing[i].rfind(c.expected[i], 0), 0u) << missing[i];
    }
}

TEST_F(GunTest, SalvosFlyAtTheOtherSidesMandatoryTargetAndStrayRoundsExpire) {
    const auto config = Config();
    // Both ships are placed under the target root before the level is prepared, because that is
    // where the level looks for them.
    GameplayCore::Ship* target = MakeShip("Target", "Tanker", GameplayCore::TeamType::Ally, true, &Targets());
    target->transform().localPosition = engine::Vec3(0.f, 0.f, 60.f);
    GameplayCore::Ship* ship = Gunship(1, &config, &Targets());
    // The level starts again with both ships under its target root: the counter initialises them and
    // the battle manager knows the tanker as the gunship's target.
    Level().PrepareLevel();
    auto* gun = ship->AllModules()->Single<GameplayCore::ShipToShipGun>();
    ASSERT_NE(gun, nullptr);
    StepFrames(1);
    // The second value of a cool-down entry holds the busy marker while a salvo is under way, in
    // place of a waiting time.
    EXPECT_EQ(gun->GunsCoolDown().at(0).second, GameplayCore::ShipGunModule::kBusy)
        << "the first salvo opens at once";
    // Gives the salvo time to put rounds in the air, yet leaves them flying when they are looked
    // up.
    Step(1.5f);
    const auto rounds = Engine().FindObjectsOfType<GameplayCore::ShipToShipRound>();
    ASSERT_FALSE(rounds.empty());
    for (auto* round : rounds)
        EXPECT_GT(glm::dot(round->GetComponent<engine::Rigidbody>()->Velocity(), engine::Vec3(0.f, 0.f, 1.f)),
                  5.f)
            << "rounds fly towards the tanker";
    // Rounds that reach the tanker explode on its hull; the rest fall into the empty sea.
    std::vector<engine::Ref<GameplayCore::ShipToShipRound>> fired(rounds.begin(), rounds.end());
    // Every round in the list was fired before this point, so one lifetime from now covers the
    // youngest. Rounds fired meanwhile are not in the list and do not matter.
    Step(config.roundLifetime + 0.5f);
    for (const auto& round : fired)
        EXPECT_FALSE(round) << "rounds that hit nothing are gone after their lifetime";
}

// Times the fires of a dying ship. Burning builds the ship and remembers its fires, Kill stores
// the time of death, and Watch then notes for each fire how long after death it first played. Kill
// must come before Watch, as the noted times are relative to it.
class DeathTest : public VehicleTest {
protected:
    // A ship that dies the default way, with `fires` fires whose plays are logged with the clock.
    GameplayCore::Ship* Burning(int fires) {
        GameplayCore::Ship* ship = MakeShip("Burning", "Destroyer");
        ship->optionalModules = {VehicleModuleType::Ship_DeathFromCenter};
        auto* refs = ship->gameObject().AddComponent<GameplayCore::ShipDeathDefaultRefs>();
        Engine().Construct([&] {
            for (int i = 0; i < fires; ++i) {
                engine::GameObject* point = Engine().CreateGameObject("Fire", ship->body);
                // Integer division puts fire 2 at the centre for both 4 and 5 fires: five stand at
                // z = -20, -10, 0, 10 and 20, four at -20, -10, 0 and 10.
                point->transform().localPosition =
                    engine::Vec3(0.f, 1.f, 10.f * static_cast<float>(i - fires / 2));
                auto* fire = GameplayCore::VehicleEffectTemplates::AddFire(*point, 1.f);
                // The order in this list is the index that the tests use for each fire, so both
                // lists must be filled together.
                refs->afterDeathFires.push_back(fire);
                _fires.push_back(fire);
            }
        });
        StepFrames(1);
        ship->Init();
        return ship;
    }
    // Steps until `seconds` after now, noting when each fire starts to play.
    void Watch(float seconds) {
        const double until = Now() + seconds;
        while (Now() < until) {
            StepFrames(1);
            for (std::size_t i = 0; i < _fires.size(); ++i)
                if (_fires[i]->IsPlaying() && !_litAt.count(static_cast<int>(i)))
                    _litAt[static_cast<int>(i)] = Now() - _diedAt;
        }
    }
    void Kill(GameplayCore::Vehicle* v) {
        // Taken before the damage, so that anything the death starts at once is measured from the
        // right moment.
        _diedAt = Now();
        // A damage of -1 destroys the vehicle outright, whatever its health.
        v->TakeDamage(-1.f);
        // Fires that already play when the call returns are noted as 0; Watch would only see them
        // one frame later.
        for (std::size_t i = 0; i < _fires.size(); ++i)
            if (_fires[i]->IsPlaying())
                _litAt[static_cast<int>(i)] = 0.0;
    }
    // Not owned: the particle systems belong to the scene. The list grows with each call of
    // Burning, so it has to be cleared between two ships.
    std::vector<engine::ParticleSystem*> _fires;
    std::map<int, double> _litAt;
    double _diedAt = 0.0;
};

TEST_F(DeathTest, FiveFiresSpreadFromTheMiddleOutwardsAtThreeTenthsOfASecond) {
    GameplayCore::Ship* ship = Burning(5);
    Kill(ship);
    Watch(2.f);
    ASSERT_EQ(_litAt.size(), 5u);
    // The size check above matters here, because indexing a map for a missing fire would add it
    // with a time of 0.
    const double first = _litAt[2];
    EXPECT_NEAR(first, 0.3, 0.04) << "the middle fire after the first explosions";
    EXPECT_NEAR(_litAt[3] - first, 0.3, 0.04);
    EXPECT_NEAR(_litAt[1] - first, 0.3, 0.04);
    EXPECT_NEAR(_litAt[4] - first, 0.6, 0.04);
    EXPECT_NEAR(_litAt[0] - first, 0.6, 0.04);
    // The numbers fit a base of 2 s plus 0.3 s for each step outwards: five fires have two steps,
    // 2 + 2 * 0.3 = 2.6, and a single fire has none.
    EXPECT_FLOAT_EQ(GameplayCore::ShipDeathDefault::BlendDuration(5), 2.6f);
    EXPECT_FLOAT_EQ(GameplayCore::ShipDeathDefault::BlendDuration(1), 2.f);
}

TEST_F(DeathTest, AnEvenNumberOfFiresSkipsTheMissingOneAndNoFiresExplodeNothing) {
    GameplayCore::Ship* ship = Burning(4);
    Kill(ship);
    Watch(2.f);
    EXPECT_EQ(_litAt.size(), 4u) << "every fire of the list burns";
    // With four fires the middle is index 2, its neighbours are 3 and 1, and the next pair would
    // be 4 and 0. Index 4 does not exist, so only fire 0 lights in that step.
    const double first = _litAt[2];
    EXPECT_NEAR(_litAt[3] - first, 0.3, 0.04);
    EXPECT_NEAR(_litAt[1] - first, 0.3, 0.04);
    EXPECT_NEAR(_litAt[0] - first, 0.6, 0.04) << "the last pair is fire 0 alone";

    // Without this the fires of the first ship, still burning, would be noted against the second
    // ship's time of death.
    _fires.clear();
    _litAt.clear();
    GameplayCore::Ship* bare = Burning(0);
    Kill(bare);
    Watch(1.f);
    EXPECT_TRUE(bare->WasDestroyed());
}

TEST_F(DeathTest, HullsTakeTheirBurntLookAndPlanesAndHelicoptersBurnHalfASecondAfterDeath) {
    struct Case {
        bool helicopter;
        // Seconds from death until the hull's blend is complete; the fires start after half a
        // second in both cases.
        float fullLookAfter;
    } cases[] = {{false, 1.f}, {true, 0.5f}};
    for (const Case& c : cases) {
        GameplayCore::AirVehicle* air = nullptr;
        Engine().Construct([&] {
            engine::GameObject* root = Engine().CreateGameObject(c.helicopter ? "Heli" : "Plane");
            if (c.helicopter)
                air = root->AddComponent<GameplayCore::Helicopter>();
            else
                air = root->AddComponent<GameplayCore::Plane>();
            air->config = VehicleConfig(c.helicopter ? "Helicopter" : "Plane");
            engine::GameObject* hull = Engine().CreateGameObject("Hull", &root->transform());
            // Each hull gets a material of its own, so the blend of the plane cannot show up on
            // the helicopter.
            hull->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>());
            air->afterDeathFires = {GameplayCore::VehicleEffectTemplates::AddFire(*root, 1.f)};
        });
        StepFrames(1);
        air->Init();
        engine::MeshRenderer* renderer = air->MeshRenderers().at(0).Get();
        air->TakeDamage(-1.f);
        // The checks at 0.45 s and 0.55 s enclose the half second at which the fire has to start.
        Step(0.45f);
        EXPECT_FALSE(air->afterDeathFires[0]->IsPlaying());
        Step(0.1f);
        EXPECT_TRUE(air->afterDeathFires[0]->IsPlaying());
        // Goes on from about 0.55 s to 0.1 s past the full look: 0.55 s more for the plane, ending
        // near 1.1 s, and 0.05 s more for the helicopter, ending near 0.6 s.
        Step(c.fullLookAfter - 0.5f + 0.05f);
        EXPECT_FLOAT_EQ(renderer->material().GetFloat("_BlendAmount"), 1.f)
            << (c.helicopter ? "helicopter" : "plane");
        // A further hit on a vehicle that is already dead must leave it destroyed.
        air->TakeDamage(-1.f);
        EXPECT_TRUE(air->WasDestroyed());
    }
}

} // namespace
} // namespace vehicles_test
