/*
 * Feeds scene text to the engine and looks at what comes out, either as live objects or as an
 * error message. Text goes one of two ways: built through a registered scene, or only checked,
 * which returns an error or nothing. A recording template copies the parameters it reads into a
 * component on the object being built, so a test can find that object by name and compare what
 * arrived. The later tests hand the same template values set in code, and push deep, huge or
 * control-character text at the checker.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// What a template saw when it ran, kept on the object it built.
struct Seen : Component {
    std::vector<std::string> modules;
    std::vector<int> gunFlags;
    std::vector<Vec3> path;
    // A plain pointer, good only while the target lives, so tests read it straight after the
    // build.
    GameObject* pathObject = nullptr;
    std::vector<GameObject*> buildings;
    std::string nestedMount;
    float speed = 0.f;
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs for each object built from "Recorder" and reads the same keys whatever the test
        // supplied, so the getters must cope with keys that are absent.
        engine.RegisterTemplate("Recorder", [](GameObject& go, const TemplateParams& p) {
            auto* seen = go.AddComponent<Seen>();
            seen->modules = p.GetStringList("modules");
            seen->gunFlags = p.GetIntList("gunFlags");
            seen->path = p.GetVec3List("points");
            seen->pathObject = p.GetObject("path");
            seen->buildings = p.GetObjectList("buildings");
            seen->nestedMount = p.GetParams("gun").GetString("mount");
            // The fallback of -1 differs from the field's initial 0, which tells a missing or
            // unusable "speed" apart from a template that never ran this line.
            seen->speed = p.GetFloat("speed", -1.f);
        });
        engine.RegisterTemplate("Plain", [](GameObject&) {});
    }

    // Builds `objects` (the inside of the "objects" list) as a scene.
    bool Build(const std::string& objects) {
        // Callers pass bare entries separated by commas. An empty string gives {"objects": []}, a
        // scene without entries.
        const std::string text = "{\"objects\": [" + objects + "]}";
        bool built = false;
        // The scene function captures the locals by reference, so LoadScene has to run it before
        // returning. If it never runs, `built` stays false and the caller sees a failed build.
        engine.RegisterScene("Test",
                             [&](Engine& e) { built = SceneFiles::BuildText(e, text, "scenes/Test.json"); });
        engine.LoadScene("Test");
        return built;
    }
    // Wraps the entries exactly as Build does and uses the same path, so an index such as
    // objects[0] means the same entry in both. An empty optional means the text is sound.
    std::optional<std::string> Check(const std::string& objects) {
        return SceneFiles::ValidateText(engine, "{\"objects\": [" + objects + "]}", "scenes/Test.json");
    }
    // Null covers both a missing object and one without the component, so tests assert on the
    // result before reading through it.
    Seen* SeenOn(const std::string& name) {
        GameObject* go = engine.Find(name);
        return go ? go->GetComponent<Seen>() : nullptr;
    }

    Engine engine;
};

TEST_F(SceneFileTest, ListsOfNumbersStringsAndPointsReachTheTemplate) {
    ASSERT_TRUE(Build(R"({"name": "Ship", "template": "Recorder", "params": {
        "modules": ["Radar", "Guns"], "gunFlags": [1, 0, 3],
        "points": [[0, 0, 0], [10, 0, 5.5], [20, 1, 0]], "speed": 12.5,
        "gun": {"mount": "Bow"}}})"));
    Seen* seen = SeenOn("Ship");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->modules, (std::vector<std::string>{"Radar", "Guns"}));
    EXPECT_EQ(seen->gunFlags, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(seen->path.size(), 3u);
    // 10, 0 and 5.5 are exact as floats, so the point can be compared without a tolerance even
    // though the text mixes whole and decimal numbers.
    EXPECT_EQ(seen->path[1], Vec3(10.f, 0.f, 5.5f));
    EXPECT_FLOAT_EQ(seen->speed, 12.5f);
    EXPECT_EQ(seen->nestedMount, "Bow");
}

TEST_F(SceneFileTest, ReferencesFindObjectsOfTheSceneByNameEvenFurtherDown) {
    // The ship comes first and still sees the path, and a base's buildings nested as children.
    ASSERT_TRUE(Build(R"(
        {"name": "Ship", "template": "Recorder",
         "params": {"path": {"ref": "Path 1"}, "buildings": [{"ref": "Hangar"}, {"ref": "Tower"}]}},
        {"name": "Path 1", "template": "Plain", "position": [5, 0, 0]},
        {"name": "Base", "children": [{"name": "Hangar"}, {"name": "Tower", "template": "Plain"}]})"));
    Seen* seen = SeenOn("Ship");
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(seen->pathObject, nullptr);
    EXPECT_EQ(seen->pathObject->name, "Path 1");
    EXPECT_EQ(seen->pathObject->transform().Position(), Vec3(5.f, 0.f, 0.f));
    ASSERT_EQ(seen->buildings.size(), 2u);
    // Hangar has no template of its own, so being a valid target cannot depend on having one.
    EXPECT_EQ(seen->buildings[0]->name, "Hangar");
    EXPECT_EQ(seen->buildings[1]->name, "Tower");
    EXPECT_EQ(seen->buildings[1]->transform().Parent()->gameObject().name, "Base");
}

TEST_F(SceneFileTest, AReferenceReadsAsNullOnceItsTargetIsGone) {
    Build("");
    TemplateParams spawn;
    GameObject* target = engine.CreateGameObject("Target");
    // Stores the same target twice, alone and in a list, because the two forms report a lost
    // object differently.
    spawn.Set("target", target).Set("targets", std::vector<GameObject*>{target});
    EXPECT_EQ(spawn.GetObject("target"), target);
    // Destruction waits for the end of a frame, so the frame below is needed before the stored
    // values lose their target.
    engine.Destroy(target);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(spawn.GetObject("target"), nullptr);
    // A lost object is dropped from the list instead of leaving a null entry: one target goes in
    // and zero come out.
    EXPECT_TRUE(spawn.GetObjectList("targets").empty());
}

TEST_F(SceneFileTest, BrokenFilesAreRefusedNamingTheEntry) {
    struct Case {
        const char* objects;
        const char* expected;
    };
    // Each expected text starts with the route to the offending value, counted from zero, so the
    // first item of list "p" in the first entry is objects[0].params.p[0]. Only the start of a
    // message is given where its remaining wording doesn't matter.
    const Case cases[] = {
        {R"({"name": "A", "template": "Nope"})", "objects[0].template: there is no template named 'Nope'"},
        {R"({"name": "A", "position": [1, 2]})", "objects[0].position: must be an array of three numbers"},
        {R"({"name": "A", "params": {"path": {"ref": "Missing"}}})",
         "objects[0].params.path: there is no object named 'Missing'"},
        {R"({"name": "A", "params": {"p": [{"ref": "B"}]}}, {"name": "B"}, {"name": "B"})",
         "objects[0].params.p[0]: 2 objects are named 'B'"},
        {R"({"name": "A", "params": {"p": {"ref": "A", "extra": 1}}})",
         "objects[0].params.p: a reference is"},
        {R"({"name": "A", "children": [{"name": "C", "colour": 1}]})",
         "objects[0].children[0].colour: unknown key"},
        {R"({"name": "A", "active": "no"})", "objects[0].active: must be true or false"},
        {R"({"name": "A", "params": 3})", "objects[0].params: must be an object of values"},
    };
    for (const auto& c : cases) {
        const auto error = Check(c.objects);
        ASSERT_TRUE(error.has_value()) << c.objects;
        EXPECT_NE(error->find("scenes/Test.json: "), std::string::npos) << *error;
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    }
    LogCapture log;
    // A is valid and comes before the broken B, so finding no A shows that one bad entry stops the
    // whole scene and not just itself.
    EXPECT_FALSE(Build(R"({"name": "A", "template": "Plain"}, {"name": "B", "template": "Nope"})"));
    EXPECT_EQ(engine.Find("A"), nullptr) << "a broken file builds nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Test.json"));
    // The inner object is never closed, so the list's bracket arrives too early. The parser's
    // failure must come back as an ordinary error.
    EXPECT_TRUE(Check("{\"name\": \"A\"").has_value()) << "not JSON";
}

TEST_F(SceneFileTest, AWrongTypedValueIsLoggedWithItsPlaceAndTheDefaultUsed) {
    LogCapture log;
    // The angle is read and dropped, since this test only looks at the error that reading a wrong
    // type logs.
    engine.RegisterTemplate("Guns", [](GameObject&, const TemplateParams& p) {
        for (const TemplateParams* gun : p.GetParamsList("guns"))
            gun->GetFloat("angle");
    });
    // The build still succeeds: a value of the wrong type costs only that value, unlike the faults
    // that refuse the whole scene.
    ASSERT_TRUE(
        Build(R"({"name": "Ship", "template": "Recorder", "params": {"speed": "fast", "gunFlags": [1, "x"]}},
        {"name": "Guns", "template": "Guns", "params": {"guns": [{"angle": 3}, {"angle": "wide"}]}})"));
    Seen* seen = SeenOn("Ship");
    ASSERT_NE(seen, nullptr);
    EXPECT_FLOAT_EQ(seen->speed, -1.f);
    // One bad element empties the list. From [1, "x"] the valid 1 is not kept either, so a
    // template never sees a shortened list.
    EXPECT_TRUE(seen->gunFlags.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Test.json: objects[0]: params.speed must be a number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "params.gunFlags must be a list of integers"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "scenes/Test.json: objects[1]: params.guns[1].angle must be a number"));
}

TEST_F(SceneFileTest, RunTimeSpawnsGetValuesThroughTheSameRegistry) {
    Build("");
    GameObject* target = engine.CreateGameObject("Target");
    TemplateParams params;
    params.Set("modules", std::vector<std::string>{"Mine"})
        .Set("points", std::vector<Vec3>{Vec3(1.f), Vec3(2.f)})
        .Set("path", target)
        .Set("speed", 60.f);
    // No scene text is involved here, yet the template is the same one, so its getters must accept
    // values stored by Set just as they accept parsed ones.
    GameObject* round =
        engine.Instantiate("Recorder", Vec3(0.f, 5.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f), nullptr, params);
    ASSERT_NE(round, nullptr);
    Seen* seen = round->GetComponent<Seen>();
    EXPECT_EQ(seen->modules, (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(seen->path.size(), 2u);
    EXPECT_EQ(seen->pathObject, target);
    EXPECT_FLOAT_EQ(seen->speed, 60.f);
    EXPECT_EQ(round->transform().Position(), Vec3(0.f, 5.f, 0.f));
    // Templates without values register into the same registry.
    EXPECT_TRUE(engine.HasTemplate("Plain"));
    EXPECT_NE(engine.Instantiate("Plain"), nullptr);
}

} // namespace

namespace {

// Children nested `depth` objects deep under one root entry.
std::string SceneNested(int depth) {
    // Each level adds two layers of JSON, an object and its "children" array. A depth of 1 gives
    // one object "n" whose only child is "leaf".
    std::string text = "{\"objects\":[";
    for (int i = 0; i < depth; ++i)
        text += "{\"name\":\"n\",\"children\":[";
    text += "{\"name\":\"leaf\"}";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

TEST_F(SceneFileTest, ADeepOrHugeFileIsRefusedNamingItAndItsTextIsShownEscaped) {
    // Forty levels make 2 + 2 * 40 + 1 = 83 layers of JSON, counting the outer object, its list
    // and the leaf, which stays under the limit of 128.
    EXPECT_EQ(SceneFiles::ValidateText(engine, SceneNested(40), "scenes/Deep.json"), std::nullopt)
        << "forty levels of children are a sound scene";
    struct Case {
        std::string text;
        const char* error;
    };
    // The bare brackets are not a scene at all, so depth must be reported before shape. The padded
    // text holds 33 * 1048576 spaces and is refused for size alone. In the last two, the parser
    // turns the JSON escapes into real control characters, which the message must turn back into
    // visible text.
    const std::vector<Case> cases{
        {SceneNested(100'000), "scenes/Deep.json: nested deeper than 128 levels"},
        {std::string(300'000, '[') + std::string(300'000, ']'),
         "scenes/Deep.json: nested deeper than 128 levels"},
        {"{\"objects\":[],\"pad\":\"" + std::string(33u << 20, ' ') + "\"}", "scenes/Deep.json: larger than"},
        {R"({"objects":[{"template":"\u001b[2JNope"}]})", "there is no template named '\\x1b[2JNope'"},
        {R"({"objects":[{"name":"A","params":{"p":{"ref":"\nforged"}}}]})", "no object named '\\nforged'"},
    };
    for (const auto& c : cases) {
        // Labels a failure with the expected error, because printing the text itself could mean
        // megabytes of output.
        SCOPED_TRACE(c.error);
        const auto error = SceneFiles::ValidateText(engine, c.text, "scenes/Deep.json");
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
}

} // namespace
