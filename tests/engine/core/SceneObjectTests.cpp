/*
 * Steps an engine through frames of fixed length and checks when objects, components, scenes,
 * routines and tasks change state. Recording components append their hook calls to one list,
 * reached through a global pointer that the fixture aims at its own vector before each test.
 * Destruction and asynchronous scene loads are only requested by a call and take effect while a
 * frame runs, so the tests usually make a request, run some frames and then compare. Because a
 * frame is 1/60 of a second, waits in seconds or milliseconds turn into frame counts, chosen to
 * fall clearly on one side of the limit.
 */
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the running test's list. SetUp must have set it before a Recorder is added, since
// Awake already writes through it.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { g_calls->push_back(label + ".Awake"); }
    void OnEnable() override { g_calls->push_back(label + ".OnEnable"); }
    void Start() override { g_calls->push_back(label + ".Start"); }
    void Update() override { g_calls->push_back(label + ".Update"); }
    void OnDisable() override { g_calls->push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls->push_back(label + ".OnDestroy"); }
};

// Awake of this one checks that its sibling already exists, as a template builds both first.
struct NeedsSibling : Component {
    // Stays false unless Awake runs once the sibling is there, so it also reveals an Awake that
    // came too early.
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void Frames(int n) {
        // Advances unscaled time by n/60 seconds; game time follows the time scale.
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }
    // Declared before the engine and therefore destroyed after it, so a hook that runs while the
    // engine is torn down still has a list to write to.
    std::vector<std::string> calls;
    Engine engine;
};

TEST_F(CoreTest, LifecycleRunsAwakeEnableStartUpdateDestroyInOrder) {
    GameObject* go = engine.CreateGameObject("a");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before it returns. Start waits for the next
    // frame and comes just before the first Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    calls.clear();
    engine.Destroy(go);
    EXPECT_TRUE(go->IsAlive()) << "destruction waits for the end of the frame";
    Frames(1);
    // The doomed object still gets its Update in the frame that removes it. The two closing hooks
    // follow in that same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, HandlesReadNullOnceTheObjectLeaves) {
    GameObject* go = engine.CreateGameObject("a");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> objRef(go);
    Ref<Recorder> compRef(rec);
    engine.Destroy(go);
    // Destroy has only queued the request at this point, so the handle still reads as set. It
    // clears when the object leaves, and the component's handle clears with it.
    EXPECT_TRUE(objRef);
    Frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = engine.CreateGameObject("a");
    Ref<GameObject> ref(go);
    engine.Destroy(go, 0.5f);
    // The limit falls at frame 30. Stopping at 20 and then at 35 keeps rounding in the summed
    // frame times from deciding the result.
    Frames(20); // 0.33 s
    EXPECT_TRUE(ref);
    Frames(15); // 0.58 s
    EXPECT_FALSE(ref);
}

