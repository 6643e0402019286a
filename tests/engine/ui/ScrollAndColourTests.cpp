/*
 * Drives a scrolling list and a colour picker through simulated touches and wheel turns and checks
 * what they end up showing and reporting. The two fixtures build their widget in the constructor
 * and record its callbacks in a vector; gestures are queued on driver and take effect when Play()
 * or Frames() runs, so a test queues, runs and then looks. ContentY() is the scroll position, 0 at
 * the top and growing down the list. The last test needs no fixture and checks the colour
 * conversions and the hue a picker keeps.
 */
#include "UITestFixture.h"

#include "engine/ui/ColorPicker.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 600 x 800 list of twenty 100-high rows (12 apart), centred on the screen; each row is a button.
class ScrollViewTest : public UITest {
protected:
    ScrollViewTest() {
        scroll = Controls::ScrollView(root(), "List", {600.f, 800.f});
        content = scroll->content.Get();
        for (int i = 0; i < 20; ++i) {
            Button* row = Controls::PushButton(content->transform(), "Row" + std::to_string(i),
                                               std::to_string(i), {600.f, 100.f});
            auto* element = row->gameObject().AddComponent<LayoutElement>();
            element->preferredHeight = 100.f;
            row->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        Frames(2);
    }
    // The row under a screen point, by where the rows are now.
    int RowAt(Vec2 screen) const {
        // Children come back in creation order, so the index equals the number the row's button
        // reports when clicked. The gaps between rows give -1. The view's clipping is not
        // considered, so the point has to lie inside the view.
        for (int i = 0; i < 20; ++i)
            if (RectOf(content->transform().GetChild(i)->gameObject())->ContainsScreenPoint(screen))
                return i;
        return -1;
    }
    float ContentY() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
    // Inside the view, near its top.
    const Vec2 nearTop{540.f, 960.f + 300.f};
};

TEST_F(ScrollViewTest, DraggingScrollsTheListAndATapThenPressesTheRowNowUnderTheFinger) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-3f) << "a list starts at its top";
    EXPECT_EQ(RowAt(nearTop), 0);
    // The drag starts on row 0's button: it scrolls, and the button is not clicked.
    driver.Drag(nearTop, nearTop + Vec2(0.f, 336.f), 12);
    Play();
    // 336 is three steps of 100 + 12, so at least three rows have gone by. A glide may add more,
    // hence the lower bounds and the long wait for it to end.
    Frames(120);
    EXPECT_TRUE(clicked.empty());
    EXPECT_GE(ContentY(), 336.f - 1.f) << "at least as far as the finger went";
    const int row = RowAt(nearTop);
    EXPECT_GE(row, 3);
    driver.Tap(nearTop);
    Play();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], row);
}

TEST_F(ScrollViewTest, TheWheelScrollsOverTheViewOnlyAndNeverPastTheEnds) {
    driver.Scroll(nearTop, Vec2(0.f, -2.f));
    Frames(2);
    EXPECT_NEAR(ContentY(), 2.f * scroll->scrollSensitivity, 1e-3f)
        << "turned towards the user: on down the list";
    // The view spans 240 to 840 across and 560 to 1360 up, so (100, 100) misses it.
    driver.Scroll(Vec2(100.f, 100.f), Vec2(0.f, -5.f));
    Frames(2);
    EXPECT_NEAR(ContentY(), 2.f * scroll->scrollSensitivity, 1e-3f)
        << "outside the view the wheel does nothing";
    driver.Scroll(nearTop, Vec2(0.f, -100.f));
    Frames(2);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-3f);
    const float bottom = ContentY();
    Frames(60);
    EXPECT_NEAR(ContentY(), bottom, 1e-3f) << "no spring back: the wheel stopped at the end";
    // An offset hidden beyond the end would swallow part of these three steps; the full distance
    // shows that the position itself was stopped.
    driver.Scroll(nearTop, Vec2(0.f, 3.f));
    Frames(2);
    EXPECT_NEAR(ContentY(), bottom - 3.f * scroll->scrollSensitivity, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(ContentY(), 0.f, 1e-3f);
}

