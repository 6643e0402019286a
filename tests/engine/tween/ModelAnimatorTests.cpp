/*
 * Plays animation clips on a small ship built from game objects and checks the poses, events and
 * triggers at known times. The fixture wires two states, Idle and Destroyed, and collects what the
 * animator reports in two strings. Tests set triggers, let time pass and compare the hull and
 * turret with values worked out from the keys. Triggers are acted on when a frame runs, so a frame
 * has to follow SetTrigger before the state is checked. The last test reads clips from text and
 * needs no engine.
 */
#include "TweenFixture.h"

#include "engine/animation/ModelAnimator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The whole angle of the rotation, without sign or axis. It serves as the roll because the clip
// turns the hull about z alone.
float RollDegrees(const Transform& t) {
    return glm::degrees(glm::angle(t.localRotation));
}

// A ship whose hull bobs while it floats and, on "Destroy", rolls 40 degrees and settles 2 m lower over
// 2 seconds; a loose turret piece on deck is frozen until the roll ends and physics takes the pieces.
class ModelAnimatorTest : public TweenTest {
protected:
    ModelAnimatorTest() {
        // Called for its effect alone, ahead of the collider and body added below.
        PhysicsWorld::Of(engine);
        ship = engine.CreateGameObject("Ship");
        hull = engine.CreateGameObject("Hull", &ship->transform());
        turret = engine.CreateGameObject("Turret", &hull->transform());
        turret->transform().localPosition = Vec3(0.f, 1.f, 2.f);
        turret->AddComponent<BoxCollider>();
        turretBody = turret->AddComponent<Rigidbody>();
        // While kinematic the turret is carried along by the hull. The Destroyed state's
        // piecesDynamicAtEnd is what releases it.
        turretBody->SetIsKinematic(true);

        auto bob = std::make_shared<AnimationClip>();
        bob->name = "Bob";
        bob->channels.push_back({"Hull",
                                 AnimationProperty::LocalPosition,
                                 {{0.f, Vec3(0.f)}, {0.5f, Vec3(0.f, 0.2f, 0.f)}, {1.f, Vec3(0.f)}}});
        bob->events.push_back({0.5f, "Crest"});
        auto destroy = std::make_shared<AnimationClip>();
        destroy->name = "Destroy";
        // The ease on a key shapes the stretch leading up to it. Half way in time, InQuad gives
        // 0.25, so the roll is 10 of its 40 degrees, while the sinking below has no ease and is at
        // -1 of -2.
        destroy->channels.push_back({"Hull",
                                     AnimationProperty::LocalRotation,
                                     {{0.f, Vec3(0.f)}, {2.f, Vec3(0.f, 0.f, 40.f), Ease::InQuad}}});
        destroy->channels.push_back(
            {"Hull", AnimationProperty::LocalPosition, {{0.f, Vec3(0.f)}, {2.f, Vec3(0.f, -2.f, 0.f)}}});
        destroy->events.push_back({1.f, "Splash"});

        animator = ship->AddComponent<ModelAnimator>();
        // Added first, so this is the state the animator starts in; nothing calls Play for it.
        animator->AddState({.name = "Idle", .clip = bob, .loop = true});
        animator->AddState({.name = "Destroyed", .clip = destroy, .piecesDynamicAtEnd = true});
        // From state, trigger, target state and fade time in seconds. It comes after both states
        // are added, because a transition naming an unknown state is refused. With a fade of 0 the
        // pose switches at once.
        animator->AddTransition({"Idle", "Destroy", "Destroyed", 0.f});
        // Names are joined with a space after each, so one string comparison checks the order and
        // the number of events together.
        animator->onEvent.AddListener([this](const std::string& e) { events += e + " "; });
        animator->onClipFinished.AddListener([this](const std::string& s) { finished += s + " "; });
    }

    GameObject* ship = nullptr;
    GameObject* hull = nullptr;
    GameObject* turret = nullptr;
    Rigidbody* turretBody = nullptr;
    ModelAnimator* animator = nullptr;
    std::string events;
    std::string finished;
};