// A projectile that hits two colliders in one frame asks for its own delayed destruction twice, and an
// impact effect may be parented under something destroyed at once: every queued request must survive its
// target having already left with an earlier one in the same flush.
TEST_F(CoreTest, OverlappingDestroyRequestsEndInOneCleanFlush) {
    struct Case {
        const char* what;
        // A request may run frames of its own to line up two removals, so the parent or child may
        // already be gone when it returns.
        std::function<void(Engine&, GameObject* parent, GameObject* child)> request;
    };
    const std::vector<Case> cases = {
        {"two delayed requests maturing together",
         [](Engine& e, GameObject*, GameObject* child) {
             // Equal delays asked for in the same frame mature together, so the second request
             // meets a child that the first has just removed.
             e.Destroy(child, 0.1f);
             e.Destroy(child, 0.1f);
         }},
        {"delayed child matures as its parent goes at once",
         [](Engine& e, GameObject* parent, GameObject* child) {
             e.Destroy(child, 0.1f);
             // The steps add up to 0.05 + 0.06 = 0.11 s. The child's 0.1 s delay therefore runs
             // out in the very frame in which its parent is removed.
             e.RunFrame(0.05f);
             e.Destroy(parent);
             e.RunFrame(0.06f);
         }},
        {"child made under a doomed parent, then destroyed itself",
         [](Engine& e, GameObject* parent, GameObject*) {
             e.Destroy(parent);
             // The parent is already queued, so the new child is due to leave twice: with its
             // parent and by its own request.
             GameObject* late = e.CreateGameObject("late", &parent->transform());
             e.Destroy(late);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = engine.CreateGameObject("parent");
        GameObject* child = engine.CreateGameObject("child", &parent->transform());
        Ref<GameObject> parentRef(parent);
        Ref<GameObject> childRef(child);
        c.request(engine, parent, child);
        // Twelve frames are 0.2 s, enough for the 0.1 s delays to run out.
        Frames(12);
        EXPECT_FALSE(childRef);
        // Goes through the handle because two of the cases have already removed the parent.
        // Destroy then receives null and has to accept it; in the first case the parent is still
        // alive and leaves now.
        engine.Destroy(parentRef.Get());
        Frames(1);
        EXPECT_FALSE(parentRef);
    }
}

// A battle loses many roots in one frame. They leave in the order they were destroyed, hooks that run
// between removals never see an object that already left, and the scene keeps its order, with what a hook
// made appended.
TEST_F(CoreTest, ManyRootsLeavingInOneFlushKeepOrderAndStayUnseen) {
    struct Watcher : Component {
        std::function<void()> onDestroy;
        // Calling an empty std::function throws, so onDestroy must be assigned before the object
        // is destroyed.
        void OnDestroy() override { onDestroy(); }
    };
    std::vector<GameObject*> all;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = engine.CreateGameObject("o" + std::to_string(i));
        go->AddComponent<Recorder>("o" + std::to_string(i));
        // Gives every root a child, so the scene reads o0, child, o1, child and so on, and a
        // removal has to close a gap of two objects.
        engine.CreateGameObject("child", &go->transform());
        all.push_back(go);
        refs.emplace_back(go);
    }
    std::vector<std::string> seen;
    auto* watcher = all[5]->AddComponent<Watcher>();
    watcher->onDestroy = [&] {
        engine.ForEachObject([&](GameObject& go) { seen.push_back(go.name); });
        for (GameObject* root : engine.ActiveScene()->RootObjects())
            seen.push_back("root " + root->name);
        // Adds an object while the flush is still removing others. It must end up last in the
        // scene and must not upset the removals still to come.
        engine.CreateGameObject("late");
    };
    // Gets the first Start and Update calls out of the way, so that the list cleared below holds
    // only what the removal frame records.
    Frames(1);
    calls.clear();
    // The order matches neither the scene nor its reverse, so the hooks can only come out as 6, 1,
    // 5, 3 if the order of the requests is kept.
    for (int i : {6, 1, 5, 3})
        engine.Destroy(all[static_cast<size_t>(i)]);
    Frames(1);
    std::vector<std::string> destroyed;
    for (const std::string& call : calls)
        if (call.ends_with(".OnDestroy"))
            destroyed.push_back(call);
    EXPECT_EQ(destroyed,
              (std::vector<std::string>{"o6.OnDestroy", "o1.OnDestroy", "o5.OnDestroy", "o3.OnDestroy"}));
    // o5's hook runs after o6 and o1 left, while o3 and o5 itself are still on their way out.
    const std::vector<std::string> expectSeen = {"o0",      "child",   "o2",      "child",  "o3", "child",
                                                 "o4",      "child",   "o5",      "child",  "o7", "child",
                                                 "root o0", "root o2", "root o4", "root o7"};
    // The two walks differ: ForEachObject still reports o3 and o5, which are waiting to leave,
    // while RootObjects omits them. "late" is in neither, as the hook creates it after both walks.
    EXPECT_EQ(seen, expectSeen);
    std::vector<std::string> left;
    for (const auto& o : engine.ActiveScene()->Objects()) {
        // Removal must leave no empty slots behind once the frame is over.
        ASSERT_NE(o, nullptr);
        left.push_back(o->name);
    }
    EXPECT_EQ(left,
              (std::vector<std::string>{"o0", "child", "o2", "child", "o4", "child", "o7", "child", "late"}));
    for (int i : {6, 1, 5, 3})
        EXPECT_FALSE(refs[static_cast<size_t>(i)]);
    // The slots found again after closing: a root re-parented and then destroyed leaves cleanly.
    all[4]->transform().SetParent(&all[0]->transform());
    // o4 now hangs under o0, so this one request takes four objects: o0, o4 and the child of each.
    engine.Destroy(all[0]);
    Frames(1);
    left.clear();
    for (const auto& o : engine.ActiveScene()->Objects())
        left.push_back(o->name);
    EXPECT_EQ(left, (std::vector<std::string>{"o2", "child", "o7", "child", "late"}));
}

// A component's OnDestroy that destroys a sibling component queues it after its object has already
// been taken apart; the queued sibling must not be touched again.
TEST_F(CoreTest, ComponentDestroyedByASiblingsOnDestroyLeavesWithItsObject) {
    struct Last : Component {};
    struct KillsSibling : Component {
        void OnDestroy() override { engine().Destroy(gameObject().GetComponent<Last>()); }
    };
    GameObject* go = engine.CreateGameObject("a");
    go->AddComponent<KillsSibling>();
    Ref<Last> last(go->AddComponent<Last>());
    engine.Destroy(go);
    // The second frame gives a request made during the first frame's removals a turn of its own.
    Frames(2);
    EXPECT_FALSE(last);
}

// Objects remember what GetComponent found (and what it did not): every change to the component list
// must show at once, a miss turning into a hit, a component on its way out no longer found, a second
// one of the same kind found in its place, and a sibling's OnDestroy seeing what is still there.
TEST_F(CoreTest, ComponentLookupsFollowAddsAndDestroys) {
    struct Base : Component {};
    struct First : Base {};
    struct Second : Base {};
    GameObject* go = engine.CreateGameObject("a");
    // Asks before anything is attached, so that a remembered miss exists and the AddComponent
    // below has to undo it.
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
    auto* first = go->AddComponent<First>();
    EXPECT_EQ(go->GetComponent<Base>(), first);
    EXPECT_EQ(go->GetComponent<Second>(), nullptr);
    auto* second = go->AddComponent<Second>();
    // Both components match Base, and the one added first wins.
    EXPECT_EQ(go->GetComponent<Base>(), first);
    EXPECT_EQ(go->GetComponent<Second>(), second);
    engine.Destroy(first);
    EXPECT_EQ(go->GetComponent<First>(), nullptr) << "a component on its way out is not found";
    // With the first one leaving, the lookup by base type moves on to the second at once, without
    // waiting for a frame.
    EXPECT_EQ(go->GetComponent<Base>(), second);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Base>(), second);
    engine.Destroy(second);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);

    GameObject* other = engine.CreateGameObject("b");
    other->AddComponent<First>();
    // Starts as true, so it can only become false if the hook really ran and found nothing.
    bool sawFirst = true;
    struct Reporter : Component {
        bool* out = nullptr;
        void OnDestroy() override { *out = GetComponent<First>() != nullptr; }
    };
    auto* reporter = other->AddComponent<Reporter>();
    reporter->out = &sawFirst;
    // Finds the component while the object is alive, which leaves a remembered hit that the hook
    // must not be given later.
    EXPECT_NE(reporter->GetComponent<First>(), nullptr);
    engine.Destroy(other);
    Frames(1);
    EXPECT_FALSE(sawFirst) << "components of a leaving object are not found by its siblings' OnDestroy";
}

