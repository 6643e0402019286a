/*
 * Checks pointer input on two levels: the drag detector, fed by a scripted fake, and the phone and
 * desktop input services, fed by simulated devices in a real engine. The detector reads the input
 * service when its frame event fires, so a test sets the input first and then fires the event. A
 * press starts a gesture, holding past a threshold turns it into a drag, and a release ends it.
 * The last test joins both levels by sending simulated touches through the phone service into the
 * detector.
 */
#include "MyServices/Input/InputDragDetector.h"
#include "MyServices/Input/MobileInputService.h"
#include "MyServices/Input/StandaloneInputService.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// A pointer whose four answers the test sets frame by frame.
class FakeInput : public MyServices::InputService {
public:
    // The flags are public so that a test can also set combinations that the helpers below do not
    // produce, such as a press and a release in one frame.
    bool clicked = false, held = false, released = false;
    Vec2 position{0.f};
    bool WasClicked() const override { return clicked; }
    bool IsHold() const override { return held; }
    bool WasReleased() const override { return released; }
    Vec2 GetInputPos() const override { return position; }

    void Press(Vec2 p) { Set(true, false, false, p); }
    void HoldAt(Vec2 p) { Set(false, true, false, p); }
    // The pointer stays where it was last placed; a release does not move it.
    void Release() { Set(false, false, true, position); }

private:
    void Set(bool c, bool h, bool r, Vec2 p) {
        clicked = c;
        held = h;
        released = r;
        position = p;
    }
};

// Bundles a detector with its input and frame event and logs drag starts and ends in order. The
// listeners capture this object's address, so it must stay where it was built and not be copied or
// moved.
struct DragRecorder {
    engine::Event<> frame;
    FakeInput input;
    // Declared after the event and the input it refers to: members are built in this order and
    // destroyed in reverse, so both outlive the detector.
    MyServices::InputDragDetector detector{&input, 5.f, frame};
    std::vector<std::string> calls;
    DragRecorder() {
        detector.OnBeganDrag.AddListener([this] { calls.push_back("began"); });
        detector.OnEndedDrag.AddListener([this] { calls.push_back("ended"); });
    }
    void Tick() { frame.Invoke(); }
};

} // namespace

TEST(InputDragDetector, ThresholdIsCheckedPerAxisAndOnlyExceedingItStartsADrag) {
    struct Case {
        Vec2 moved;
        bool drags;
    };
    // The threshold is 5. Moving (4, 4) covers about 5.7 in a straight line but only 4 on each
    // axis, so it does not count. Exactly 5 is not enough either, while 5.5 in the negative
    // direction is.
    for (const Case& c : {Case{{4.f, 4.f}, false}, Case{{5.f, -5.f}, false}, Case{{6.f, 0.f}, true},
                          Case{{0.f, -5.5f}, true}}) {
        DragRecorder r;
        r.input.Press({100.f, 100.f});
        r.Tick();
        r.input.HoldAt(Vec2(100.f) + c.moved);
        r.Tick();
        EXPECT_EQ(r.detector.IsDragging(), c.drags) << c.moved.x << "," << c.moved.y;
        EXPECT_EQ(r.calls.size(), c.drags ? 1u : 0u);
    }
}

TEST(InputDragDetector, FirstMovementIsMeasuredFromThePressAndTotalsLagOneFrame) {
    DragRecorder r;
    r.input.Press({100.f, 100.f});
    r.Tick();
    // Ten units to the right pass the threshold, yet this frame just switches dragging on and
    // leaves both amounts at zero.
    r.input.HoldAt({110.f, 100.f});
    r.Tick(); // the drag begins here; nothing is measured yet
    EXPECT_TRUE(r.detector.IsDragging());
    EXPECT_EQ(r.detector.PrevTouchDragAmount(), Vec2(0.f));
    // The first measured step runs from the press at (100, 100), not from the previous (110, 100),
    // so no movement is lost. After that the per-frame amount is taken from the last position,
    // giving (5, 0), while the total grows to (20, 3).
    r.input.HoldAt({115.f, 103.f});
    r.Tick();
    EXPECT_EQ(r.detector.PrevTouchDragAmount(), Vec2(15.f, 3.f)) << "measured from the press position";
    EXPECT_EQ(r.detector.InitTouchDragAmount(), Vec2(15.f, 3.f));
    r.input.HoldAt({120.f, 103.f});
    r.Tick();
    EXPECT_EQ(r.detector.PrevTouchDragAmount(), Vec2(5.f, 0.f));
    EXPECT_EQ(r.detector.InitTouchDragAmount(), Vec2(20.f, 3.f));
    r.input.Release();
    r.Tick();
    EXPECT_FALSE(r.detector.IsDragging());
    // The total is cleared on release, so a listener that needs it has to read it earlier.
    EXPECT_EQ(r.detector.InitTouchDragAmount(), Vec2(0.f));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"began", "ended"}));
}

