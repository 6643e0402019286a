/*
 * Runs a real engine frame by frame and checks the state a renderer would draw from: materials,
 * the render system's lists, bounds, particles and trails. Nothing is drawn. Tests build objects,
 * set fields on their components, advance time through Frames and then read the results back.
 * Expected counts follow from the step length, 0.1 s unless a test passes another, so changing
 * that default changes what many of these tests expect.
 */
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

class RenderModelTest : public ::testing::Test {
protected:
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
    // Looks for this very object by its address, so another component of the same type does not
    // count.
    template <class T> static bool Listed(const std::vector<T*>& list, const T* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // Google Test builds a new fixture for each test, so no objects carry over. The checks that a
    // whole list is empty depend on that.
    Engine engine;
};

TEST_F(RenderModelTest, RenderersShareMaterialsUntilOneAsksForItsOwnCopy) {
    auto hull = std::make_shared<Material>("Hull");
    hull->SetFloat("_BlendAmount", 0.f);
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    auto* ra = a->AddComponent<MeshRenderer>(hull);
    auto* rb = b->AddComponent<MeshRenderer>(hull);

    // The first call to material() gives this renderer its own copy, and the write goes there.
    // SharedMaterial() on the other renderer goes on returning hull itself.
    ra->material().SetFloat("_BlendAmount", 0.75f);
    // Written by name and read by id, so the test also shows that both reach the same value.
    static const int blend = Material::PropertyToID("_BlendAmount");
    EXPECT_FLOAT_EQ(ra->material().GetFloat(blend), 0.75f);
    EXPECT_FLOAT_EQ(rb->SharedMaterial()->GetFloat(blend), 0.f);
    EXPECT_EQ(rb->SharedMaterial(), hull) << "the other renderer still draws the shared material";
    EXPECT_EQ(&ra->material(), &ra->material()) << "the copy is made once";
    EXPECT_EQ(ra->material().shader, "Hull");
    // A property that was never set reads as zero.
    EXPECT_FLOAT_EQ(ra->material().GetFloat("_Missing"), 0.f);
}

TEST_F(RenderModelTest, TheModelListsExactlyWhatIsActiveAndEnabled) {
    RenderSystem& render = RenderSystem::Of(engine);
    GameObject* ship = engine.CreateGameObject("ship");
    ship->AddComponent<MeshFilter>(Mesh::CreateBox(Vec3(2.f, 1.f, 6.f)));
    auto* renderer = ship->AddComponent<MeshRenderer>();
    // The light sits on an object of its own, so switching off and destroying the ship does not
    // involve it.
    auto* light = engine.CreateGameObject("sun")->AddComponent<Light>();
    auto* line = ship->AddComponent<LineRenderer>();
    EXPECT_TRUE(Listed(render.MeshRenderers(), renderer));
    EXPECT_TRUE(Listed(render.Lights(), light));
    EXPECT_TRUE(Listed(render.LineRenderers(), line));

    renderer->SetEnabled(false);
    EXPECT_FALSE(Listed(render.MeshRenderers(), renderer));
    renderer->SetEnabled(true);
    // Here the components stay enabled and the object is switched off, which must take them off
    // the lists just the same.
    ship->SetActive(false);
    EXPECT_FALSE(Listed(render.MeshRenderers(), renderer));
    EXPECT_FALSE(Listed(render.LineRenderers(), line));
    ship->SetActive(true);
    engine.Destroy(ship);
    // One frame runs before the lists are checked, so the test does not rely on Destroy taking
    // effect at once.
    Frames(1);
    EXPECT_TRUE(render.MeshRenderers().empty());
    EXPECT_TRUE(render.LineRenderers().empty());
}

TEST_F(RenderModelTest, RendererBoundsFollowTheTransform) {
    GameObject* go = engine.CreateGameObject("box");
    go->AddComponent<MeshFilter>(Mesh::CreateBox(Vec3(2.f, 1.f, 4.f)));
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->transform().localPosition = Vec3(10.f, 0.f, 0.f);
    // A quarter turn about y swaps the x and z extents. The box of 2 x 1 x 4 doubles to 4 x 2 x 8
    // and, once turned, measures 8 x 2 x 4. No frame runs before the bounds are read, so they must
    // come from the transform as it is now.
    go->transform().localRotation = QuatFromEuler(Vec3(0.f, 90.f, 0.f));
    go->transform().localScale = Vec3(2.f);
    const Bounds b = renderer->GetBounds();
    EXPECT_NEAR(b.Center().x, 10.f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 8.f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 2.f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 4.f, 1e-4f);
}

TEST_F(RenderModelTest, EffectsPlayAndStopWithTheirChildren) {
    // Both effects get the same timeline: 12 particles at 0 s and 3 at 0.5 s, each living 0.5 s,
    // with no steady emission. Any count can therefore be worked out from the time alone.
    auto setUp = [](ParticleSystem* p) {
        p->main.playOnAwake = false;
        p->main.loop = false;
        p->main.duration = 1.f;
        p->main.startLifetime = Vec2(0.5f);
        p->emission.rateOverTime = 0.f;
        p->emission.bursts = {{0.f, 12}, {0.5f, 3}};
    };
    ParticleSystem *flash = nullptr, *smoke = nullptr;
    // Built as a template is, so the settings are in place before the effects wake.
    engine.Construct([&] {
        GameObject* root = engine.CreateGameObject("explosion");
        // The smoke hangs under the explosion, which is what lets Play and Stop on the root reach
        // it.
        GameObject* child = engine.CreateGameObject("smoke", &root->transform());
        flash = root->AddComponent<ParticleSystem>();
        smoke = child->AddComponent<ParticleSystem>();
        setUp(flash);
        setUp(smoke);
    });
    EXPECT_FALSE(flash->IsAlive());

    flash->Play();
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_EQ(flash->ParticleCount(), 12) << "the burst at time 0 fires on Play";
    Frames(6); // 0.6 s: the second burst has fired, the first particles have died
    // Of the 15 emitted, the 12 from time 0 ended at 0.5 s. The 3 born at 0.5 s last until about 1
    // s.
    EXPECT_EQ(smoke->ParticleCount(), 3);
    Frames(5); // past the duration: no longer playing, the last particles gone
    EXPECT_FALSE(flash->IsPlaying());
    EXPECT_FALSE(flash->IsAlive());

    flash->Play();
    // The first argument takes the children along. Clearing removes the burst that Play has just
    // fired, so nothing is left to age out.
    flash->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(smoke->IsAlive());
    EXPECT_EQ(smoke->ParticleCount(), 0);
}

TEST_F(RenderModelTest, ALoopingEffectEmitsAtItsRateAndKeepsToItsCap) {
    ParticleSystem* fire = engine.CreateGameObject("fire")->AddComponent<ParticleSystem>();
    // Nothing dies within the test, so the count is purely what was emitted.
    fire->main.startLifetime = Vec2(100.f);
    fire->emission.rateOverTime = 20.f;
    fire->main.maxParticles = 30;
    Frames(10); // 1 s at 20 per second
    EXPECT_EQ(fire->ParticleCount(), 20);
    Frames(10);
    // Two seconds at 20 per second would make 40; the cap holds it at 30.
    EXPECT_EQ(fire->ParticleCount(), 30);
    fire->Stop();
    EXPECT_TRUE(fire->IsAlive()) << "stopping ends emission, not the particles already out";
}

TEST_F(RenderModelTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    GameObject* go = engine.CreateGameObject("trail");
    auto* p = go->AddComponent<ParticleSystem>();
    p->main.simulationSpace = ParticleSimulationSpace::World;
    // With no speed and no shape the particle is born at the emitter's origin and has no motion of
    // its own. Following the emitter is the one thing that could carry it to x = 100.
    p->main.startSpeed = Vec2(0.f);
    p->main.startLifetime = Vec2(10.f);
    p->shape.enabled = false;
    p->emission.rateOverTime = 0.f;
    p->Emit(1);
    go->transform().localPosition = Vec3(100.f, 0.f, 0.f);
    Frames(1);
    EXPECT_EQ(p->WorldPosition(p->Particles()[0]), Vec3(0.f));
}

// A burst works out the emitter's place in the world once for all its particles: each must still start
// exactly where, and move exactly as, the emitter's transform puts a particle leaving its origin straight
// ahead, however deep and turned the emitter sits.
TEST_F(RenderModelTest, EveryParticleOfABurstStartsWhereTheEmittersTransformPutsIt) {
    GameObject* base = engine.CreateGameObject("base");
    base->transform().localPosition = Vec3(3.f, -7.5f, 12.25f);
    base->transform().SetLocalEulerAngles({10.f, 70.f, -35.f});
    // An uneven scale on a turned parent, with a turned child below it, gives a transform that a
    // plain position, rotation and scale cannot stand in for.
    base->transform().localScale = Vec3(1.5f, 0.5f, 2.f);
    GameObject* go = engine.CreateGameObject("muzzle", &base->transform());
    go->transform().localPosition = Vec3(0.3f, 1.1f, -2.f);
    go->transform().SetLocalEulerAngles({-20.f, 5.f, 48.f});
    auto* p = go->AddComponent<ParticleSystem>();
    p->main.simulationSpace = ParticleSimulationSpace::World;
    // Both ends of the speed range are 4, so every particle leaves with the local velocity (0, 0,
    // 4) that the check below transforms.
    p->main.startSpeed = Vec2(4.f);
    p->main.startLifetime = Vec2(10.f);
    p->shape.enabled = false; // from the origin, straight ahead
    p->emission.rateOverTime = 0.f;
    p->Emit(6);
    ASSERT_EQ(p->ParticleCount(), 6);
    const Transform& t = go->transform();
    for (const Particle& particle : p->Particles()) {
        // Compared exactly, without a tolerance: the shared calculation for the burst has to give
        // the same floats as the transform does. No frame has run since Emit, so this is still the
        // starting position.
        EXPECT_EQ(particle.position, t.TransformPoint(Vec3(0.f)));
        EXPECT_EQ(particle.velocity, t.TransformDirection(Vec3(0.f, 0.f, 4.f)));
    }
}

// Nobody needs to see where particles are for them to age and die, so their movement waits until it is
// read. An effect read every frame (the windowed game) and its twin read only now and then must agree
// on everything at every step: counts and life at once, positions, speeds and turns once read, through
// a change of gravity, particles emitted between frames, short lives and lives longer than the wait.
TEST_F(RenderModelTest, ParticlesReadNowAndThenMatchParticlesReadEveryFrame) {
    struct Case {
        const char* what;
        Vec2 lifetime;
        float rate;
    };
    const Case cases[] = {
        {"lives longer than the movement may wait", Vec2(0.3f, 40.f), 15.f},
        {"lives over before anyone looks", Vec2(0.2f, 0.6f), 90.f},
    };
    // Exact equality again, and in the same order. Sizes are compared first, so the loop can index
    // both lists.
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
                a[i].rotation != b[i].rotation || a[i].age != b[i].age || a[i].life != b[i].life)
                return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto makeEffect = [this, &c](const char* name) {
            // Switched off while it is set up: it takes its seed as it wakes.
            GameObject* go = engine.CreateGameObject(name);
            go->SetActive(false);
            auto* p = go->AddComponent<ParticleSystem>();
            // Equal seeds make the twins draw the same random lifetimes, speeds and spins. Without
            // that they would differ from the first particle on.
            p->randomSeed = 77;
            p->main.startLifetime = c.lifetime;
            p->main.startSpeed = Vec2(1.f, 9.f);
            p->main.angularVelocity = Vec2(-90.f, 90.f);
            p->main.gravityModifier = 1.f;
            p->main.duration = 2.f;
            p->emission.rateOverTime = c.rate;
            p->emission.bursts = {{0.5f, 6}};
            p->sizeOverLifetime.enabled = true;
            go->SetActive(true);
            return p;
        };
        ParticleSystem* watched = makeEffect("watched");
        ParticleSystem* unwatched = makeEffect("unwatched");
        int most = 0;
        // Read at these frames only: the long gap is longer than the movement may wait.
        const int readAt[] = {60, 150, 800};
        for (int frame = 1; frame <= 800; ++frame) {
            // Every seventh step is longer, so movement that has waited cannot be caught up as so
            // many equal steps. The gap from frame 150 to 800 comes to about 13.9 s.
            Frames(1, frame % 7 == 0 ? 0.05f : 1.f / 60.f);
            // This falls between the reads at 60 and 150. The unwatched twin then has 40 frames to
            // catch up under the old gravity and 50 under the new, and using the new value for all
            // of them would part it from the other.
            if (frame == 100)
                watched->main.gravityModifier = unwatched->main.gravityModifier = -0.5f;
            // These are born after the frame's step and read in the same frame. They must not be
            // given movement still owed to the older particles.
            if (frame == 150) {
                watched->Emit(3);
                unwatched->Emit(3);
            }
            // Asked before any read in this frame, so the unwatched twin has to keep its count and
            // its life right while its movement is still waiting.
            ASSERT_EQ(watched->ParticleCount(), unwatched->ParticleCount()) << "frame " << frame;
            ASSERT_EQ(watched->IsAlive(), unwatched->IsAlive());
            watched->Particles(); // as the renderer reads it, every frame
            most = std::max(most, watched->ParticleCount());
            if (std::find(std::begin(readAt), std::end(readAt), frame) != std::end(readAt)) {
                ASSERT_TRUE(same(watched->Particles(), unwatched->Particles())) << "frame " << frame;
            }
        }
        EXPECT_GT(most, 30) << "a crowd of particles, not a handful";
        const Particle& newest = unwatched->Particles().back();
        EXPECT_GE(newest.life, 0.f) << "stepped at least once";
        unwatched->Emit(1);
        // A life of -1 marks a particle that has not been through a step yet.
        EXPECT_EQ(unwatched->Particles().back().life, -1.f) << "just born: not yet stepped";
        // The extra particle is at the back of the unwatched list, so the front ones still
        // correspond.
        EXPECT_EQ(watched->SizeOf(watched->Particles().front()),
                  unwatched->SizeOf(unwatched->Particles().front()));
        // Both cases share one engine; switched off, this pair does not go on playing through the
        // next case.
        watched->gameObject().SetActive(false);
        unwatched->gameObject().SetActive(false);
    }
}