// Whether an object is active in the hierarchy is kept up to date rather than walked each time: after any
// sequence of switches and moves it must equal the walk up its parents.
TEST_F(CoreTest, ActiveInHierarchyFollowsSwitchesAndMoves) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b", &a->transform());
    GameObject* c = engine.CreateGameObject("c", &b->transform());
    GameObject* other = engine.CreateGameObject("other");
    const std::vector<GameObject*> all{a, b, c, other};
    // Recomputes the answer the slow way: an object counts as active only if it and every ancestor
    // are switched on themselves.
    auto walked = [](const GameObject* go) {
        for (const Transform* t = &go->transform(); t; t = t->Parent())
            if (!t->gameObject().ActiveSelf())
                return false;
        return true;
    };
    // Each step starts from the state the earlier ones left. After the first three, a is on and b
    // is off, so c is inactive; moving c under `other` must make it active although no switch was
    // touched. Objects are also created under c both while it is active and while it is off.
    const std::vector<std::function<void()>> steps{
        [&] { a->SetActive(false); },
        [&] { b->SetActive(false); },
        [&] { a->SetActive(true); },
        [&] { c->transform().SetParent(&other->transform()); },
        [&] { other->SetActive(false); },
        [&] { c->transform().SetParent(&b->transform()); },
        [&] { b->SetActive(true); },
        [&] { b->transform().SetParent(&other->transform()); },
        [&] { other->SetActive(true); },
        [&] { engine.CreateGameObject("d", &c->transform()); },
        [&] { c->SetActive(false); },
        [&] { engine.CreateGameObject("e", &c->transform()); },
        [&] { b->transform().SetParent(nullptr); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        std::vector<GameObject*> objects = all;
        // d and e are created by the steps themselves, so they are picked up through c's children
        // as soon as they exist.
        for (Transform* child : c->transform().Children())
            objects.push_back(&child->gameObject());
        for (GameObject* go : objects)
            EXPECT_EQ(go->ActiveInHierarchy(), walked(go)) << "step " << i << ", " << go->name;
    }
}