TEST(InputDragDetector, ReleaseWithoutDragEndsNothingAndAPressWinsOverEverything) {
    DragRecorder r;
    r.input.Press({0.f, 0.f});
    r.Tick();
    r.input.Release();
    r.Tick();
    EXPECT_TRUE(r.calls.empty()) << "no drag, so no end of one";

    // Dragging, then a frame that reports a press and a release at once: the press restarts the
    // gesture and the release is not seen.
    r.input.Press({0.f, 0.f});
    r.Tick();
    r.input.HoldAt({50.f, 0.f});
    r.Tick();
    ASSERT_TRUE(r.detector.IsDragging());
    // Sets the flags directly, and leaves the pointer far from the old gesture. Since the press is
    // handled first, the drag neither ends nor begins again, and the log still holds the single
    // start.
    r.input.clicked = r.input.released = true;
    r.input.position = {200.f, 200.f};
    r.Tick();
    EXPECT_TRUE(r.detector.IsDragging());
    EXPECT_EQ(r.calls, (std::vector<std::string>{"began"}));
}

TEST(InputDragDetector, DisabledDetectionChangesNothingNotEvenOnRelease) {
    DragRecorder r;
    r.input.Press({0.f, 0.f});
    r.Tick();
    r.input.HoldAt({30.f, 0.f});
    r.Tick();
    ASSERT_TRUE(r.detector.IsDragging());
    // While detection is off, ticks are ignored and the drag state is frozen, not cleared.
    r.detector.ChangeDetection(false);
    r.input.Release();
    r.Tick();
    EXPECT_TRUE(r.detector.IsDragging());
    r.detector.ChangeDetection(true);
    // The fake still reports the release, so the first tick after enabling ends the drag. A
    // release that had already passed would not be seen.
    r.Tick();
    EXPECT_FALSE(r.detector.IsDragging());
    EXPECT_EQ(r.calls, (std::vector<std::string>{"began", "ended"}));
}

TEST(InputDragDetector, OutlivesOrPrecedesItsFrameEventSafely) {
    engine::Event<> frame;
    // The inner scope destroys the detector while its frame event lives on.
    FakeInput input;
    { MyServices::InputDragDetector detector(&input, 5.f, frame); }
    input.Press({1.f, 1.f});
    frame.Invoke(); // the gone detector's listener is skipped
    // After the event has fired, the dead listener is no longer counted.
    EXPECT_EQ(frame.ListenerCount(), 0);
}

// Runs the input services against an engine with a simulated pointer. Attach is called first in
// each test, as it selects the device and sets the editor flag before any frame runs.
class InputServicesTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ScriptedInput* touches = nullptr;
    void Attach(engine::ScriptedInput::Pointer pointer, bool editor) {
        engine::Input::Of(engine).SetEditor(editor);
        touches = &engine::ScriptedInput::Attach(engine, pointer);
    }
    void Frame() { engine.RunFrame(1.f / 60.f); }
};

