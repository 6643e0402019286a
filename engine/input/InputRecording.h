#pragma once
#include "engine/input/Input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct RecordingParseResult;

// A run's input as the engine heard it, frame by frame, and what a replay needs to start where the run
// started. The file is text, one record per line, written as the run goes so a run that crashes still
// leaves everything up to its last frame:
//
//   airstrike-replay 1
//   fact seed 42                       named facts of the run (seed, content and build it ran on, ...)
//   file data.json <base64>            the data folder's files as the run found them
//   begin
//   t 1 3c888889                       from frame 1 on, each frame steps 1/60 s (the float's bits)
//   s 1 1080 1920                      from frame 1 on, the screen is 1080x1920 pixels
//   e 95 mouse-down 0 44070000 44f00000 0 0 -
//   e 97 key-down 28 0 0 0 0 -           a key by its place (the engine's Key)
//   e 99 pad-axis 3 0 0 0 0 - 0 3f000000 controller 3's left stick half way right
//   p 400 1                            the application pauses just before frame 400 runs
//   f 420                              the run got as far as frame 420
//   end 1200                           the run ended after frame 1200
//   result save 9f86d081...            what the run ended with, for the replay to compare
//
// Floats are written as the hexadecimal bits of the float, so a replay hands the engine exactly the
// values the run had. The file is outside input when it is read back: every field is checked and
// every size is bounded, and anything wrong is refused naming the line.
class InputRecording {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kMagic = "airstrike-replay";
    // Bounds on what a reader accepts.
    static constexpr size_t kMaxFileBytes = size_t{512} << 20;
    static constexpr size_t kMaxStoredFileBytes = size_t{8} << 20;
    static constexpr size_t kMaxStoredFiles = 32;
    static constexpr size_t kMaxFacts = 64;
    static constexpr size_t kMaxFactBytes = 512;
    static constexpr size_t kMaxTextBytes = 256;
    static constexpr int kMaxPointerId = 63;
    static constexpr int64_t kMaxFrame = int64_t{1} << 40;

    struct Entry {
        // Progress only marks that the run got this far (written every second, so a replay of a run
        // that crashed knows how far it went).
        enum class Kind { Event, Step, Screen, Pause, Progress };
        Kind kind = Kind::Event;
        int64_t frame = 0;
        // Event: what arrived for this frame.
        InputEvent event;
        // Step: the unscaled time of this frame and the ones after it, until the next step entry.
        float step = 0.f;
        // Screen: the screen in pixels from this frame on.
        int width = 0;
        int height = 0;
        // Pause: sent to the game just before this frame runs.
        bool paused = false;
    };

    struct StoredFile {
        std::string name;
        std::string bytes;
    };

    std::vector<std::pair<std::string, std::string>> facts;
    std::vector<StoredFile> files;
    // In frame order.
    std::vector<Entry> entries;
    // Whether the run reached its end (a crashed or killed run leaves no end line).
    bool finished = false;
    int64_t endFrame = 0;
    std::vector<std::pair<std::string, std::string>> results;
    // The last line was torn (the run was cut off while writing it); it was left out.
    bool tornTail = false;

    // The value of a fact or result; empty when there is none.
    std::string Fact(std::string_view name) const;
    std::string Result(std::string_view name) const;
    // The last frame anything was recorded for.
    int64_t LastEntryFrame() const { return entries.empty() ? 0 : entries.back().frame; }

    // ---- writing: each returns whole lines ----
    // Everything before the first frame. False (with the reason) for a fact or file that cannot be
    // written in a form the reader takes back.
    static bool HeaderText(const std::vector<std::pair<std::string, std::string>>& facts,
                           const std::vector<StoredFile>& files, std::string& out, std::string& error);
    static std::string EntryLine(const Entry& entry);
    static std::string EndText(int64_t endFrame,
                               const std::vector<std::pair<std::string, std::string>>& results);

    // ---- reading ----
    static RecordingParseResult Parse(std::string_view text);

    // A fact's or stored file's name: 1 to 32 of a-z, 0-9, '-', '_' and '.', not starting with a dot (so
    // never a path). A value: printable ASCII without spaces or line breaks, at most kMaxFactBytes.
    static bool ValidName(std::string_view name);
    static bool ValidValue(std::string_view value);
};

struct RecordingParseResult {
    std::optional<InputRecording> recording;
    // Empty on success; otherwise names the line and what is wrong with it.
    std::string error;
};

} // namespace engine