TEST_F(RenderModelTest, AParticleShrinksAndFadesOverItsLife) {
    auto* p = engine.CreateGameObject("smoke")->AddComponent<ParticleSystem>();
    p->main.startSize = Vec2(2.f);
    p->main.startLifetime = Vec2(1.f);
    p->main.startColor = Color(1.f, 0.5f, 0.f, 1.f);
    p->emission.rateOverTime = 0.f;
    p->sizeOverLifetime.enabled = true; // 1 down to 0 over the life
    p->colorOverLifetime.enabled = true;
    p->colorOverLifetime.start = Color(1.f, 1.f, 1.f, 1.f);
    p->colorOverLifetime.end = Color(1.f, 1.f, 1.f, 0.f);
    p->Emit(1);
    const Particle& fresh = p->Particles()[0];
    EXPECT_EQ(p->SizeOf(fresh), 2.f) << "not yet stepped: the start values";
    EXPECT_EQ(p->ColorOf(fresh).a, 1.f);
    Frames(3); // 0.3 of its life
    const Particle& aged = p->Particles()[0];
    // At 0.3 of its life the size factor is 1 - 0.3 = 0.7, giving 1.4, and alpha falls to 0.7 in
    // the same way.
    EXPECT_NEAR(p->SizeOf(aged), 2.f * 0.7f, 1e-4f);
    EXPECT_NEAR(p->ColorOf(aged).a, 0.7f, 1e-4f);
    EXPECT_NEAR(p->ColorOf(aged).g, 0.5f, 1e-4f) << "the start colour times the colour over life";
    // Switching these off changes a particle already in flight: size and colour are worked out
    // from the start values when asked for, not stored as it ages.
    p->sizeOverLifetime.enabled = false;
    p->colorOverLifetime.enabled = false;
    EXPECT_EQ(p->SizeOf(aged), 2.f);
    EXPECT_EQ(p->ColorOf(aged).a, 1.f);
}

TEST_F(RenderModelTest, TrailsLayPointsAsTheyMoveAndForgetThemAfterTheirTime) {
    GameObject* mine = engine.CreateGameObject("mine");
    auto* trail = mine->AddComponent<TrailRenderer>();
    // Points are laid at 0.1, 0.2, 0.3 and 0.4 s. At 0.6 s their ages are 0.5, 0.4, 0.3 and 0.2,
    // so one is too old. A limit of 0.45 lies between two ages, where rounding in the summed time
    // cannot tip the result.
    trail->time = 0.45f;
    trail->minVertexDistance = 1.f;
    for (int i = 0; i < 4; ++i) {
        // Each move of 2 is beyond the minimum distance of 1, so every frame lays a point.
        mine->transform().localPosition.y -= 2.f;
        Frames(1);
    }
    EXPECT_EQ(trail->PositionCount(), 4);
    trail->emitting = false;
    Frames(2);
    EXPECT_EQ(trail->PositionCount(), 3) << "the point older than 0.45 s is gone, no new ones laid";
    Frames(5);
    EXPECT_EQ(trail->PositionCount(), 0);
}

} // namespace
