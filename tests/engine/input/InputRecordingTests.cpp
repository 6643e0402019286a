/*
 * Tests the text format of input recordings and the round trip from a live run to its replay.
 * Three tests work on text alone: records written line by line must parse back the same, malformed
 * text must be refused with a matching message, and a file cut off mid-line must keep its whole
 * lines. The last one runs a scripted session with a recorder attached, parses the file it wrote,
 * and plays it into a second engine. Both runs are reduced to one string per frame, and these
 * strings must agree frame by frame.
 */
#include "engine/input/InputPlayback.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace recording_test {
namespace {

using Entry = InputRecording::Entry;

// Wraps an input event as an entry of kind Event. Fields that belong to the other kinds, such as
// the step or the screen size, keep their defaults.
Entry EventAt(int64_t frame, InputEvent event) {
    Entry e;
    e.kind = Entry::Kind::Event;
    e.frame = frame;
    e.event = std::move(event);
    return e;
}

std::string Header(const std::vector<InputRecording::StoredFile>& files = {}) {
    std::string out, error;
    EXPECT_TRUE(InputRecording::HeaderText({{"seed", "42"}, {"build", "abc-dirty"}}, files, out, error))
        << error;
    return out;
}

// What the input shows in a frame, for comparing a run with its replay.
std::string FrameState(const Input& input) {
    std::string s;
    for (const Touch& t : input.Touches())
        s += std::to_string(t.fingerId) + ToString(t.phase) + std::to_string(t.position.x) + "," +
             std::to_string(t.position.y) + ";";
    // Held, pressed and released are written as three digits per button, so a press that shifts by
    // one frame changes the string even if the button ends up in the same state.
    for (int b = 0; b < Input::kMouseButtons; ++b)
        s += std::to_string(input.GetMouseButton(b)) + std::to_string(input.GetMouseButtonDown(b)) +
             std::to_string(input.GetMouseButtonUp(b));
    s += std::to_string(input.MousePosition().x) + "," + std::to_string(input.MousePosition().y) + "|" +
         input.InputString() + "|" + std::to_string(input.MouseScrollDelta().y);
    return s;
}

TEST(InputRecording, EveryRecordReadsBackAsItWasWritten) {
    std::vector<Entry> entries;
    Entry step;
    step.kind = Entry::Kind::Step;
    step.frame = 1;
    step.step = 0.0173f;
    entries.push_back(step);
    Entry screen;
    screen.kind = Entry::Kind::Screen;
    screen.frame = 1;
    screen.width = 540;
    screen.height = 960;
    entries.push_back(screen);
    // Negative zero is chosen because it compares equal to zero: losing its sign on the way
    // through the text shows only in the bits, which are checked at the end.
    entries.push_back(EventAt(3, InputEvent::Touch(InputEvent::Type::TouchDown, 2, {10.25f, -0.f})));
    entries.push_back(EventAt(3, InputEvent::Mouse(InputEvent::Type::MouseUp, 1, {1e-7f, 959.999f})));
    entries.push_back(EventAt(4, InputEvent::Wheel({5, 6}, {0.125f, -3.f})));
    // The text holds a space, a newline, a backspace and a two-byte UTF-8 character. Fields are
    // split by spaces and records by newlines, so none of these could stand raw in a record.
    entries.push_back(EventAt(4, InputEvent::Typed("a b\n\b\xc3\xa9")));
    entries.push_back(EventAt(5, InputEvent::Resize({800, 600})));
    entries.push_back(EventAt(6, InputEvent::KeyEvent(true, Key::Escape)));
    entries.push_back(EventAt(6, InputEvent::Gamepad(InputEvent::Type::GamepadAdded, 70000)));
    entries.push_back(EventAt(7, InputEvent::GamepadAxisEvent(70000, GamepadAxis::LeftY, -0.3f)));
    entries.push_back(EventAt(7, InputEvent::GamepadButtonEvent(false, 70000, GamepadButton::Start)));
    Entry pause;
    pause.kind = Entry::Kind::Pause;
    pause.frame = 9;
    pause.paused = true;
    entries.push_back(pause);
    Entry progress;
    progress.kind = Entry::Kind::Progress;
    progress.frame = 11;
    entries.push_back(progress);

    // One file's content has a newline of its own and the other is empty; both have to survive a
    // header made of lines.
    std::string text = Header({{"data.json", "{\"a\":1}\n"}, {"empty.txt", ""}});
    for (const Entry& e : entries)
        text += InputRecording::EntryLine(e);
    // The end frame must not lie before the last record: 12 here, after the progress entry at 11.
    text += InputRecording::EndText(12, {{"save", "sha256:00ff"}});

    const auto parsed = InputRecording::Parse(text);
    ASSERT_TRUE(parsed.recording) << parsed.error;
    const InputRecording& r = *parsed.recording;
    EXPECT_EQ(r.Fact("seed"), "42");
    EXPECT_EQ(r.Fact("build"), "abc-dirty");
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0].bytes, "{\"a\":1}\n");
    EXPECT_EQ(r.files[1].bytes, "");
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.tornTail);
    EXPECT_EQ(r.endFrame, 12);
    EXPECT_EQ(r.Result("save"), "sha256:00ff");
    ASSERT_EQ(r.entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries are compared through their written lines, which would hide a field the writer
        // itself drops. The text, and below it some codes and values, are therefore also compared
        // directly.
        EXPECT_EQ(InputRecording::EntryLine(r.entries[i]), InputRecording::EntryLine(entries[i])) << i;
        EXPECT_EQ(r.entries[i].event.text, entries[i].event.text) << i;
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(r.entries[2].event.position.y), std::bit_cast<uint32_t>(-0.f))
        << "floats keep their exact bits";
    // Indexes 2, 9 and 10 are places in the list built above: the touch, the axis and the
    // controller button. Inserting an entry before them shifts these checks.
    EXPECT_EQ(r.entries[9].event.code, static_cast<int>(GamepadAxis::LeftY));
    EXPECT_EQ(r.entries[9].event.value, -0.3f);
    EXPECT_EQ(r.entries[10].event.code, static_cast<int>(GamepadButton::Start));
}