TEST_F(ModelAnimatorTest, TheDestroyTriggerRollsTheHullOnTheClockThenHandsThePiecesToPhysics) {
    Seconds(0.25);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NEAR(hull->transform().localPosition.y, 0.1f, 0.01f) << "half way up the first swell";
    animator->SetTrigger("Destroy");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Destroyed");
    EXPECT_FALSE(animator->IsTriggerSet("Destroy")) << "the transition took the trigger";
    // The state counts from the frame it was entered. One second in: half way along the sink, a
    // quarter of the way round the eased roll.
    Seconds(1.0 - 1.0 / 60.0);
    EXPECT_NEAR(animator->StateTime(), 1.f, 1e-4f);
    EXPECT_NEAR(hull->transform().localPosition.y, -1.f, 1e-3f);
    EXPECT_NEAR(RollDegrees(hull->transform()), 10.f, 0.05f);
    EXPECT_TRUE(turretBody->IsKinematic());
    // The previous check stands right at one second, where rounding decides whether the event is
    // due. One more frame puts the clip clearly past it.
    Frames(1);
    EXPECT_EQ(events, "Splash ") << "raised as the clip passes one second";
    EXPECT_EQ(finished, "");
    Seconds(1.0);
    EXPECT_NEAR(RollDegrees(hull->transform()), 40.f, 0.05f);
    EXPECT_EQ(finished, "Destroyed ");
    EXPECT_FALSE(turretBody->IsKinematic()) << "the rolled hull's pieces fall from here on";
    // It holds the last frame; the turret now falls under physics, unmoved by the clip.
    const Vec3 restingHull = hull->transform().localPosition;
    const float turretY = turret->transform().Position().y;
    Seconds(0.5);
    ExpectNear(hull->transform().localPosition, restingHull);
    // Half a second of free fall at ordinary gravity is about 1.2 m, so 0.5 m leaves ample room.
    EXPECT_LT(turret->transform().Position().y, turretY - 0.5f);
    EXPECT_EQ(finished, "Destroyed ") << "finishing is reported once";
}

TEST_F(ModelAnimatorTest, TriggersWaitForATransitionThatTakesThem) {
    // Set before the animator's first frame: not lost.
    animator->SetTrigger(ModelAnimator::ParameterId("Destroy"));
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Destroyed");
    // No transition leaves "Destroyed" on it: it stays set until reset.
    animator->SetTrigger("Destroy");
    Frames(5);
    EXPECT_EQ(animator->CurrentState(), "Destroyed");
    EXPECT_TRUE(animator->IsTriggerSet("Destroy"));
    animator->ResetTrigger("Destroy");
    EXPECT_FALSE(animator->IsTriggerSet("Destroy"));

    LogCapture log;
    animator->SetTrigger("Explode");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no trigger 'Explode'"));
    // The target state does not exist, so the whole transition is dropped, and its trigger name
    // does not become known either.
    animator->AddTransition({"Idle", "Sink", "Sunk", 0.f});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not have"));
    EXPECT_FALSE(animator->HasTrigger("Sink"));
}

TEST_F(ModelAnimatorTest, LoopsRaiseTheirEventsEveryPassAndFollowTheTimeScale) {
    // The clip is 1 s long with its event at 0.5 s, so 2.6 s passes it at 0.5, 1.5 and 2.5.
    Seconds(2.6);
    EXPECT_EQ(events, "Crest Crest Crest ");
    engine.time().timeScale = 0.f;
    Seconds(1.0);
    EXPECT_EQ(events, "Crest Crest Crest ") << "a paused game holds the animation";
    animator->useUnscaledTime = true;
    // The clip was held at 2.6 s during the pause. Another second takes it to 3.6, past the event
    // at 3.5 once.
    Seconds(1.0);
    EXPECT_EQ(events, "Crest Crest Crest Crest ");
}

