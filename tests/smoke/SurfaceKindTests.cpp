// The renderer reads how to draw a surface from its material's kind alone; the names a material or its
// shader carry are only labels.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SceneGatherer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Builds one box for each surface kind, each labelled with a name that suggests another kind, plus
// a line whose material is called Additive but is Lit. One engine frame runs before GatherCamera
// fills a draw list from the camera's view. Each box is then found in that list by its depth and
// compared with its expected surface and transparency, and the line's strip must not be additive.
TEST(SurfaceKind, TheRendererDrawsByTheMaterialsKindNotItsName) {
    struct Case {
        const char* label; // deliberately misleading names
        SurfaceKind kind;
        gl::Surface surface;
        bool transparent;
    };
    const Case cases[] = {
        {"Water", SurfaceKind::Lit, gl::Surface::Lit, false},
        {"Standard", SurfaceKind::Water, gl::Surface::Water, false},
        {"Lit", SurfaceKind::Unlit, gl::Surface::Unlit, false},
        {"Unlit", SurfaceKind::Additive, gl::Surface::Unlit, true},
        {"Opaque", SurfaceKind::Fading, gl::Surface::Lit, true},
    };
    Engine engine;
    auto& render = RenderSystem::Of(engine);
    render.SetScreenSize(200, 200);
    GameObject* cameraObject = engine.CreateGameObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // Boxes stand at z = 5, 7, 9, 11 and 13, so the depth alone tells which case a drawn mesh
    // belongs to.
    float z = 5.f;
    for (const auto& c : cases) {
        GameObject* go = engine.CreateGameObject(c.label);
        go->transform().localPosition = Vec3(0.f, 0.f, z);
        z += 2.f;
        go->AddComponent<MeshFilter>(Mesh::CreateBox());
        go->AddComponent<MeshRenderer>(std::make_shared<Material>(c.label, c.kind));
    }
    GameObject* lineObject = engine.CreateGameObject("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->material = std::make_shared<Material>("Additive", SurfaceKind::Lit);
    line->SetPositionCount(2);
    line->SetPosition(0, Vec3(-1.f, 0.f, 6.f));
    line->SetPosition(1, Vec3(1.f, 0.f, 6.f));
    engine.RunFrame(1.f / 60.f);

    gl::SceneDrawList list;
    gl::GatherCamera(render, *camera, 0.0, gl::SceneLook{}, list);
    ASSERT_EQ(list.meshes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Drawn front to back or in any order: find each by its position.
        const gl::MeshItem* item = nullptr;
        // model[3] is the translation column and its element 2 is z. For i = 2 the search wants 5
        // + 2 * 2 = 9, with a small tolerance for rounding.
        for (const auto& m : list.meshes)
            if (std::abs(m.model[3][2] - (5.f + 2.f * static_cast<float>(i))) < 1e-3f)
                item = &m;
        ASSERT_NE(item, nullptr) << cases[i].label;
        EXPECT_EQ(item->surface, cases[i].surface) << cases[i].label;
        EXPECT_EQ(item->transparent, cases[i].transparent) << cases[i].label;
    }
    // Exactly one strip has to be there, or the loop below could pass without checking anything.
    ASSERT_EQ(list.strips.size(), 1u);
    for (const auto& strip : list.strips)
        EXPECT_FALSE(strip.additive) << "a line is additive by its kind, not by the word in its name";
}

} // namespace