TEST_F(ScrollViewTest, PulledPastTheTopTheListResistsAndSpringsBackOrStopsWhenClamped) {
    struct Case {
        ScrollRect::MovementType movement;
        const char* name;
    };
    for (const Case c : {Case{ScrollRect::MovementType::Elastic, "elastic"},
                         Case{ScrollRect::MovementType::Clamped, "clamped"}}) {
        SCOPED_TRACE(c.name);
        scroll->movementType = c.movement;
        scroll->SetVerticalNormalizedPosition(1.f);
        driver.Press(nearTop).Wait(1);
        for (int i = 1; i <= 10; ++i)
            driver.MoveTo(nearTop - Vec2(0.f, 40.f * static_cast<float>(i)));
        Play();
        // Measured with the finger still down, after ten moves of 40 make 400 in all. Pulling down
        // past the top makes ContentY negative, hence the sign; the elastic list must follow by
        // more than 20 but less than 300.
        const float pulled = -ContentY();
        if (c.movement == ScrollRect::MovementType::Elastic) {
            EXPECT_GT(pulled, 20.f);
            EXPECT_LT(pulled, 400.f * 0.75f) << "the pull meets growing resistance";
        } else {
            EXPECT_NEAR(pulled, 0.f, 1e-3f);
        }
        driver.Release();
        Play();
        Frames(60);
        EXPECT_NEAR(ContentY(), 0.f, 0.5f) << "back at the top";
    }
}

TEST_F(ScrollViewTest, AFlickGlidesOnAfterReleaseAndSlowsToAStop) {
    driver.Drag(nearTop, nearTop + Vec2(0.f, 300.f), 6);
    Play();
    const float released = ContentY();
    EXPECT_GT(std::abs(scroll->Velocity().y), 100.f);
    Frames(30);
    const float gliding = ContentY();
    EXPECT_GT(gliding, released + 20.f);
    Frames(300);
    // Exactly zero: a speed that only kept shrinking would leave the list creeping, which the
    // exact position check below would catch too.
    EXPECT_EQ(scroll->Velocity(), Vec2(0.f));
    const float stopped = ContentY();
    Frames(10);
    EXPECT_EQ(ContentY(), stopped);
    // A press on a gliding list stops it.
    driver.Drag(nearTop, nearTop + Vec2(0.f, 300.f), 6);
    Play();
    driver.Press(nearTop).Wait(2).Release();
    Play();
    const float held = ContentY();
    Frames(30);
    EXPECT_NEAR(ContentY(), held, 0.5f);
}

class ColourPickerTest : public UITest {
protected:
    ColourPickerTest() {
        picker = Controls::ColourPicker(root(), "Picker", Colors::White, {400.f, 240.f});
        picker->onValueChanged.AddListener([this](Color c) { seen.push_back(c); });
        Frames(1);
    }
    // A point of a part in fractions of its rectangle, on screen.
    Vec2 At(const char* part, Vec2 fraction) const {
        // Corners 0 and 2 are opposite ones, so mixing them per axis finds the point in an
        // unturned rectangle. Fractions over 1 land outside it, as the drag past the strip's end
        // needs.
        const RectTransform* r = RectOf(picker->transform().Find(part)->gameObject());
        const auto corners = r->ScreenCorners();
        return glm::mix(corners[0], corners[2], fraction);
    }
    ColorPicker* picker = nullptr;
    std::vector<Color> seen;
};