TEST_F(ModelAnimatorTest, ACrossFadeBlendsFromWhereThePiecesWere) {
    auto lift = std::make_shared<AnimationClip>();
    // A single key holds its value at all times, so the height during the fade depends on the
    // blend alone.
    lift->channels.push_back({"Hull", AnimationProperty::LocalPosition, {{0.f, Vec3(0.f, 4.f, 0.f)}}});
    animator->AddState({.name = "Lifted", .clip = lift, .loop = true});
    // An empty from-state lets the transition start from whichever state is current.
    animator->AddTransition({"", "Lift", "Lifted", 0.5f});
    Frames(1);
    hull->transform().localPosition = Vec3(0.f);
    animator->SetTrigger("Lift");
    Seconds(0.25);
    EXPECT_TRUE(animator->IsInTransition());
    const float y = hull->transform().localPosition.y;
    // Half way through the fade the hull is about half way from 0 to 4. The margin of 0.5 allows
    // for the frame in which the trigger is taken.
    EXPECT_GT(y, 1.5f);
    EXPECT_LT(y, 2.5f);
    Seconds(0.3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(hull->transform().localPosition.y, 4.f, 1e-4f);
}

TEST_F(ModelAnimatorTest, PiecesThatLeftTheModelOrFellToPhysicsAreNotMoved) {
    auto raise = std::make_shared<AnimationClip>();
    // The path runs from the animator's object down through the child names, so it stops matching
    // once the turret has another parent.
    raise->channels.push_back({"Hull/Turret",
                               AnimationProperty::LocalPosition,
                               {{0.f, Vec3(0.f, 1.f, 2.f)}, {1.f, Vec3(0.f, 3.f, 2.f)}}});
    animator->AddState({.name = "Raise", .clip = raise});
    animator->Play("Raise");
    Seconds(0.5);
    EXPECT_NEAR(turret->transform().localPosition.y, 2.f, 0.05f);
    // Thrown off by a blast: no longer under the hull, so the clip no longer finds it.
    turret->transform().SetParent(nullptr);
    // Read after the parent changes, since the local position is then measured without the hull.
    const Vec3 thrown = turret->transform().localPosition;
    Seconds(0.25);
    ExpectNear(turret->transform().localPosition, thrown);
    turret->transform().SetParent(&hull->transform());
    turretBody->SetIsKinematic(false);
    // Without gravity the freed body has no reason to move by itself, so any real shift would come
    // from the clip.
    turretBody->SetUseGravity(false);
    const Vec3 loose = turret->transform().localPosition;
    Frames(1);
    ExpectNear(turret->transform().localPosition, loose, 1e-2f);
}

TEST(AnimationClipTest, ClipsAreReadFromTextAndABrokenOneNamesTheFileAndField) {
    std::string error;
    const auto clip = AnimationClip::Parse(
        R"({"name": "Die", "channels": [{"path": "Body", "property": "rotation",
            "keys": [{"time": 0.6, "value": [-90, 0, 0], "ease": "InQuad"}, {"time": 0, "value": [0, 0, 0]}]}],
            "events": [{"time": 0.6, "name": "Thud"}]})",
        "soldier_die.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "Die");
    ASSERT_EQ(clip->channels.size(), 1u);
    EXPECT_EQ(clip->channels[0].keys[0].time, 0.f) << "keys are put in time order";
    EXPECT_EQ(clip->channels[0].keys[1].ease, Ease::InQuad);
    EXPECT_FLOAT_EQ(clip->Length(), 0.6f);
    const Quat half = clip->channels[0].SampleRotation(0.3f);
    // Half way to the key InQuad gives 0.25, so 22.5 of the 90 degrees. The angle has no sign,
    // hence 90 here for a key of -90.
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 90.f * 0.25f, 0.05f);
    // Keys turned into rotations once sample exactly as keys turned at every sample, before, between,
    // on and after the keys; rotations that do not match the keys are not trusted.
    AnimationChannel turns = clip->channels[0];
    // A third key turned about all three axes gives the comparison a stretch that is more than a
    // turn about x.
    turns.keys.push_back({1.1f, Vec3(30.f, 200.f, -45.f), Ease::OutQuad});
    const std::vector<Quat> rotations = turns.KeyRotations();
    for (float t = -0.1f; t < 1.3f; t += 0.05f)
        EXPECT_EQ(turns.SampleRotation(t, rotations), turns.SampleRotation(t)) << t;
    // The loop's summed steps may miss 0.6 by rounding, so the key's own time is sampled
    // separately.
    EXPECT_EQ(turns.SampleRotation(0.6f, rotations), turns.SampleRotation(0.6f));
    // An empty list does not match the three keys, so sampling falls back on the keys themselves.
    EXPECT_EQ(turns.SampleRotation(0.9f, {}), turns.SampleRotation(0.9f));

    struct Case {
        const char* text;
        const char* field;
    };
    // Each text is broken in one place, and the second column is what the message must contain:
    // the path to the bad field, or the complaint itself.
    const Case cases[] = {
        {"[1, 2]", "the clip must be an object"},
        {R"({"channels": {}})", "channels must be a list"},
        {R"({"channels": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "channels[0].property"},
        {R"({"channels": [{"property": "scale", "keys": []}]})", "channels[0].keys"},
        {R"({"channels": [{"property": "scale", "keys": [{"time": -1, "value": [1, 1, 1]}]}]})",
         "channels[0].keys[0].time"},
        {R"({"channels": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1]}]}]})",
         "channels[0].keys[0].value"},
        {R"({"channels": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1], "ease": "Wobbly"}]}]})",
         "channels[0].keys[0].ease"},
        {R"({"events": [{"time": 1}]})", "events[0].name"},
        {"{\"name\": ", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that a message left from the one before cannot satisfy the
        // checks.
        error.clear();
        EXPECT_FALSE(AnimationClip::Parse(c.text, "hull_destroy.json", error));
        EXPECT_NE(error.find("hull_destroy.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    // Nested past any real clip: refused like a broken file, not a crash.
    error.clear();
    // The brackets are balanced, so it is the depth that gets this text refused and not a missing
    // bracket.
    EXPECT_FALSE(
        AnimationClip::Parse("{\"channels\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
                             "hull_destroy.json", error));
    EXPECT_NE(error.find("nested deeper than 128 levels"), std::string::npos) << error;
}

} // namespace
