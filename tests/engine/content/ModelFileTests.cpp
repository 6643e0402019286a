/*
 * Loads materials and models from JSON text into a ModelLibrary, builds them under a root object,
 * and checks the resulting parts, meshes, colliders and anchors. Loading returns a list of issues,
 * empty on success, and a model that has issues is not kept. Names used in a model, such as
 * surfaces, materials and layers, are checked while it loads, so the library must know them
 * beforehand. The last test runs the same steps on the content the game ships.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// The volume a mesh encloses (the divergence theorem over its triangles), as a piece's mass is computed.
float VolumeOf(const Mesh& mesh) {
    // Each triangle and the origin span a tetrahedron with a signed volume of a · (b × c) / 6. In
    // a closed mesh the parts outside the solid cancel out, wherever the origin lies.
    double sum = 0.0;
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const auto t = mesh.Triangle(i);
        sum += glm::dot(t[0], glm::cross(t[1], t[2])) / 6.0;
    }
    // The sign depends only on the winding of the triangles, so it is dropped.
    return static_cast<float>(std::fabs(sum));
}

// One material has three colour numbers and the other four, and the leading comment line has to be
// accepted by the parser.
constexpr const char* kMaterials = R"({
  // comments are allowed, as in the configuration
  "materials": [
    { "name": "Hull", "color": [0.4, 0.4, 0.45] },
    { "name": "Sea", "kind": "Water", "color": [0.1, 0.3, 0.5, 0.9] }
  ]
})";

// A parent must stand above its children in the list, so Turret comes before Barrel. Three of the
// four parts are marked as pieces; Barrel is not. Muzzle 1 and Muzzle 2 share a prefix for the
// lookup by the start of a name.
constexpr const char* kCorvette = R"({
  "parts": [
    { "name": "Hull", "shape": "Box", "size": [4, 2, 20], "material": "Hull", "main": true, "piece": true,
      "invulnerable": true, "surface": "Metal", "collider": "Box" },
    { "name": "Bow", "shape": "Wedge", "position": [0, 0, 12], "size": [4, 2, 4], "material": "Hull", "piece": true },
    { "name": "Turret", "shape": "Cylinder", "position": [0, 1.5, 5], "size": [2, 1, 2], "color": [0.2, 0.2, 0.2],
      "piece": true, "mass": 400, "massModifier": 0.5, "collider": "Hull" },
    { "name": "Barrel", "shape": "Cylinder", "parent": "Turret", "position": [0, 0.2, 1.5], "rotation": [90, 0, 0],
      "size": [0.3, 2, 0.3], "color": [0.1, 0.1, 0.1] }
  ],
  "anchors": [
    { "name": "Muzzle 1", "parent": "Barrel", "position": [0, 1, 0] },
    { "name": "Muzzle 2", "parent": "Barrel", "position": [0, 1.1, 0] },
    { "name": "Target box", "position": [0, 1, 0], "size": [4, 3, 22] },
    { "name": "Canvas", "position": [0, 6, 0] }
  ]
})";

class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Surfaces and materials have to be in place before a model is loaded, or its references
        // to them would be reported as issues.
        library.SetSurfaceNames({"Water", "Metal", "Stone"});
        ASSERT_TRUE(library.LoadMaterialsText(kMaterials, "materials.json").empty());
    }
    // Loads the text under the name Broken and joins the issues, one per line. An empty result
    // means that the text loaded without any.
    std::string Problems(const std::string& text) {
        std::string all;
        for (const auto& issue : library.LoadModelText("Broken", text, "models/Broken.json"))
            all += issue.ToString() + "\n";
        return all;
    }

    Engine engine;
    // Bound to the library of the engine above, so the engine has to be declared first.
    ModelLibrary& library = ModelLibrary::Of(engine);
};

TEST_F(ModelFileTest, BuildsPartsWithTheirFlagsPosesAndAnchorsByName) {
    ASSERT_TRUE(library.LoadModelText("Corvette", kCorvette, "models/Corvette.json").empty());
    GameObject* root = engine.CreateGameObject("Ship");
    // A root away from the origin shows that the model is placed relative to it: world x is 100
    // for parts on the centre line.
    root->transform().localPosition = Vec3(100.f, 0.f, 0.f);
    const BuiltModel built = library.Build("Corvette", *root);

    ASSERT_EQ(built.parts.size(), 4u);
    EXPECT_EQ(built.MainPart(), built.FindPart("Hull"));
    // Hull, Bow and Turret carry the piece flag.
    EXPECT_EQ(built.Pieces().size(), 3u);
    // Built parts keep the order of the file, and each points to the spec it was made from.
    const ModelPart& hull = *built.parts[0].spec;
    EXPECT_TRUE(hull.invulnerable);
    EXPECT_EQ(hull.surface, "Metal");
    EXPECT_EQ(built.parts[2].spec->mass, 400.f);
    EXPECT_FLOAT_EQ(built.parts[2].spec->massModifier, 0.5f);

    // The barrel hangs under the turret, and the muzzles under the barrel, so they turn with it.
    GameObject* barrel = built.FindPart("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(&barrel->transform().Parent()->gameObject(), built.FindPart("Turret"));
    Transform* muzzle = built.FindAnchor("Muzzle 1");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->Parent(), &barrel->transform());
    // Turret (0, 1.5, 5) plus Barrel (0, 0.2, 1.5) gives (0, 1.7, 6.5). The barrel's turn of 90
    // degrees about x sends the muzzle's (0, 1, 0) along +z, to z = 7.5. The parts' sizes do not
    // stretch these offsets, since size goes into the mesh and not into the transform's scale.
    const Vec3 muzzleAt = muzzle->Position();
    EXPECT_NEAR(muzzleAt.x, 100.f, 1e-4f);
    EXPECT_NEAR(muzzleAt.y, 1.7f, 1e-4f);
    EXPECT_NEAR(muzzleAt.z, 7.5f, 1e-4f);
    EXPECT_EQ(built.AnchorsStartingWith("Muzzle").size(), 2u);
    // An anchor's size is kept in its spec, apart from the Transform that FindAnchor returns.
    EXPECT_EQ(built.FindAnchorSpec("Target box")->size, Vec3(4.f, 3.f, 22.f));
    EXPECT_EQ(built.FindAnchor("Nope"), nullptr);

    // Materials are shared by name; a colour of its own makes a material for that part.
    auto* hullRenderer = built.FindPart("Hull")->GetComponent<MeshRenderer>();
    // The same material object as in the library, not a copy, so changing it would change each
    // part that uses it.
    EXPECT_EQ(hullRenderer->SharedMaterial(), library.FindMaterial("Hull"));
    EXPECT_EQ(built.FindPart("Barrel")->GetComponent<MeshRenderer>()->SharedMaterial()->color,
              Color(0.1f, 0.1f, 0.1f, 1.f));
    EXPECT_EQ(library.FindMaterial("Sea")->kind, SurfaceKind::Water);

    // Colliders fit the part.
    auto* box = built.FindPart("Hull")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box takes the part's size as written in the file. A collider of kind Hull becomes a
    // MeshCollider instead, as on the turret.
    EXPECT_EQ(box->Size(), Vec3(4.f, 2.f, 20.f));
    EXPECT_NE(built.FindPart("Turret")->GetComponent<MeshCollider>(), nullptr);
}

TEST_F(ModelFileTest, PartMeshesHaveTheirRealSizeSoVolumesGrowWithThePart) {
    struct Case {
        PrimitiveShape shape;
        Vec3 size;
        float volume; // of the ideal solid; the meshes are faceted
        float tolerance;
    };
    constexpr float kPi = 3.14159265f;
    // Sizes are full extents, so a cylinder of size (2, 3, 2) has radius 1 and volume 3π, the cone
    // a third of that, and the wedge half of its 32-unit box. Doubling each side of the box gives
    // eight times the volume, 160 to 1280.
    const Case cases[] = {
        {PrimitiveShape::Box, {4.f, 2.f, 20.f}, 160.f, 1e-3f},
        {PrimitiveShape::Box, {8.f, 4.f, 40.f}, 1280.f, 1e-2f},
        {PrimitiveShape::Wedge, {4.f, 2.f, 4.f}, 16.f, 1e-3f},
        {PrimitiveShape::Cylinder, {2.f, 3.f, 2.f}, kPi * 3.f, 0.1f},
        {PrimitiveShape::Sphere, {2.f, 2.f, 2.f}, 4.f / 3.f * kPi, 0.15f},
        {PrimitiveShape::Cone, {2.f, 3.f, 2.f}, kPi, 0.05f},
    };
    for (const auto& c : cases) {
        ModelPart part;
        part.shape = c.shape;
        part.size = c.size;
        part.segments = 32;
        const MeshRef mesh = library.MeshFor(part);
        // The tolerance is a fraction of the expected volume. Flat-sided solids get a tight one,
        // and round ones more room because their flat facets only approximate the curve.
        EXPECT_NEAR(VolumeOf(*mesh), c.volume, c.volume * c.tolerance) << json::EnumName(c.shape);
        // The bounds are checked as well, since a mesh could enclose the right volume with the
        // wrong proportions.
        const Vec3 extent = mesh->GetBounds().Size();
        EXPECT_NEAR(extent.x, c.size.x, 1e-3f) << json::EnumName(c.shape);
        EXPECT_NEAR(extent.y, c.size.y, 1e-3f) << json::EnumName(c.shape);
        EXPECT_NEAR(extent.z, c.size.z, 1e-3f) << json::EnumName(c.shape);
    }
    // Parts of one shape and size share a mesh.
    ModelPart a, b;
    a.size = b.size = Vec3(1.f, 2.f, 3.f);
    // Both calls must return the same mesh, not merely an equal one.
    EXPECT_EQ(library.MeshFor(a), library.MeshFor(b));
}

// Each case spoils one thing in an otherwise valid list of parts, and the message must give the
// path to the field, with the part's index.
TEST_F(ModelFileTest, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        // The parts array only; the loop wraps it into a whole model.
        const char* parts;
        // A piece of the message that has to appear somewhere in the joined issues, so other
        // issues beside it do not fail the case.
        const char* expected;
    };
    const Case cases[] = {
        {R"([])", "models/Broken.json: parts: a model needs at least one part"},
        {R"([{"name": "A", "shape": "Box", "material": "Hull"}])", "parts[0].size: missing required key"},
        {R"([{"name": "A", "shape": "Cube", "size": [1, 1, 1], "material": "Hull"}])",
         "parts[0].shape: \"Cube\" is not a PrimitiveShape name"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 0, 1], "material": "Hull"}])",
         "parts[0].size: every extent must be above 0"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1], "material": "Hull"}])",
         "parts[0].size: expected an array of 3"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Steel"}])",
         "parts[0].material: there is no material named 'Steel'"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1]}])", "parts[0].material: give a material"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "color": [1, 2, 0]}])",
         "parts[0].color: expected 3 or 4 numbers from 0 to 1"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull", "parent": "B"}])",
         "parts[0].parent: 'B' is not a part above this one"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull"},
             {"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull"}])",
         "parts[1].name: a second part named 'A'"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull", "surface": "Wood"}])",
         "parts[0].surface: 'Wood' is not a surface"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull", "mass": 0}])",
         "parts[0].mass: must be above 0"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull", "trigger": true}])",
         "parts[0].trigger: a trigger needs a collider"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull", "pice": true}])",
         "parts[0].pice: unknown key"},
        {R"([{"name": "A", "shape": "Box", "size": [1, 1, 1], "material": "Hull", "main": "yes"}])",
         "parts[0].main: expected true or false"},
    };
    for (const auto& c : cases) {
        const std::string problems = Problems(std::string("{\"parts\": ") + c.parts + "}");
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot: " << problems;
        // A failed load must leave nothing behind under that name. This is checked after each
        // case, so the first one to leak a model is the one that fails.
        EXPECT_FALSE(library.HasModel("Broken"));
    }
    // Two faults in one text: both must be reported, so loading does not stop at the first issue
    // it finds.
    const std::string anchors =
        Problems(R"({"parts": [{"name": "A", "shape": "Box", "size": [1, 1, 1], "color": [1, 1, 1]}],
        "anchors": [{"name": "M", "parent": "Gun"}, {"name": "M"}]})");
    EXPECT_NE(anchors.find("anchors[0].parent: there is no part named 'Gun'"), std::string::npos) << anchors;
    EXPECT_NE(anchors.find("anchors[1].name: a second anchor named 'M'"), std::string::npos) << anchors;
    // The text breaks off inside the array, which the JSON parser itself reports, with a line
    // number instead of a field path.
    EXPECT_NE(Problems("{\"parts\": [").find("models/Broken.json: not valid JSON at line 1"),
              std::string::npos);
}

TEST_F(ModelFileTest, AFileTooDeepOrTooLargeIsRefusedLikeAnyBrokenOne) {
    // The brackets balance, so this is well-formed JSON whose fault is its depth: 200,000 levels
    // against a limit of 128. It has to come back as an ordinary issue.
    const std::string deep = "{\"parts\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    EXPECT_NE(Problems(deep).find("models/Broken.json: nested deeper than 128 levels"), std::string::npos);
    // 33u << 20 is 34,603,008 spaces, or 33 MiB, in one padding string. Only the start of the
    // message is matched, so the exact limit is not fixed here.
    const std::string huge = "{\"parts\": [], \"pad\": \"" + std::string(33u << 20, ' ') + "\"}";
    EXPECT_NE(Problems(huge).find("models/Broken.json: larger than"), std::string::npos);
    EXPECT_FALSE(library.HasModel("Broken"));
}

TEST_F(ModelFileTest, TheLayerNameGoesThroughTheGamesLookup) {
    // The library knows no layer names itself. The game's function turns a name into a number, and
    // an empty optional means that there is no such layer, which becomes a load issue.
    library.SetLayerLookup([](const std::string& name) -> std::optional<int> {
        if (name == "Debris")
            return 9;
        return std::nullopt;
    });
    EXPECT_NE(
        Problems(
            R"({"parts": [{"name": "A", "shape": "Box", "size": [1, 1, 1], "color": [1, 1, 1], "layer": "Dust"}]})")
            .find("parts[0].layer: there is no physics layer named 'Dust'"),
        std::string::npos);
    ASSERT_TRUE(
        library
            .LoadModelText(
                "Crate",
                R"({"parts": [{"name": "A", "shape": "Box", "size": [1, 1, 1], "color": [1, 1, 1], "layer": "Debris"}]})",
                "models/Crate.json")
            .empty());
    GameObject* root = engine.CreateGameObject("Crate");
    // The number from the lookup ends up on the built object: Debris gives 9.
    EXPECT_EQ(library.Build("Crate", *root).FindPart("A")->layer, 9);
}

TEST_F(ModelFileTest, AnUnknownModelBuildsNothingAndSaysWhich) {
    LogCapture log;
    GameObject* root = engine.CreateGameObject("Root");
    // An unknown name gives an empty BuiltModel, so callers test Empty() and need no exception
    // handling. The name may contain a folder, which becomes part of the path in the log.
    EXPECT_TRUE(library.Build("ships/Nope", *root).Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "models/ships/Nope.json"));
}

// Every model the game ships loads cleanly and builds.
TEST(ShippedModels, EveryModelFileLoadsAndBuilds) {
    // A plain engine instead of the fixture, so the small test materials are not in the library
    // and the shipped ones have to be enough.
    Engine engine;
    auto& library = ModelLibrary::Of(engine);
    // Set before LoadContent, because surfaces named in the model files are checked during
    // loading.
    library.SetSurfaceNames({"Water", "Metal", "Stone"});
    const auto issues = library.LoadContent();
    // Adds one failure per issue and carries on, so a single run lists each broken file.
    for (const auto& issue : issues)
        ADD_FAILURE() << issue.ToString();
    // With no models at all the loop below would check nothing and pass, so an empty list has to
    // fail here.
    ASSERT_FALSE(library.ModelNames().empty());
    for (const auto& name : library.ModelNames()) {
        GameObject* root = engine.CreateGameObject(name);
        const BuiltModel built = library.Build(name, *root);
        EXPECT_FALSE(built.Empty()) << name;
        // Checks that each part really got a mesh, which a non-empty build alone would not show.
        for (const auto& part : built.parts)
            EXPECT_NE(part.object->GetComponent<MeshFilter>()->sharedMesh, nullptr)
                << name << " " << part.spec->name;
    }
}

} // namespace
