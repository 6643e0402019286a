#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void Frame() { engine.RunFrame(1.f / 60.f); }
    Engine engine;
    Input& input = Input::Of(engine);
};

TEST_F(InputTest, AFingerGoesThroughEveryPhaseOnItsOwnFrame) {
    input.Push(InputEvent::Touch(InputEvent::Type::TouchDown, 7, {100, 200}));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Push(InputEvent::Touch(InputEvent::Type::TouchMove, 7, {110, 205}));
    input.Push(InputEvent::Touch(InputEvent::Type::TouchMove, 7, {130, 215}));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(130, 215));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, 15)) << "moves between two frames add up";
    input.Push(InputEvent::Touch(InputEvent::Type::TouchUp, 7, {130, 215}));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ATapShorterThanAFrameIsStillSeenDownThenUp) {
    input.Push(InputEvent::Touch(InputEvent::Type::TouchDown, 1, {10, 10}));
    input.Push(InputEvent::Touch(InputEvent::Type::TouchUp, 1, {10, 10}));
    input.Push(InputEvent::Mouse(InputEvent::Type::MouseDown, 0, {50, 60}));
    input.Push(InputEvent::Mouse(InputEvent::Type::MouseUp, 0, {50, 60}));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, TwoTapsInOneGapArePlayedOneAfterTheOther) {
    for (int i = 0; i < 2; ++i) {
        input.Push(InputEvent::Mouse(InputEvent::Type::MouseDown, 0, {1, 1}));
        input.Push(InputEvent::Mouse(InputEvent::Type::MouseUp, 0, {1, 1}));
    }
    std::string seen;
    for (int i = 0; i < 5; ++i) {
        Frame();
        seen += input.GetMouseButtonDown(0) ? "D" : input.GetMouseButtonUp(0) ? "U" : ".";
    }
    EXPECT_EQ(seen, "DUDU.");
}

TEST_F(InputTest, TheFirstTouchIsTheOldestFingerStillDown) {
    input.Push(InputEvent::Touch(InputEvent::Type::TouchDown, 3, {1, 1}));
    Frame();
    input.Push(InputEvent::Touch(InputEvent::Type::TouchDown, 9, {2, 2}));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    input.Push(InputEvent::Touch(InputEvent::Type::TouchCancel, 3, {1, 1}));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 9);
}

TEST_F(InputTest, WheelTurnsOfAFrameAddUpAndLastThatFrame) {
    input.Push(InputEvent::Wheel(Vec2(30.f, 40.f), Vec2(0.f, 1.f)));
    input.Push(InputEvent::Wheel(Vec2(30.f, 40.f), Vec2(0.5f, 2.f)));
    Frame();
    EXPECT_EQ(input.MouseScrollDelta(), Vec2(0.5f, 3.f));
    EXPECT_EQ(input.MousePosition(), Vec2(30.f, 40.f)) << "the wheel turned where the mouse is";
    Frame();
    EXPECT_EQ(input.MouseScrollDelta(), Vec2(0.f));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    input.Push(InputEvent::Typed("ab"));
    input.Push(InputEvent::Typed("\b"));
    Frame();
    EXPECT_EQ(input.InputString(), "ab\b");
    Frame();
    EXPECT_EQ(input.InputString(), "");
}

TEST_F(InputTest, TheEditorFlagSelectsWhatTheScriptedPointerPlays) {
    struct Case {
        bool editor;
        ScriptedInput::Pointer pointer;
        bool expectMouse;
    };
    for (const Case& c :
         {Case{true, ScriptedInput::Pointer::Auto, true}, Case{false, ScriptedInput::Pointer::Auto, false},
          Case{true, ScriptedInput::Pointer::Touch, false},
          Case{false, ScriptedInput::Pointer::Mouse, true}}) {
        Engine e;
        Input& in = Input::Of(e);
        in.SetEditor(c.editor);
        EXPECT_EQ(Input::IsEditor(), c.editor);
        auto& driver = ScriptedInput::Attach(e, c.pointer);
        driver.Press({5, 6});
        e.RunFrame(1.f / 60.f);
        EXPECT_EQ(in.GetMouseButtonDown(0), c.expectMouse);
        EXPECT_EQ(in.TouchCount(), c.expectMouse ? 0 : 1);
        EXPECT_EQ(c.expectMouse ? in.MousePosition() : in.GetTouch(0).position, Vec2(5, 6));
    }
}

TEST_F(InputTest, AScriptedDragMovesEvenlyAndReleasesAtTheEnd) {
    auto& driver = ScriptedInput::Attach(engine, ScriptedInput::Pointer::Touch);
    driver.Drag({0, 0}, {40, 20}, 4);
    std::vector<Vec2> positions;
    std::vector<TouchPhase> phases;
    while (!driver.Idle()) {
        Frame();
        positions.push_back(input.GetTouch(0).position);
        phases.push_back(input.GetTouch(0).phase);
    }
    EXPECT_EQ(positions, (std::vector<Vec2>{{0, 0}, {10, 5}, {20, 10}, {30, 15}, {40, 20}, {40, 20}}));
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases[1], TouchPhase::Moved);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace
