/*
 * Writes a run's input as lines of text and reads such text back into an InputRecording.
 * HeaderText, EntryLine and EndText keep no state, so the caller puts their text together in that
 * order: header, entries, end. Parse hands the text to a Reader, which makes one pass through
 * magic line, facts and files, 'begin', entries and, if the run got that far, the end and its
 * results. The first wrong line stops it with an error and no recording. Writer and reader share
 * the type names, the name and value checks and the limits, so a change to a line's layout has to
 * be made on both sides.
 */
#include "engine/input/InputRecording.h"

#include "engine/platform/Crypto.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {
namespace recording_format {

// The event kinds by the names the file uses. The switch has no default, so a new kind of input event
// does not build until it has a name here and in kAllTypes. A kind whose fields fit an event line (a
// key's code in `id`, an axis in `wheel`, a name in `text`) needs nothing more; one that carries a field
// of its own adds it to the line and raises kVersion.
const char* TypeName(InputEvent::Type type) {
    switch (type) {
    case InputEvent::Type::TouchDown:
        return "down";
    case InputEvent::Type::TouchMove:
        return "move";
    case InputEvent::Type::TouchUp:
        return "up";
    case InputEvent::Type::TouchCancel:
        return "cancel";
    case InputEvent::Type::MouseDown:
        return "mouse-down";
    case InputEvent::Type::MouseUp:
        return "mouse-up";
    case InputEvent::Type::MouseMove:
        return "mouse-move";
    case InputEvent::Type::MouseWheel:
        return "wheel";
    case InputEvent::Type::Text:
        return "text";
    case InputEvent::Type::ScreenSize:
        return "size";
    case InputEvent::Type::KeyDown:
        return "key-down";
    case InputEvent::Type::KeyUp:
        return "key-up";
    case InputEvent::Type::GamepadAdded:
        return "pad-added";
    case InputEvent::Type::GamepadRemoved:
        return "pad-removed";
    case InputEvent::Type::GamepadButtonDown:
        return "pad-down";
    case InputEvent::Type::GamepadButtonUp:
        return "pad-up";
    case InputEvent::Type::GamepadAxisMotion:
        return "pad-axis";
    }
    // Reached only for a number that is no enumerator. No kind in kAllTypes has this name, so a
    // line carrying it is refused on reading.
    return "?";
}

// TypeByName searches this list. A kind left out of it still builds and is still written, but its
// lines are then refused as an unknown kind.
constexpr InputEvent::Type kAllTypes[] = {InputEvent::Type::TouchDown,
                                          InputEvent::Type::TouchMove,
                                          InputEvent::Type::TouchUp,
                                          InputEvent::Type::TouchCancel,
                                          InputEvent::Type::MouseDown,
                                          InputEvent::Type::MouseUp,
                                          InputEvent::Type::MouseMove,
                                          InputEvent::Type::MouseWheel,
                                          InputEvent::Type::Text,
                                          InputEvent::Type::ScreenSize,
                                          InputEvent::Type::KeyDown,
                                          InputEvent::Type::KeyUp,
                                          InputEvent::Type::GamepadAdded,
                                          InputEvent::Type::GamepadRemoved,
                                          InputEvent::Type::GamepadButtonDown,
                                          InputEvent::Type::GamepadButtonUp,
                                          InputEvent::Type::GamepadAxisMotion};

// Controller events name the controller (SDL counts its ids up with every plug-in) and carry a button
// or axis with its position, in two more words than the pointer events have.
bool IsGamepad(InputEvent::Type type) {
    // EntryLine and ReadEntry both ask this to decide between 9 and 11 words. A new controller
    // kind falls to the default unless it is listed here, and its code and value would then not be
    // written.
    switch (type) {
    case InputEvent::Type::GamepadAdded:
    case InputEvent::Type::GamepadRemoved:
    case InputEvent::Type::GamepadButtonDown:
    case InputEvent::Type::GamepadButtonUp:
    case InputEvent::Type::GamepadAxisMotion:
        return true;
    default:
        return false;
    }
}
// An inclusive bound, 1048576, much wider than the one for pointers because the ids keep growing
// while the application runs.
constexpr int kMaxGamepadId = 1 << 20;

// Compares against TypeName itself instead of a second table, so the names read cannot drift from
// the names written.
std::optional<InputEvent::Type> TypeByName(std::string_view name) {
    for (InputEvent::Type t : kAllTypes)
        if (name == TypeName(t))
            return t;
    return std::nullopt;
}

// The bits as lower-case hexadecimal without leading zeros: 0.5 gives "3f000000" and 0 gives "0".
// Float turns them back into the same value.
std::string Bits(float value) {
    char buffer[16];
    // 32 bits need at most 8 digits, so the buffer cannot run out and `ec` needs no check.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<uint32_t>(value), 16);
    return std::string(buffer, end);
}

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, since a plain char may be negative from 0x80 up and the shift would then give an
    // index outside `digits`.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The words are views into `line` and live only as long as the text behind it. Two spaces in a row
// give an empty word between them, which raises the word count and so makes a record fail its
// check. A single space at the end adds no word, and an empty line gives none at all.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        const size_t next = line.find(' ', i);
        const size_t end = next == std::string_view::npos ? line.size() : next;
        words.push_back(line.substr(i, end - i));
        if (next == std::string_view::npos)
            break;
        i = next + 1;
    }
    return words;
}

// The whole text must be the number: "12x" stops at the x and is refused, as are a leading space,
// a plus sign and a value too large for T. Twenty characters are enough for the longest int64_t
// with its sign. `out` may already be changed when this returns false ("12x" leaves 12 in it), so
// callers use it only after true.
template <class T> bool Integer(std::string_view text, T& out, int base = 10) {
    if (text.empty() || text.size() > 20)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// A float from its bits; only finite values within `limit` of zero.
bool Float(std::string_view text, float& out, float limit) {
    uint32_t bits = 0;
    // Eight hexadecimal digits are all that 32 bits hold.
    if (text.size() > 8 || !Integer(text, bits, 16))
        return false;
    out = std::bit_cast<float>(bits);
    return std::isfinite(out) && std::fabs(out) <= limit;
}

// Frames count from 1. The upper bound of 2^40 is far below the int64_t limit, so adding one to a
// frame that passed cannot overflow.
bool Frame(std::string_view text, int64_t& out) {
    return Integer(text, out) && out >= 1 && out <= InputRecording::kMaxFrame;
}

// Reverses Hex, taking digits of either case. An empty text gives an empty string, not a failure.
std::optional<std::string> Unhex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        // Unsigned, so that from_chars takes no minus sign: with an int, the pair "-1" would pass
        // as a number.
        unsigned value = 0;
        if (!Integer(text.substr(i, 2), value, 16))
            return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

// The largest positions and wheel turns a reader takes: far beyond any screen, small enough that no
// arithmetic on them overflows.
constexpr float kMaxPosition = 1.0e6f;
constexpr float kMaxWheel = 1.0e4f;
// In seconds. The error text in ReadEntry spells out this limit and the next one as plain numbers,
// so change them together.
constexpr float kMaxStep = 10.f;
constexpr int kMaxScreen = 16384;

// A cursor over the text that goes forward only, so one Reader serves one Run. Next moves it,
// ReadEntry judges a single line, and Run keeps the rules that span lines: header before entries,
// frames in order, results last.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    RecordingParseResult Run() {
        RecordingParseResult result;
        InputRecording r;
        std::string_view line;
        // The first line has to match in full, version included. If Next fails, `line` is still
        // empty, so an empty text ends in the "not an airstrike recording" message.
        if (!Next(line) ||
            line != std::string(InputRecording::kMagic) + " " + std::to_string(InputRecording::kVersion)) {
            const bool other = line.substr(0, InputRecording::kMagic.size()) == InputRecording::kMagic;
            result.error = other ? "line 1: a recording of another format version ('" + Printable(line) +
                                       "'); this build reads version " +
                                       std::to_string(InputRecording::kVersion)
                                 : "line 1: not an airstrike recording";
            return result;
        }
        bool begun = false;
        // Facts and files may come in any order and mix until 'begin'. Text that stops before it
        // is an error, unlike text that stops among the entries, because a replay cannot start
        // without the whole header.
        while (!begun) {
            if (!Next(line))
                return Fail(result, "the recording ends before its header does");
            const auto words = Split(line);
            if (line == "begin") {
                begun = true;
            } else if (words.size() == 3 && words[0] == "fact") {
                // Tested before adding, so the 64th fact is taken and the 65th refused.
                if (r.facts.size() >= InputRecording::kMaxFacts)
                    return Fail(result, "more than " + std::to_string(InputRecording::kMaxFacts) + " facts");
                if (!InputRecording::ValidName(words[1]) || !InputRecording::ValidValue(words[2]))
                    return Fail(result, "a fact needs a plain name and a printable value without spaces");
                r.facts.emplace_back(std::string(words[1]), std::string(words[2]));
            } else if (words.size() == 3 && words[0] == "file") {
                if (r.files.size() >= InputRecording::kMaxStoredFiles)
                    return Fail(result,
                                "more than " + std::to_string(InputRecording::kMaxStoredFiles) + " files");
                if (!InputRecording::ValidName(words[1]))
                    return Fail(result, "a stored file's name must be a plain file name");
                // Bounds the encoded text before any of it is decoded. 8 MiB is 8388608 bytes,
                // which makes 2796203 groups of four characters, or 11184812, and four more are
                // allowed on top.
                if (words[2].size() > (InputRecording::kMaxStoredFileBytes + 2) / 3 * 4 + 4)
                    return Fail(result, "the stored file '" + std::string(words[1]) + "' is larger than " +
                                            std::to_string(InputRecording::kMaxStoredFileBytes) + " bytes");
                // "-" stands for an empty file. With nothing after the name, the line would split
                // into two words and not match.
                auto bytes = words[2] == "-" ? std::optional<std::string>("") : Base64Decode(words[2]);
                if (!bytes)
                    return Fail(result,
                                "the stored file '" + std::string(words[1]) + "' is not valid Base64");
                r.files.push_back({std::string(words[1]), std::move(*bytes)});
            } else {
                return Fail(result, "expected a fact, a file or 'begin', found '" +
                                        Printable(line.substr(0, 40)) + "'");
            }
        }
        // The lowest number Frame accepts, so the first entry passes whatever its frame.
        int64_t lastFrame = 1;
        while (Next(line)) {
            // Set by the end line. From then on each line has to be a result, and results share
            // the limit for facts.
            if (r.finished) {
                const auto words = Split(line);
                if (words.size() != 3 || words[0] != "result" || !InputRecording::ValidName(words[1]) ||
                    !InputRecording::ValidValue(words[2]) || r.results.size() >= InputRecording::kMaxFacts)
                    return Fail(result, "only results may follow the end");
                r.results.emplace_back(std::string(words[1]), std::string(words[2]));
                continue;
            }
            // A fresh entry for each line, so the fields its kind does not use keep their defaults
            // and carry nothing over from the line before.
            InputRecording::Entry entry;
            std::string error;
            if (!ReadEntry(line, entry, r, error))
                return Fail(result, error);
            // The end line fills `r` and leaves `entry` unused, so nothing is added to the
            // entries. After a last entry at frame 1201, "end 1200" passes and "end 1199" is
            // refused.
            if (r.finished) {
                // Pauses sent after the last frame (a window minimised, then closed) sit one frame on.
                if (r.endFrame + 1 < lastFrame)
                    return Fail(result, "the end comes before frames recorded earlier");
                continue;
            }
            // Equal numbers are fine, since several events can arrive for one frame; only a step
            // back is refused. This keeps `entries` in frame order, which LastEntryFrame relies on
            // when it takes the last one.
            if (entry.frame < lastFrame)
                return Fail(result, "frame " + std::to_string(entry.frame) + " comes after frame " +
                                        std::to_string(lastFrame));
            lastFrame = entry.frame;
            r.entries.push_back(std::move(entry));
        }
        // A text without an end line, or with a torn last line, still counts as a success. Callers
        // that need a complete run look at `finished` and `tornTail`.
        r.tornTail = _torn;
        result.recording = std::move(r);
        return result;
    }

private:
    // Each byte outside printable ASCII becomes one '?', so text quoted from a damaged recording
    // cannot put control characters into the error message.
    static std::string Printable(std::string_view text) {
        std::string out;
        for (char c : text)
            out += (c >= 0x20 && c < 0x7f) ? c : '?';
        return out;
    }

    // Tells the records apart by first word and word count together. A known letter with the wrong
    // number of words matches no branch and ends in the "not a record" message at the bottom. For
    // an end line it writes to `r`, for the others to `entry`. On false, `error` says why and what
    // was filled in so far is not to be used.
    bool ReadEntry(std::string_view line, InputRecording::Entry& entry, InputRecording& r,
                   std::string& error) {
        const auto w = Split(line);
        // Must come before the first use of w[0], which does not exist for an empty line.
        if (w.empty()) {
            error = "an empty line";
            return false;
        }
        if (w[0] == "end") {
            if (w.size() != 2 || !Frame(w[1], r.endFrame)) {
                error = "the end needs the last frame's number";
                return false;
            }
            r.finished = true;
            return true;
        }
        if (w.size() < 2 || !Frame(w[1], entry.frame)) {
            error = "a record needs a frame number from 1 to " + std::to_string(InputRecording::kMaxFrame);
            return false;
        }
        using Kind = InputRecording::Entry::Kind;
        if (w[0] == "t" && w.size() == 3) {
            entry.kind = Kind::Step;
            // Float bounds the distance from zero on both sides, so a negative step needs its own
            // test. A step of 0 is allowed.
            if (!Float(w[2], entry.step, kMaxStep) || entry.step < 0.f) {
                error = "a frame step must be a time from 0 to 10 seconds";
                return false;
            }
            return true;
        }
        if (w[0] == "s" && w.size() == 4) {
            entry.kind = Kind::Screen;
            if (!Integer(w[2], entry.width) || !Integer(w[3], entry.height) || entry.width < 1 ||
                entry.height < 1 || entry.width > kMaxScreen || entry.height > kMaxScreen) {
                error = "a screen size must be 1 to 16384 pixels each way";
                return false;
            }
            return true;
        }
        if (w[0] == "f" && w.size() == 2) {
            entry.kind = Kind::Progress;
            return true;
        }
        // The flag is compared as text, so "p 400 2" or "p 400 01" is no pause record and is
        // refused.
        if (w[0] == "p" && w.size() == 3 && (w[2] == "0" || w[2] == "1")) {
            entry.kind = Kind::Pause;
            entry.paused = w[2] == "1";
            return true;
        }
        // The words are e, frame, kind, id, x, y, wheel x, wheel y and text, which makes 9.
        // Controller events add the code and the value, which makes 11.
        if (w[0] == "e" && (w.size() == 9 || w.size() == 11)) {
            entry.kind = Kind::Event;
            const auto type = TypeByName(w[2]);
            if (!type) {
                error = "an input event of an unknown kind '" + Printable(w[2].substr(0, 24)) +
                        "' (recorded by a newer build?)";
                return false;
            }
            InputEvent& e = entry.event;
            e.type = *type;
            const bool pad = IsGamepad(e.type);
            // Holds the word count to the kind. The controller branch below reads w[9] and w[10]
            // and depends on this.
            if (pad != (w.size() == 11)) {
                error = "a controller event has a button or axis and its position, other events have not";
                return false;
            }
            // The highest id depends on the kind: 49 for a key (kKeyCount is 50), 63 for a
            // pointer, kMaxGamepadId for a controller.
            const int maxId = pad ? kMaxGamepadId
                              : e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp
                                  ? kKeyCount - 1
                                  : InputRecording::kMaxPointerId;
            if (!Integer(w[3], e.id) || e.id < -1 || e.id > maxId) {
                // The noun is chosen by the value of the limit, so the key and pointer limits must
                // stay different. With 64 keys both would be 63, and a wrong pointer would be
                // reported as a key.
                error = std::string("an input event's ") +
                        (pad                      ? "controller"
                         : maxId == kKeyCount - 1 ? "key"
                                                  : "pointer") +
                        " must be from -1 to " + std::to_string(maxId);
                return false;
            }
            if (pad) {
                const bool axis = e.type == InputEvent::Type::GamepadAxisMotion;
                // Buttons run from 0 to 14 and axes from 0 to 5, so a code that passes is within
                // the engine's own counts.
                if (!Integer(w[9], e.code) || e.code < 0 ||
                    e.code >= (axis ? kGamepadAxisCount : kGamepadButtonCount) ||
                    !Float(w[10], e.value, 1.f)) {
                    error = "a controller event's button or axis, or its position, is out of range";
                    return false;
                }
            }
            // These four words are on every event line, with 0 for a kind that has no use for
            // them.
            if (!Float(w[4], e.position.x, kMaxPosition) || !Float(w[5], e.position.y, kMaxPosition) ||
                !Float(w[6], e.wheel.x, kMaxWheel) || !Float(w[7], e.wheel.y, kMaxWheel)) {
                error = "an input event's position or wheel is not a finite number in range";
                return false;
            }
            if (w[8] != "-") {
                // The length is checked before decoding: 256 bytes are 512 digits.
                auto text = w[8].size() <= 2 * InputRecording::kMaxTextBytes ? Unhex(w[8]) : std::nullopt;
                if (!text) {
                    error = "an input event's text must be at most " +
                            std::to_string(InputRecording::kMaxTextBytes) + " bytes of hexadecimal";
                    return false;
                }
                e.text = std::move(*text);
            }
            return true;
        }
        error = "not a record: '" + Printable(line.substr(0, 40)) + "'";
        return false;
    }

    // Reports the line Next returned last, so call it before reading on. It returns the caller's
    // own result so that Run can fail in one statement.
    RecordingParseResult& Fail(RecordingParseResult& result, const std::string& what) {
        result.recording.reset();
        result.error = "line " + std::to_string(_line) + ": " + what;
        return result;
    }

    // The next whole line; a last line without its line break was torn off mid-write and is skipped.
    bool Next(std::string_view& line) {
        if (_at >= _text.size())
            return false;
        const size_t end = _text.find('\n', _at);
        if (end == std::string_view::npos) {
            // Moving to the end makes each later call return false as well. `line` keeps its old
            // value, so callers must not read it after false.
            _torn = true;
            _at = _text.size();
            return false;
        }
        line = _text.substr(_at, end - _at);
        // Just past the line break. A text that ends in a break therefore ends here and gives no
        // extra empty line.
        _at = end + 1;
        ++_line;
        return true;
    }

    // Only a view: the caller's text must stay in place during Run. Whatever goes into the
    // recording is copied into strings, so the result does not depend on it.
    std::string_view _text;
    size_t _at = 0;
    // Whole lines returned so far, so the first line is number 1 in messages.
    int64_t _line = 0;
    bool _torn = false;
};

} // namespace recording_format

// The reader does not refuse a repeated name, and the first one wins. ValidValue allows no empty
// value, so for a recording that was read back, an empty answer means the fact is missing.
std::string InputRecording::Fact(std::string_view name) const {
    for (const auto& [key, value] : facts)
        if (key == name)
            return value;
    return {};
}

// Searches like Fact. Results follow the end line, so a recording read from an unfinished run has
// none.
std::string InputRecording::Result(std::string_view name) const {
    for (const auto& [key, value] : results)
        if (key == name)
            return value;
    return {};
}

bool InputRecording::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 32)
        return false;
    // Plain ranges instead of isalnum, so the locale has no say. Capitals fail: "save.json"
    // passes, "Save.json" does not. Leaving out the space matters too, because Split cuts words
    // there.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_'))
            return false;
    return name.front() != '.';
}

bool InputRecording::ValidValue(std::string_view value) {
    if (value.empty() || value.size() > kMaxFactBytes)
        return false;
    // Bytes above ASCII are refused whether char is signed or not: as negative numbers they fall
    // under the first test, as large ones under the second.
    for (char c : value)
        if (c <= 0x20 || c >= 0x7f)
            return false;
    return true;
}

// Applies the reader's own checks before writing each line. `out` is built as it goes, so after
// false it holds part of a header and must not be used.
bool InputRecording::HeaderText(const std::vector<std::pair<std::string, std::string>>& facts,
                                const std::vector<StoredFile>& files, std::string& out, std::string& error) {
    out = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    // With both counts at their limit the header still fits a file: 32 files of 8 MiB take about
    // 358 million characters, and kMaxFileBytes is about 537 million.
    if (facts.size() > kMaxFacts || files.size() > kMaxStoredFiles) {
        error = "too many facts or files for a recording";
        return false;
    }
    for (const auto& [name, value] : facts) {
        if (!ValidName(name) || !ValidValue(value)) {
            error = "the fact '" + name + "' cannot be recorded as it stands";
            return false;
        }
        out += "fact " + name + " " + value + "\n";
    }
    for (const StoredFile& file : files) {
        if (!ValidName(file.name)) {
            error = "the file name '" + file.name + "' cannot be recorded";
            return false;
        }
        if (file.bytes.size() > kMaxStoredFileBytes) {
            error = "the file '" + file.name + "' is larger than a recording holds (" +
                    std::to_string(kMaxStoredFileBytes) + " bytes)";
            return false;
        }
        out += "file " + file.name + " " +
               (file.bytes.empty() ? std::string("-") : Base64Encode(file.bytes)) + "\n";
    }
    out += "begin\n";
    return true;
}

// Formats without checking, so the caller keeps the values within what ReadEntry takes, such as
// frames from 1 up.
std::string InputRecording::EntryLine(const Entry& entry) {
    using namespace recording_format;
    const std::string frame = std::to_string(entry.frame);
    switch (entry.kind) {
    case Entry::Kind::Step:
        return "t " + frame + " " + Bits(entry.step) + "\n";
    case Entry::Kind::Screen:
        return "s " + frame + " " + std::to_string(entry.width) + " " + std::to_string(entry.height) + "\n";
    case Entry::Kind::Pause:
        return "p " + frame + (entry.paused ? " 1\n" : " 0\n");
    case Entry::Kind::Progress:
        return "f " + frame + "\n";
    case Entry::Kind::Event:
        break;
    }
    const InputEvent& e = entry.event;
    // Text longer than a line takes is cut: nothing the game types comes near it.
    const std::string text = e.text.empty() ? "-" : Hex(std::string_view(e.text).substr(0, kMaxTextBytes));
    // ReadEntry finds these words by position: the id is w[3], the position w[4] and w[5], the
    // wheel w[6] and w[7], the text w[8].
    std::string line = "e " + frame + " " + TypeName(e.type) + " " + std::to_string(e.id) + " " +
                       Bits(e.position.x) + " " + Bits(e.position.y) + " " + Bits(e.wheel.x) + " " +
                       Bits(e.wheel.y) + " " + text;
    // Added at the very end, so the first nine words keep their places for each kind of event.
    if (IsGamepad(e.type))
        line += " " + std::to_string(e.code) + " " + Bits(e.value);
    return line + "\n";
}

std::string InputRecording::EndText(int64_t endFrame,
                                    const std::vector<std::pair<std::string, std::string>>& results) {
    std::string out = "end " + std::to_string(endFrame) + "\n";
    // A result that breaks the rules is left out instead of written, because one such line after
    // the end would make the reader refuse the whole recording.
    for (const auto& [name, value] : results)
        if (ValidName(name) && ValidValue(value))
            out += "result " + name + " " + value + "\n";
    return out;
}

RecordingParseResult InputRecording::Parse(std::string_view text) {
    // Checked before any line is read, so this error alone names no line.
    if (text.size() > kMaxFileBytes) {
        RecordingParseResult r;
        r.error = "the recording is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return r;
    }
    return recording_format::Reader(text).Run();
}

} // namespace engine