TEST(InputRecording, ADamagedFileIsRefusedNamingTheLineAndTheFault) {
    const std::string head = Header();
    const std::string end = "end 5\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    // The first cases spoil the header; the rest follow a valid one. Numbers in hexadecimal are
    // the bits of floats: 7fc00000 is NaN, while 7f000000 is about 1.7e38, finite yet refused with
    // the same message. bf800000 is a step of -1, and 40000000 an axis position of 2. The 600
    // digits of text stand for 300 bytes, over the limit of 256.
    const std::vector<Case> cases = {
        {"", "not an airstrike recording"},
        {"PK\x03\x04 zip\n", "line 1: not an airstrike recording"},
        {"airstrike-replay 9\nbegin\n", "another format version"},
        {"airstrike-replay 1\nfact seed 1\n", "ends before its header does"},
        {"airstrike-replay 1\nfact seed\nbegin\n", "expected a fact"},
        {"airstrike-replay 1\nfact Seed! 1\nbegin\n", "plain name"},
        {"airstrike-replay 1\nfile ../data.json e30=\nbegin\n", "plain file name"},
        {"airstrike-replay 1\nfile data.json not*base64\nbegin\n", "not valid Base64"},
        {head + "e 0 down 0 0 0 0 0 -\n", "line 5: a record needs a frame number"},
        {head + "e 5 down 0 0 0 0 0 -\ne 4 down 0 0 0 0 0 -\n", "frame 4 comes after frame 5"},
        {head + "e 5 jump 0 0 0 0 0 -\n", "unknown kind 'jump'"},
        {head + "e 5 down 99 0 0 0 0 -\n", "pointer must be"},
        {head + "e 5 key-down 50 0 0 0 0 -\n", "key must be"},
        {head + "e 5 pad-down 3 0 0 0 0 -\n", "a controller event has a button or axis"},
        {head + "e 5 key-up 3 0 0 0 0 - 1 0\n", "a controller event has a button or axis"},
        {head + "e 5 pad-axis 3 0 0 0 0 - 6 0\n", "button or axis, or its position, is out of range"},
        {head + "e 5 pad-axis 3 0 0 0 0 - 0 40000000\n", "out of range"},
        {head + "e 5 down 0 7fc00000 0 0 0 -\n", "not a finite number"},
        {head + "e 5 down 0 7f000000 0 0 0 -\n", "not a finite number"},
        {head + "e 5 text 0 0 0 0 0 " + std::string(600, 'a') + "\n", "at most 256 bytes"},
        {head + "e 5 text 0 0 0 0 0 zz\n", "hexadecimal"},
        {head + "t 5 bf800000\n", "frame step"},
        {head + "s 5 0 100\n", "screen size"},
        {head + "p 5 2\n", "not a record"},
        {head + "e 5 down 0 0 0 0 0\n", "not a record"},
        {head + "\n", "an empty line"},
        {head + "e 9 down 0 0 0 0 0 -\n" + end, "end comes before"},
        {head + end + "e 6 down 0 0 0 0 0 -\n", "only results may follow the end"},
    };
    for (const Case& c : cases) {
        const auto parsed = InputRecording::Parse(c.text);
        EXPECT_FALSE(parsed.recording) << c.text;
        EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << c.text << " gave: " << parsed.error;
        // A search from the back limited to position 0 matches only at the start, so each message
        // must begin with its line.
        EXPECT_EQ(parsed.error.rfind("line ", 0), 0u) << parsed.error;
    }
}