TEST_F(InputServicesTest, PhoneFollowsTheFirstFingerOnly) {
    Attach(engine::ScriptedInput::Pointer::Touch, false);
    MyServices::MobileInputService input;
    Frame();
    EXPECT_FALSE(input.WasClicked() || input.IsHold() || input.WasReleased());
    EXPECT_EQ(input.GetInputPos(), Vec2(0.f));

    // The queued steps play out over the frames: press, move, rest, release. The second finger
    // lands far away at the start, so following the wrong finger would show in the position.
    touches->Press({100.f, 200.f});
    touches->TouchWithFinger(1, engine::InputEvent::Type::TouchDown, {900.f, 900.f});
    touches->MoveTo({120.f, 210.f}).Wait(1).Release();
    Frame();
    EXPECT_TRUE(input.WasClicked());
    EXPECT_EQ(input.GetInputPos(), Vec2(100.f, 200.f)) << "the second finger does not steer";
    Frame();
    EXPECT_TRUE(input.IsHold());
    EXPECT_EQ(input.GetInputPos(), Vec2(120.f, 210.f));
    Frame();
    EXPECT_TRUE(input.IsHold()) << "resting counts as held";
    Frame();
    EXPECT_TRUE(input.WasReleased());
    EXPECT_FALSE(input.IsHold());
}

TEST_F(InputServicesTest, ACancelledTouchIsNeitherHeldNorReleased) {
    Attach(engine::ScriptedInput::Pointer::Touch, false);
    MyServices::MobileInputService input;
    // The cancel arrives in the second frame. A gesture can thus end without a release, and code
    // that waits for one must not depend on it.
    touches->Press({10.f, 10.f}).Cancel();
    Frame();
    ASSERT_TRUE(input.WasClicked());
    Frame();
    EXPECT_FALSE(input.IsHold());
    EXPECT_FALSE(input.WasReleased());
}

TEST_F(InputServicesTest, DesktopUsesTheLeftButtonAndReportsAPositionOnlyWhileHeld) {
    Attach(engine::ScriptedInput::Pointer::Mouse, true);
    MyServices::StandaloneInputService input;
    touches->Press({300.f, 400.f}).MoveTo({310.f, 400.f}).Release();
    Frame();
    EXPECT_TRUE(input.WasClicked());
    EXPECT_TRUE(input.IsFireButtonDown());
    EXPECT_EQ(input.GetInputPos(), Vec2(300.f, 400.f));
    Frame();
    EXPECT_TRUE(input.IsHold());
    EXPECT_EQ(input.GetInputPos(), Vec2(310.f, 400.f));
    Frame();
    EXPECT_TRUE(input.WasReleased());
    EXPECT_TRUE(input.IsFireButtonUp());
    // The button was last at (310, 400), but in the release frame the service already answers
    // zero, so the end position has to be remembered from the frame before.
    EXPECT_EQ(input.GetInputPos(), Vec2(0.f)) << "released: no pointer";
}

TEST_F(InputServicesTest, PerFrameUpdateAnnouncesReleaseBeforePress) {
    Attach(engine::ScriptedInput::Pointer::Touch, false);
    FakeInput input;
    std::vector<std::string> calls;
    input.OnTouched.AddListener([&] { calls.push_back("touched"); });
    input.OnReleased.AddListener([&] { calls.push_back("released"); });
    // With both flags set in one frame, the old touch is closed before the new one is announced.
    // The opposite order would end the touch that has just begun.
    input.clicked = input.released = true;
    input.OnUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"released", "touched"}));
}

TEST_F(InputServicesTest, RealTouchesDriveADragThroughTheDetector) {
    Attach(engine::ScriptedInput::Pointer::Touch, false);
    MyServices::MobileInputService input;
    engine::Event<> frame;
    MyServices::InputDragDetector detector(&input, 5.f, frame);
    int began = 0, ended = 0;
    detector.OnBeganDrag.AddListener([&] { ++began; });
    detector.OnEndedDrag.AddListener([&] { ++ended; });
    touches->Drag({100.f, 100.f}, {200.f, 100.f}, 10);
    // Runs a few frames more than the 10 given to the drag, so that the press and the release fit
    // in as well.
    for (int i = 0; i < 14; ++i) {
        // The engine frame comes first so that the detector reads this frame's touch state and not
        // the previous one.
        Frame();
        frame.Invoke();
    }
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}
