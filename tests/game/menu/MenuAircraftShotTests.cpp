/*
 * Checks that no menu aircraft covers the title or the rank plate while it bobs, on an upright and
 * a landscape screen. The aircraft's mesh bounds are projected through the main camera into a
 * pixel box, the widgets' rectangles are turned to the same y-up pixels, and the two are tested
 * for overlap. The test pages through the configured aircraft with the next arrow and samples each
 * over one full bob.
 */
#include "MenuPanelsFixture.h"

namespace menu_panels_tests {

// The screen box (pixels, y up) around everything the menu aircraft draws.
engine::ui::Rect AircraftBox(engine::GameObject& aircraft, engine::Vec2 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    // Starts inside out, so the first projected corner sets both limits.
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const engine::MeshRenderer* renderer : aircraft.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds b = renderer->GetBounds();
        // The three low bits of the number pick the signs: corner 5, binary 101, is +x, -y, +z.
        // Going through all eight corners encloses the bounds from whatever side the camera looks.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 p =
                b.Center() + b.Extents() * engine::Vec3(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f,
                                                        corner & 4 ? 1.f : -1.f);
            // Viewport coordinates run from 0 to 1 across the screen, so 0.5 on a screen 1080 wide
            // is pixel 540.
            const engine::Vec3 v = camera->WorldToViewportPoint(p);
            const engine::Vec2 at(v.x * screen.x, v.y * screen.y);
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    }
    return engine::ui::Rect::MinMax(lo, hi);
}

// The widget's screen rectangle with y up, whichever way the UI counts.
std::optional<engine::ui::Rect> WidgetBox(engine::Engine& engine, const std::string& path,
                                          engine::Vec2 screen) {
    engine::GameObject* object = ObjectAt(engine, path);
    // A widget that is missing, hidden by itself or by a parent, or without a rectangle gives no
    // box, which the caller takes as nothing to avoid or as a failure.
    auto* rect = object && object->ActiveInHierarchy() ? engine::ui::RectOf(*object) : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->ScreenRect();
}

// Strict comparisons, so boxes that merely touch do not overlap: 0..10 and 10..20 pass.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

class AircraftShotTest : public MenuPanelsTest, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(AircraftShotTest, EveryAircraftBobsBetweenTheTitleAndTheRankPlateWithoutCoveringEither) {
    Data().currentRankIndex = 1;
    const std::string operation = "UIRoot/Windows/MenuOperationScreen";
    const auto& configs = PanelsService<MyServices::StaticDataService>()
                              ->GetMainGameConfig()
                              ->aircraftsPackConfig.aircraftsConfigs;
    const engine::Vec2 screen = GetParam();
    testing_support::ResizeScreen(game, screen);
    game.StepFrames(2);
    // The rows take their scale from the screen when they are made.
    Tap(operation + "/NextButton");
    // Back on the first aircraft, so that the loop's index matches the one shown.
    Tap(operation + "/PrevButton");
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    for (std::size_t index = 0; index < configs.size(); ++index) {
        if (index > 0)
            Tap(operation + "/NextButton");
        ASSERT_NE(menu->CurrentMenuAircraft(), nullptr);
        auto title = WidgetBox(game.Engine(), operation + "/Title", screen);
        ASSERT_TRUE(title.has_value());
        // The UI may count y downwards; the title is at the top either way.
        const bool yDown = title->Center().y < screen.y * 0.5f;
        // Flipping has to take off the height as well, since y then names the opposite edge: on a
        // screen 1920 high, y 100 with height 80 becomes 1740.
        const auto up = [&](engine::ui::Rect r) {
            if (yDown)
                r.y = screen.y - r.y - r.height;
            return r;
        };
        const engine::ui::Rect titleBox = up(*title);
        const auto plate = WidgetBox(game.Engine(), operation + "/RequiredRank", screen);
        // A whole bob, sampled as the camera circles.
        const float period = 6.2831853f / std::max(0.1f, PanelsService<MyServices::StaticDataService>()
                                                             ->GetMainGameConfig()
                                                             ->menuConfig.aircraftWaveFrequency);
        // A frequency of 2 gives a period of 3.14 seconds and a sample about every 0.13. The floor
        // of 0.1 keeps a zero frequency from dividing and caps the period near 63 seconds.
        for (int sample = 0; sample < 24; ++sample) {
            game.Step(period / 24.f);
            const engine::ui::Rect box = AircraftBox(menu->CurrentMenuAircraft()->gameObject(), screen);
            EXPECT_FALSE(Overlap(box, titleBox))
                << configs[index]->title << " reaches the title: box y " << box.YMin() << ".." << box.YMax()
                << ", title y " << titleBox.YMin() << ".." << titleBox.YMax();
            if (plate) {
                const engine::ui::Rect plateBox = up(*plate);
                EXPECT_FALSE(Overlap(box, plateBox))
                    << configs[index]->title << " reaches the rank plate: box y " << box.YMin() << ".."
                    << box.YMax() << ", plate y " << plateBox.YMin() << ".." << plateBox.YMax();
            }
            // One failure ends the run, so a single bad pose is not reported again for the samples
            // after it.
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UprightAndLandscape, AircraftShotTest,
                         ::testing::Values(engine::Vec2(1080.f, 1920.f), engine::Vec2(1280.f, 720.f)));

} // namespace menu_panels_tests