TEST(InputRecording, ARunCutOffMidLineKeepsEveryWholeLineAndHasNoEnd) {
    // The last record has no newline, so it counts as torn and is dropped without an error. Two
    // entries remain and the last frame is 6, not 7.
    const std::string text = Header() + "e 5 down 0 0 0 0 0 -\ne 6 up 0 0 0 0 0 -\ne 7 do";
    const auto parsed = InputRecording::Parse(text);
    ASSERT_TRUE(parsed.recording) << parsed.error;
    EXPECT_TRUE(parsed.recording->tornTail);
    EXPECT_FALSE(parsed.recording->finished);
    EXPECT_EQ(parsed.recording->entries.size(), 2u);
    EXPECT_EQ(parsed.recording->LastEntryFrame(), 6);
}

// A scripted session heard at the input, then played into a fresh engine, shows the same input state in
// every frame, including events that had to wait for a later frame and a live device that keeps pushing.
TEST(InputRecording, APlaybackRepeatsEveryFrameOfTheRecordedInput) {
    // mkdtemp writes the directory's name over the X's, so this must be a writable array; it is
    // used again for the path and the removal.
    char pattern[] = "/tmp/airstrike-recording-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/run.rep";
    constexpr int kFrames = 40;
    // A window's frames each take their own time; the replay must step by exactly those.
    auto stepOf = [](int f) { return f < 10 ? 1.f / 60.f : 0.01f + 0.0007f * static_cast<float>(f % 7); };
    std::vector<std::string> recorded;
    {
        Engine engine;
        Input& input = Input::Of(engine);
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, Header(), error)) << error;
        recorder.Attach(engine);
        auto& driver = ScriptedInput::Attach(engine, ScriptedInput::Pointer::Touch);
        driver.Tap({10, 10}).Drag({100, 100}, {300, 200}, 6).Wait(2).Type("ok\n").Scroll({5, 5}, {0, 2});
        driver.TouchWithFinger(1, InputEvent::Type::TouchDown, {50, 50});
        driver.Wait(3).TouchWithFinger(1, InputEvent::Type::TouchUp, {60, 50});
        for (int f = 1; f <= kFrames; ++f) {
            // The recorder is told each frame's step and size before the frame runs. From frame 10
            // on the step varies: frame 13 gives 13 % 7 = 6, so 0.01 + 0.0042 = 0.0142 seconds.
            // The size changes once, at frame 30.
            recorder.BeforeFrame(f, stepOf(f), f < 30 ? 1080 : 720, f < 30 ? 1920 : 1280);
            // Pushed between frames, as the window's event pump does; a down and up of one frame.
            if (f == 20) {
                input.Push(InputEvent::Mouse(InputEvent::Type::MouseDown, 0, {7, 8}));
                input.Push(InputEvent::Mouse(InputEvent::Type::MouseUp, 0, {7, 8}));
            }
            engine.RunFrame(stepOf(f));
            recorded.push_back(FrameState(input));
        }
        recorder.Finish(kFrames, {});
    }
    const auto text = FileSystem::ReadAllText(path);
    ASSERT_TRUE(text);
    auto parsed = InputRecording::Parse(*text);
    ASSERT_TRUE(parsed.recording) << parsed.error;
    EXPECT_EQ(parsed.recording->endFrame, kFrames);

    Engine engine;
    Input& input = Input::Of(engine);
    auto& playback = InputPlayback::Attach(engine, *parsed.recording);
    // A live device keeps pushing during a replay; none of it may reach the game.
    auto& live = ScriptedInput::Attach(engine, ScriptedInput::Pointer::Touch);
    // Held for the whole replay at a place the recorded script does not use, so a leaked touch
    // would show up in the frame strings.
    live.Hold({999, 999}, kFrames);
    for (int f = 1; f <= kFrames; ++f) {
        const auto start = playback.BeforeFrame(f);
        // The step is compared by its bits, since even a tiny rounding would let the replay's time
        // drift from the run's.
        EXPECT_EQ(std::bit_cast<uint32_t>(start.step), std::bit_cast<uint32_t>(stepOf(f))) << "frame " << f;
        EXPECT_EQ(start.width, f < 30 ? 1080 : 720);
        EXPECT_EQ(start.height, f < 30 ? 1920 : 1280);
        if (f == 20)
            input.Push(InputEvent::Mouse(InputEvent::Type::MouseDown, 2, {1, 1}));
        engine.RunFrame(start.step);
        // Frames count from 1 and the list from 0. The loop stops at the first difference, as
        // later frames would mostly repeat it.
        ASSERT_EQ(FrameState(input), recorded[static_cast<size_t>(f - 1)]) << "frame " << f;
    }
    EXPECT_TRUE(playback.Exhausted());
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace recording_test
