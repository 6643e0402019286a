// SDL events into the engine's input: coordinates, finger ids and what a lost focus releases. SDL's event
// structs are filled by hand, so no window is needed.
#if AIRSTRIKE_HAS_SDL
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Feeds hand-filled SDL events to an SDL input backend and checks what the engine's Input reports
// for them. The helpers zero an event and set just the fields a test needs; the fixture owns the
// engine, borrows its Input and adds one backend with a fixed window size. The order is Handle or
// ReleaseAll first, then Frame, then reading Input. Presses, releases and scroll deltas are
// one-frame states, so they have to be read before the next Frame call.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Finger positions are fractions of the window counted from the top-left, not points as for the
// mouse. In the fixture's window (0.25, 0.75) becomes x = 0.25 * 540 = 135 and y = (1 - 0.75) *
// 960 = 240.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &Input::Of(engine);
        // The unique_ptr hands the backend over, so the pointer kept here only borrows it. The
        // cast down is valid because the object is created as an SdlInput in the same expression.
        backend = static_cast<SdlInput*>(&input->AddBackend(std::make_unique<SdlInput>()));
        // A high-DPI window: 270 x 480 points drawn at 540 x 960 pixels.
        backend->SetWindowSize(Vec2(270.f, 480.f), Vec2(540.f, 960.f));
    }
    void Frame() { engine.RunFrame(1.f / 60.f); }

    Engine engine;
    Input* input = nullptr;
    SdlInput* backend = nullptr;
};

TEST_F(SdlInputTest, PointsFromTheTopLeftBecomePixelsFromTheBottomLeft) {
    // Two pixels to a point on both axes, and y turned over: (100, 120) gives x = 200 and y = 960
    // - 240 = 720.
    struct Case {
        int x, y;
        Vec2 expected;
    } cases[] = {{0, 0, {0.f, 960.f}}, {270, 480, {540.f, 0.f}}, {100, 120, {200.f, 720.f}}};
    for (const Case& c : cases) {
        backend->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
        Frame();
        EXPECT_EQ(input->MousePosition(), c.expected) << c.x << "," << c.y;
        // Letting go makes the next case start with a fresh press.
        backend->Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y));
        Frame();
    }
}

TEST_F(SdlInputTest, MouseButtonsMapToLeftRightMiddleAndAClickBetweenFramesIsSeen) {
    // Right stays down while left goes down and up before any frame has run. Code that only looked
    // at the state at frame time would miss the left click.
    backend->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    backend->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    backend->Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    // SDL numbers the middle button 2 and the right one 3, while Input has right at 1 and middle
    // at 2, so subtracting one from SDL's number would swap them.
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_FALSE(input->GetMouseButton(2));
    Frame();
    EXPECT_TRUE(input->GetMouseButtonUp(0)) << "the release waits for the next frame";
}

TEST_F(SdlInputTest, TheWheelTurnsAtTheMouseAndFlippedDevicesAreTurnedBack) {
    // The wheel event below is given no position, so a click puts the mouse at a known place
    // first.
    backend->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 120));
    backend->Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 120));
    Frame();
    // The second frame lets the click's release pass before the wheel turns.
    Frame();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 0.f;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    EXPECT_TRUE(backend->Handle(wheel));
    // A flipped device reports the opposite sign, so -0.5 counts as +0.5. Both events fall in one
    // frame and add up: 1.5 + 0.5 = 2.
    wheel.wheel.preciseY = -0.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    backend->Handle(wheel);
    Frame();
    EXPECT_EQ(input->MouseScrollDelta(), Vec2(0.f, 2.f));
    EXPECT_EQ(input->MousePosition(), Vec2(200.f, 720.f));
    // Without a new wheel event the delta drops back to zero after one frame.
    Frame();
    EXPECT_EQ(input->MouseScrollDelta(), Vec2(0.f));
}

TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReusedAndFractionsBecomePixels) {
    // SDL's finger ids can be any number; the engine's are handed out from 0 in the order the
    // fingers land.
    backend->Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    backend->Handle(Finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(0).position, Vec2(135.f, 240.f));
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);

    backend->Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    // Two frames give the lifted finger time to be reported and then dropped before another one
    // lands.
    Frame();
    Frame();
    backend->Handle(Finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f));
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    // A touch's index is not its id: the finger still held has id 1 but has moved up to index 0,
    // and the newcomer with id 0 follows it.
    EXPECT_EQ(input->GetTouch(1).fingerId, 0) << "the freed id goes to the next finger";
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldButtonsAndCancelsFingers) {
    backend->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50));
    backend->Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Frame();
    ASSERT_TRUE(input->GetMouseButton(0));
    backend->ReleaseAll();
    Frame();
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    EXPECT_FALSE(input->GetMouseButton(0));
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Canceled) << "a cancelled finger is not a release";
    backend->ReleaseAll();
    Frame();
    EXPECT_FALSE(input->GetMouseButtonUp(0)) << "nothing is held any more, so nothing is released twice";
    EXPECT_EQ(input->TouchCount(), 0);
}

TEST_F(SdlInputTest, TypedTextAndEditingKeysReachTheInputString) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ace", sizeof(text.text.text));
    backend->Handle(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The scancode stays zero here, so the text part must go by the key symbol alone.
    key.key.keysym.sym = SDLK_BACKSPACE;
    backend->Handle(key);
    key.key.keysym.sym = SDLK_RETURN;
    backend->Handle(key);
    key.key.keysym.sym = SDLK_F11;
    EXPECT_FALSE(backend->Handle(key)) << "window keys are left to the window";
    Frame();
    // Typed text and editing keys share one string in order of arrival, with backspace kept as a
    // character rather than applied to the text.
    EXPECT_EQ(input->InputString(), "Ace\b\n");
}

// Fills the scancode, which names a key by its place, and sets a symbol only for Return, where the
// text input needs one.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    // The key of that place on a US layout; SDL's own lookup needs the video subsystem.
    e.key.keysym.sym = code == SDL_SCANCODE_RETURN ? SDLK_RETURN : SDLK_UNKNOWN;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(SdlInputTest, KeysGoByTheirPlaceOnceEachAndLosingFocusLetsThemGo) {
    backend->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    backend->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::W));
    EXPECT_TRUE(input->GetKeyDown(Key::Space));
    EXPECT_EQ(input->LastDevice(), InputDevice::Keyboard);
    backend->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true));
    backend->Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_FALSE(input->GetKeyDown(Key::W)) << "a held key's repeats are not presses";
    EXPECT_TRUE(input->GetKey(Key::W));
    EXPECT_TRUE(input->GetKeyUp(Key::Space));
    backend->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::Enter));
    EXPECT_EQ(input->InputString(), "\n") << "text fields still hear the submit";
    // W and Enter are both still down at this point, since neither has had a key-up event.
    backend->ReleaseAll();
    Frame();
    EXPECT_TRUE(input->GetKeyUp(Key::W));
    EXPECT_FALSE(input->GetKey(Key::Enter));
}

TEST_F(SdlInputTest, AControllerPluggedInIsOpenedReadInTheCommonLayoutAndClosedWhenPulled) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative index means nothing was attached. A joystick that SDL does not take for a game
    // controller is detached again before the test is skipped.
    if (device < 0 || !SDL_IsGameController(device)) {
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
        GTEST_SKIP() << "this SDL offers no virtual game controller: " << SDL_GetError();
    }
    // The added event names a controller by its device index, while the button, axis and removed
    // events use this instance id.
    const int id = SDL_JoystickGetDeviceInstanceID(device);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = device;
    backend->Handle(added);
    backend->Handle(added);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = id;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    backend->Handle(button);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = id;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical axes grow downwards, so the lowest value is fully up. Dividing by 32767 and
    // negating would give slightly more than 1; the check below wants exactly the end of the
    // range.
    axis.caxis.value = -32768;
    backend->Handle(axis);
    Frame();
    ASSERT_EQ(input->GamepadCount(), 1) << "announced twice, opened once";
    EXPECT_TRUE(input->GetGamepadButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(input->GetGamepadAxis(GamepadAxis::LeftY), 1.f) << "pushed away from the player is up";
    EXPECT_EQ(input->LastDevice(), InputDevice::Gamepad);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    // No button-up is ever sent for A, so the removal itself has to clear it.
    backend->Handle(removed);
    Frame();
    EXPECT_EQ(input->GamepadCount(), 0);
    EXPECT_FALSE(input->GetGamepadButton(GamepadButton::A));
    SDL_JoystickDetachVirtual(device);
}

} // namespace
#endif