TEST_F(ColourPickerTest, TappingTheSquareAndTheStripPicksSaturationValueAndHue) {
    driver.Tap(At("Hue", {0.5f, 1.f / 3.f}));
    Play();
    EXPECT_NEAR(picker->Hue(), 1.f / 3.f, 0.01f);
    EXPECT_EQ(picker->saturationValueArea->color, HsvToRgb(picker->Hue(), 1.f, 1.f))
        << "the square shows the hue";
    driver.Tap(At("SaturationValue", {0.75f, 0.5f}));
    Play();
    EXPECT_NEAR(picker->Saturation(), 0.75f, 0.01f);
    EXPECT_NEAR(picker->Value(), 0.5f, 0.01f);
    const Color c = picker->GetColor();
    // Green at value 0.5 and saturation 0.75: the largest channel is 0.5 and the other two are 0.5
    // * (1 - 0.75) = 0.125.
    EXPECT_NEAR(c.g, 0.5f, 0.01f) << "a half-bright green";
    EXPECT_NEAR(c.r, 0.5f * 0.25f, 0.02f);
    EXPECT_EQ(picker->preview->color, c);
    // One report a tap. The first changed only the hue of white, which leaves the colour white,
    // and is reported all the same.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), c);
    // The handle sits where the square was tapped.
    const Vec2 handle = picker->saturationValueHandle->ScreenCenter();
    EXPECT_LT(glm::distance(handle, At("SaturationValue", {0.75f, 0.5f})), 1.f);

    // Dragging along the strip sweeps the hue; a drag past its end stops at the end.
    driver.Drag(At("Hue", {0.5f, 0.1f}), At("Hue", {0.5f, 1.4f}), 10);
    Play();
    // The hue stops at 1 and does not wrap to 0, though both are red. Two of the reports counted
    // next came from the taps, so the drag must add at least seven.
    EXPECT_NEAR(picker->Hue(), 1.f, 1e-3f);
    EXPECT_GT(seen.size(), 8u);
}

TEST(ColourConversionTest, HueSaturationValueRoundTripsAndGreysKeepThePickersHue) {
    struct Case {
        Color rgb;
        Vec3 hsv;
    };
    // Greys and black have no hue or saturation of their own, so 0 is expected for both; for black
    // the maximum is zero as well, which rules out a plain division by it.
    const Case cases[] = {
        {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 1.f}},       {{0.f, 1.f, 0.f, 1.f}, {1.f / 3.f, 1.f, 1.f}},
        {{0.f, 0.f, 1.f, 1.f}, {2.f / 3.f, 1.f, 1.f}}, {{1.f, 1.f, 0.f, 1.f}, {1.f / 6.f, 1.f, 1.f}},
        {{1.f, 0.f, 1.f, 1.f}, {5.f / 6.f, 1.f, 1.f}}, {{0.5f, 0.25f, 0.25f, 1.f}, {0.f, 0.5f, 0.5f}},
        {{0.2f, 0.2f, 0.2f, 1.f}, {0.f, 0.f, 0.2f}},   {{0.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        const Vec3 hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.x, c.hsv.x, 1e-4f);
        EXPECT_NEAR(hsv.y, c.hsv.y, 1e-4f);
        EXPECT_NEAR(hsv.z, c.hsv.z, 1e-4f);
        const Color back = HsvToRgb(hsv.x, hsv.y, hsv.z);
        EXPECT_NEAR(glm::distance(Vec3(back), Vec3(c.rgb)), 0.f, 1e-4f);
    }
    Engine engine;
    GameObject* go = engine.CreateGameObject("Picker");
    auto* picker = go->AddComponent<ColorPicker>();
    // Blue sets the hue to 2/3. A grey converts to hue 0 by the table above, so finding 2/3
    // afterwards shows that the picker holds on to its hue when the saturation is zero.
    picker->SetColor(Color(0.f, 0.f, 1.f, 0.5f));
    picker->SetColor(Color(0.3f, 0.3f, 0.3f, 0.5f));
    EXPECT_NEAR(picker->Hue(), 2.f / 3.f, 1e-4f) << "a grey leaves the hue where it was";
    EXPECT_EQ(picker->GetColor().a, 0.5f) << "the alpha of a set colour is kept";
}

} // namespace