TEST_F(CoreTest, InactiveParentHidesChildrenFromUpdateAndFind) {
    GameObject* parent = engine.CreateGameObject("p");
    GameObject* child = engine.CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    Frames(1);
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<Recorder>(true), nullptr);
    // Drops everything recorded so far, including any call made by the deactivation, so the two
    // frames below must add nothing.
    calls.clear();
    Frames(2);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // Coming back brings OnEnable alone. Awake is not repeated, and neither is Start, at least not
    // during the switch itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(CoreTest, ObjectCreatedInactiveAwakesWhenFirstActivated) {
    GameObject* go = engine.CreateGameObject("a");
    // Switched off before the component is added, so AddComponent must hold back Awake as well as
    // OnEnable.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(CoreTest, TemplatesWakeOnlyWhenAssembled) {
    engine.RegisterTemplate("Ship", [](GameObject& root) {
        // Added ahead of the Recorder it looks for, so it can only see its sibling if Awake waits
        // until the template has finished.
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>("ship");
        root.tag = "Enemy";
    });
    GameObject* ship = engine.Instantiate("Ship", Vec3(1, 2, 3), QuatIdentity());
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(ship->transform().Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(ship->CompareTag("Enemy"));
    LogCapture log;
    EXPECT_EQ(engine.Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST_F(CoreTest, SceneLoadReplacesSceneOnALaterFrameAndKeepsSurvivors) {
    engine.RegisterScene("A", [](Engine& e) { e.CreateGameObject("inA")->AddComponent<Recorder>("a"); });
    engine.RegisterScene("B", [](Engine& e) { e.CreateGameObject("inB"); });
    ASSERT_TRUE(engine.LoadScene("A"));
    // Created while A is the active scene, so without DontDestroyOnLoad it would be expected to go
    // when B replaces A.
    GameObject* keeper = engine.CreateGameObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    auto op = engine.LoadSceneAsync("B");
    EXPECT_FALSE(op->isDone);
    // Asking for B changes nothing yet: until a frame runs, the objects of A can still be found
    // and used.
    EXPECT_NE(engine.Find("inA"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.ActiveScene()->Name(), "B");
    EXPECT_EQ(engine.Find("inA"), nullptr);
    EXPECT_NE(engine.Find("inB"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnDestroy"), calls.end());
}

TEST_F(CoreTest, UnknownSceneIsAnErrorAndNeverCompletes) {
    LogCapture log;
    auto op = engine.LoadSceneAsync("Level 999");
    // A valid load is done after one frame, so three leave no doubt that this operation is not
    // merely late.
    Frames(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level 999"));
}

TEST_F(CoreTest, SetParentKeepsWorldPose) {
    GameObject* parent = engine.CreateGameObject("p");
    parent->transform().localPosition = Vec3(10, 0, 0);
    parent->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    GameObject* child = engine.CreateGameObject("c", &parent->transform());
    child->transform().localPosition = Vec3(0, 0, 5);
    const Vec3 world = child->transform().Position();
    // A quarter turn about y carries the child's local +z onto world +x, so its offset of 5 adds
    // to the parent's 10.
    EXPECT_NEAR(world.x, 15.f, 1e-4f);
    // Detaching must rewrite the local position: left at (0, 0, 5), it would become the world
    // position and the child would jump.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(glm::distance(child->transform().Position(), world), 0.f, 1e-4f);
    EXPECT_EQ(child->transform().Parent(), nullptr);
}

TEST_F(CoreTest, TimeScaleScalesGameTimeOnly) {
    engine.time().timeScale = 0.5f;
    Frames(60);
    // Sixty frames make one second, which a scale of 0.5 turns into half a second of game time.
    EXPECT_NEAR(engine.time().time, 0.5, 1e-4);
    EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-4);
}

// ---------------------------------------------------------------- routines

struct Runner : Component {};

// Both parameters are references kept across the waits, so the caller's variables must outlive the
// last time the routine is resumed.
Routine Steps(std::vector<std::string>& out, const bool& go) {
    out.push_back("start");
    co_await NextFrame{};
    out.push_back("frame");
    co_await WaitForSeconds{0.5f};
    out.push_back("seconds");
    co_await WaitUntil{[&go] { return go; }};
    out.push_back("until");
}

TEST_F(CoreTest, RoutineWaitsForFramesSecondsAndConditions) {
    auto* r = engine.CreateGameObject("r")->AddComponent<Runner>();
    std::vector<std::string> out;
    bool go = false;
    auto h = StartCoroutine(*r, Steps(out, go));
    EXPECT_EQ(out, (std::vector<std::string>{"start"})) << "runs synchronously to its first wait";
    Frames(1);
    EXPECT_EQ(out.back(), "frame");
    // The half second starts when "frame" is written. After 20 frames 0.33 s have passed and
    // nothing may happen; the next 12 bring it to 0.53 s, past the wait.
    Frames(20);
    EXPECT_EQ(out.back(), "frame");
    Frames(12);
    EXPECT_EQ(out.back(), "seconds");
    Frames(3);
    EXPECT_EQ(out.back(), "seconds");
    go = true;
    Frames(1);
    EXPECT_EQ(out.back(), "until");
    EXPECT_FALSE(h.IsRunning());
}

// Counts once when started and once more for each frame it is resumed in, so n frames give n + 1.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(CoreTest, RoutineEndsWithItsOwner) {
    GameObject* go = engine.CreateGameObject("r");
    auto* r = go->AddComponent<Runner>();
    int ticks = 0;
    StartCoroutine(*r, Forever(ticks));
    Frames(3);
    EXPECT_EQ(ticks, 4);
    go->SetActive(false);
    Frames(3);
    EXPECT_EQ(ticks, 4) << "deactivating the owner stops its routines";
    go->SetActive(true);
    StartCoroutine(*r, Forever(ticks));
    // The new routine has already raised the count to 5 on starting. Its owner lives through one
    // more frame, giving 6, and then takes the routine with it. The routine stopped earlier must
    // not wake up again, or the total would be higher.
    engine.Destroy(go);
    Frames(3);
    EXPECT_EQ(ticks, 6);
}

Routine OneFrame(int& ticks) {
    ++ticks;
    co_await NextFrame{};
    ++ticks;
}

TEST_F(CoreTest, StoppingAnObjectsRoutinesLeavesEveryOtherObjectsRunning) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    auto* onA = a->AddComponent<Runner>();
    auto* onB = b->AddComponent<Runner>();
    int byComponentOfA = 0, byA = 0, byB = 0, shortOnes = 0;
    // Routines of a that have ended and left the list before the stop, and one started again after it.
    for (int i = 0; i < 20; ++i)
        StartCoroutine(*onA, OneFrame(shortOnes));
    Frames(2);
    // Each of the 20 routines counts once at its start and once a frame later.
    EXPECT_EQ(shortOnes, 40);
    StartCoroutine(*onA, Forever(byComponentOfA));
    // Started on the object itself, not on a component, so stopping a's routines has to cover both
    // kinds of owner.
    StartCoroutine(*a, Forever(byA));
    StartCoroutine(*onB, Forever(byB));
    Frames(2);
    StopAllCoroutines(*a);
    Frames(2);
    // One count at the start and two from the frames before the stop make 3. b's routine also runs
    // in the two frames after it and reaches 5.
    EXPECT_EQ(byComponentOfA, 3);
    EXPECT_EQ(byA, 3);
    EXPECT_EQ(byB, 5);
    int again = 0;
    StartCoroutine(*onA, Forever(again));
    StopAllCoroutines(*b);
    Frames(2);
    EXPECT_EQ(again, 3) << "a routine started after the stop runs";
    EXPECT_EQ(byB, 5);
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child");
    co_await WaitForSeconds{0.1f};
    out.push_back("child done");
}
Routine Parent(std::vector<std::string>& out) {
    // Starts the child at once and resumes only after it has finished, so "parent done" cannot
    // come before "child done".
    co_await Child(out);
    out.push_back("parent done");
}
Routine Throws(std::vector<std::string>& out) {
    co_await NextFrame{};
    // Thrown after the first wait, so the exception comes up while a frame is resuming the routine
    // and not inside StartCoroutine. It has to end in the log and must not escape from RunFrame.
    throw std::runtime_error("boom");
    out.push_back("unreachable");
}

TEST_F(CoreTest, NestedRoutinesAndExceptions) {
    auto* r = engine.CreateGameObject("r")->AddComponent<Runner>();
    std::vector<std::string> out;
    StartCoroutine(*r, Parent(out));
    Frames(10);
    EXPECT_EQ(out, (std::vector<std::string>{"child", "child done", "parent done"}));

    LogCapture log;
    out.clear();
    StartCoroutine(*r, Throws(out));
    Frames(3);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

Task AwaitedDelay(std::vector<std::string>& out) {
    out.push_back("before");
    co_await Delay{200};
    out.push_back("after");
}
Task Outer(std::vector<std::string>& out) {
    co_await AwaitedDelay(out);
    out.push_back("outer");
}

TEST_F(CoreTest, AwaitedDelaysResumeOnTheClock) {
    std::vector<std::string> out;
    Task t = Outer(out);
    // The outer task runs straight into the inner one, and both stop at the delay before any frame
    // has passed.
    EXPECT_EQ(out, (std::vector<std::string>{"before"}));
    Frames(11); // 183 ms
    EXPECT_FALSE(t.IsCompleted());
    // Frame 12 lands on 200 ms itself, where rounding could go either way, so the check is made
    // after frame 13.
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"before", "after", "outer"}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(CoreTest, WaitUntilAsyncPollsAtItsInterval) {
    bool flag = false;
    bool done = false;
    // The flags are passed as parameters and not captured, because captures live in the lambda
    // object, which is gone after this statement while the coroutine is still waiting. The
    // returned Task is dropped too, and the coroutine must carry on without it.
    [](bool& f, bool& d) -> Task {
        co_await WaitUntilAsync([&f] { return f; }, 100);
        d = true;
    }(flag, done);
    Frames(10);
    EXPECT_FALSE(done);
    flag = true;
    // A 100 ms interval is 6 frames, so 7 are sure to contain a poll that sees the flag, wherever
    // in the interval it was raised.
    Frames(7);
    EXPECT_TRUE(done);
}

} // namespace
