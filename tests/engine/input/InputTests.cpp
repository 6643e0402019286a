/*
 * Steps an engine frame by frame and checks what the input state reports to game code. Events are
 * pushed straight into Input or queued on a ScriptedInput driver attached to the same engine, and
 * they show up once a frame has run. The expectations share one rule: a press and its release that
 * arrive together are spread over successive frames, so code that polls once per frame sees both.
 * One-shot values such as edges, scroll and typed text are expected to be gone a frame later.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Events pushed since the previous call become visible through this one step, so tests push
    // first, call this, then read.
    void Frame() { engine.RunFrame(1.f / 60.f); }
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference is
    // taken from that object. GoogleTest builds a new fixture for each test, so neither carries
    // state over.
    Input& input = Input::Of(engine);
};

TEST_F(InputTest, AFingerGoesThroughEveryPhaseOnItsOwnFrame) {
    input.Push(InputEvent::Touch(InputEvent::Type::TouchDown, 7, {100, 200}));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // No event is pushed before this frame, so the finger stays listed and turns from Began to
    // Stationary.
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Push(InputEvent::Touch(InputEvent::Type::TouchMove, 7, {110, 205}));
    input.Push(InputEvent::Touch(InputEvent::Type::TouchMove, 7, {130, 215}));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(130, 215));
    // The delta runs from the last frame's position, not the last event: (100,200) to (110,205) to
    // (130,215) gives 10+20 and 5+10.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, 15)) << "moves between two frames add up";
    input.Push(InputEvent::Touch(InputEvent::Type::TouchUp, 7, {130, 215}));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch remains readable for exactly one frame, then leaves the list.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ATapShorterThanAFrameIsStillSeenDownThenUp) {
    input.Push(InputEvent::Touch(InputEvent::Type::TouchDown, 1, {10, 10}));
    input.Push(InputEvent::Touch(InputEvent::Type::TouchUp, 1, {10, 10}));
    input.Push(InputEvent::Mouse(InputEvent::Type::MouseDown, 0, {50, 60}));
    input.Push(InputEvent::Mouse(InputEvent::Type::MouseUp, 0, {50, 60}));
    // Both releases are already queued here, yet only the presses may show; the releases wait for
    // the next frame.
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    // The held state is already false in the frame that reports the release.
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, TwoTapsInOneGapArePlayedOneAfterTheOther) {
    // Four edges wait in the queue and one is played per frame, so the fifth frame has nothing
    // left and yields the dot.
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
    // The cancelled finger keeps index 0 for its last frame. Only after that does finger 9 move
    // from index 1 to 0, so an index is not a stable identity while fingerId is.
    input.Push(InputEvent::Touch(InputEvent::Type::TouchCancel, 3, {1, 1}));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 9);
}

TEST_F(InputTest, WheelTurnsOfAFrameAddUpAndLastThatFrame) {
    input.Push(InputEvent::Wheel(Vec2(30.f, 40.f), Vec2(0.f, 1.f)));
    // Scroll amounts are summed per axis, 0+0.5 and 1+2. No mouse move is pushed, so the position
    // has to come from the wheel events themselves.
    input.Push(InputEvent::Wheel(Vec2(30.f, 40.f), Vec2(0.5f, 2.f)));
    Frame();
    EXPECT_EQ(input.MouseScrollDelta(), Vec2(0.5f, 3.f));
    EXPECT_EQ(input.MousePosition(), Vec2(30.f, 40.f)) << "the wheel turned where the mouse is";
    Frame();
    EXPECT_EQ(input.MouseScrollDelta(), Vec2(0.f));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    input.Push(InputEvent::Typed("ab"));
    // Backspace is delivered as a character for the reader to interpret; it does not erase the "b"
    // before it.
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
    // Auto follows the editor flag, giving mouse when set and touch when not, while an explicit
    // pointer choice overrides the flag in both directions.
    for (const Case& c :
         {Case{true, ScriptedInput::Pointer::Auto, true}, Case{false, ScriptedInput::Pointer::Auto, false},
          Case{true, ScriptedInput::Pointer::Touch, false},
          Case{false, ScriptedInput::Pointer::Mouse, true}}) {
        // Each case gets its own engine, so a press left down by one row cannot reach the next.
        Engine e;
        Input& in = Input::Of(e);
        in.SetEditor(c.editor);
        EXPECT_EQ(Input::IsEditor(), c.editor);
        auto& driver = ScriptedInput::Attach(e, c.pointer);
        driver.Press({5, 6});
        e.RunFrame(1.f / 60.f);
        EXPECT_EQ(in.GetMouseButtonDown(0), c.expectMouse);
        EXPECT_EQ(in.TouchCount(), c.expectMouse ? 0 : 1);
        // Only the chosen branch is evaluated, so GetTouch(0) is not called when the touch list is
        // expected to be empty.
        EXPECT_EQ(c.expectMouse ? in.MousePosition() : in.GetTouch(0).position, Vec2(5, 6));
    }
}

TEST_F(InputTest, AScriptedDragMovesEvenlyAndReleasesAtTheEnd) {
    auto& driver = ScriptedInput::Attach(engine, ScriptedInput::Pointer::Touch);
    // Four steps over (40,20) move (10,5) each. The press takes a frame at the start point and the
    // release one more at the end point, hence six positions with the last repeated.
    driver.Drag({0, 0}, {40, 20}, 4);
    std::vector<Vec2> positions;
    std::vector<TouchPhase> phases;
    // The driver must not turn idle before the release frame has played, and the touch must be
    // present after each frame because the loop reads index 0 unchecked.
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

TEST_F(InputTest, KeysAndControllerButtonsLatchLikeTheMouse) {
    // A press and release that fit between two frames are seen down, then up; a held one stays down.
    auto& driver = ScriptedInput::Attach(engine);
    input.Push(InputEvent::KeyEvent(true, Key::Space));
    input.Push(InputEvent::KeyEvent(false, Key::Space));
    input.Push(InputEvent::Gamepad(InputEvent::Type::GamepadAdded, 4));
    input.Push(InputEvent::GamepadButtonEvent(true, 4, GamepadButton::A));
    input.Push(InputEvent::GamepadButtonEvent(false, 4, GamepadButton::A));
    // The wait uses up frames one and two. W then goes down in the third, stays held through the
    // fifth and is released in the sixth, so the 3 counts the frame of the press.
    driver.Wait(2).HoldKey(Key::W, 3);
    std::string space, pad, w;
    for (int i = 0; i < 6; ++i) {
        Frame();
        // Down is tested first because the key also counts as held in that frame; testing held
        // first would hide the press.
        auto mark = [](bool down, bool held, bool up) { return down ? "D" : up ? "U" : held ? "H" : "."; };
        space += mark(input.GetKeyDown(Key::Space), input.GetKey(Key::Space), input.GetKeyUp(Key::Space));
        pad += mark(input.GetGamepadButtonDown(GamepadButton::A), input.GetGamepadButton(GamepadButton::A),
                    input.GetGamepadButtonUp(GamepadButton::A));
        w += mark(input.GetKeyDown(Key::W), input.GetKey(Key::W), input.GetKeyUp(Key::W));
    }
    EXPECT_EQ(space, "DU....");
    EXPECT_EQ(pad, "DU....");
    EXPECT_EQ(w, "..DHHU");
}

TEST_F(InputTest, ControllersComeAndGoWhileRunningAndTheFurthestStickCounts) {
    auto& driver = ScriptedInput::Attach(engine);
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.f);
    // The script plays one action per frame. The five connects and axis moves fill the first loop,
    // the Start press is sixth and the disconnect seventh, which is why the checks sit where they
    // do.
    driver.ConnectGamepad(1).MoveGamepadAxis(1, GamepadAxis::LeftX, 0.3f).ConnectGamepad(2);
    driver.MoveGamepadAxis(2, GamepadAxis::LeftX, -0.8f).MoveGamepadAxis(1, GamepadAxis::LeftY, 7.f);
    driver.GamepadButtonState(2, GamepadButton::Start, true).DisconnectGamepad(2);
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_EQ(input.GamepadCount(), 2);
    // Controllers are merged by distance from centre, with the sign kept: 0.3 and -0.8 give -0.8.
    // Once controller 2 is gone, the 0.3 of controller 1 shows again.
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), -0.8f);
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 1.f) << "clamped to the stick's range";
    Frame();
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::Start));
    Frame();
    ASSERT_EQ(input.GamepadCount(), 1);
    EXPECT_EQ(input.Gamepads()[0].id, 1);
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::Start)) << "a pulled controller holds nothing";
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.3f);
}

TEST_F(InputTest, TheLastDeviceFollowsDeliberatePressesOnly) {
    struct Case {
        InputEvent event;
        InputDevice expected;
    };
    // The rows run in order on one Input, so an expected value may simply be what the row before
    // left. The mouse move and the 0.2 stick push must change nothing, while 0.9 is far enough to
    // count.
    const Case cases[] = {
        {InputEvent::KeyEvent(true, Key::A), InputDevice::Keyboard},
        {InputEvent::Mouse(InputEvent::Type::MouseMove, 0, {3, 3}), InputDevice::Keyboard},
        {InputEvent::Mouse(InputEvent::Type::MouseDown, 0, {3, 3}), InputDevice::Pointer},
        {InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftX, 0.2f), InputDevice::Pointer},
        {InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftX, 0.9f), InputDevice::Gamepad},
        {InputEvent::Touch(InputEvent::Type::TouchDown, 0, {1, 1}), InputDevice::Pointer},
        {InputEvent::GamepadButtonEvent(true, 1, GamepadButton::B), InputDevice::Gamepad},
    };
    for (const Case& c : cases) {
        input.Push(c.event);
        Frame();
        EXPECT_EQ(input.LastDevice(), c.expected) << static_cast<int>(c.event.type);
    }
}

TEST(KeyNames, RoundTripAndIgnoreCase) {
    // A key with no name of its own, or one sharing its name with another key, would fail to map
    // back here.
    for (int i = 1; i < kKeyCount; ++i)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(i))), static_cast<Key>(i))
            << KeyName(static_cast<Key>(i));
    EXPECT_EQ(KeyFromName("esc"), Key::Escape);
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    // Unmatched text and a null pointer both give Unknown, so callers can pass unchecked names.
    EXPECT_EQ(KeyFromName("nope"), Key::Unknown);
    EXPECT_EQ(KeyFromName(nullptr), Key::Unknown);
    EXPECT_STREQ(GamepadButtonName(GamepadButton::LeftShoulder), "LB");
}

} // namespace
