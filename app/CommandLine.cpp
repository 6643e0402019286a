/*
 * Turns the argument list into an Options value, or into an error message for the user.
 * ParseCommandLine walks the arguments once, lets small parsers check numbers and sizes, and stops
 * at the first mistake. Rules that involve several options are checked after the walk, so the
 * order of the arguments does not matter to them. Nothing is printed or started here; help, too,
 * is just a flag for the caller.
 */
#include "CommandLine.h"

#include "engine/input/Keys.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Accepts a text only if the number fills it entirely: "12" passes, while "12x", " 12", "+12", an
// empty text and a number too large for T fail. On "12x" the 12 has already been written to out,
// so a caller must go by the result and not by the value.
template <class T> bool ParseInteger(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // stod also reads "inf" and "nan", which isfinite turns away, and used catches trailing
        // text such as "5s". Forms like "1.5" and "1e3" are accepted.
        return used == text.size() && std::isfinite(out) && out >= 0.0;
    } catch (...) {
        // stod throws on an empty or non-numeric text and on a value out of range; all of these
        // simply mean not a valid number.
        return false;
    }
}

// "540x960": both sides from 64 to 8192 points.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x'. In "540x960x2" the second part is "960x2", which ParseInteger
    // refuses.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Parsed into locals so that the caller's width and height keep their values unless both sides
    // are valid.
    int w = 0, h = 0;
    if (!ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h))
        return false;
    constexpr int kMin = 64, kMax = 8192;
    if (w < kMin || h < kMin || w > kMax || h > kMax)
        return false;
    width = w;
    height = h;
    return true;
}

} // namespace

// The defaults and limits named here are plain text, not taken from the parser, so a change to an
// option has to be repeated in this text by hand.
std::string Usage() {
    return "usage: airstrike [options]\n"
           "  --headless            run without a window or sound device (fixed 60 Hz step, virtual clock)\n"
           "  --autoplay [LEVELS]   let the bot play (LEVELS: how many levels; without it, headless: 3\n"
           "                        levels, or until --seconds/--frames end; in a window: until it closes)\n"
           "  --data-dir DIR        folder for the save file and settings (default: "
           "$XDG_DATA_HOME/airstrike)\n"
           "  --content DIR         folder with the game's content (default: the built-in content)\n"
           "  --seed N              seed of the random source (default 1); a headless run with a seed "
           "repeats\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game clock\n"
           "  --screenshot FILE     windowed: write a PNG of a frame once the menu shows (with --level: "
           "once\n"
           "                        that level has prepared; with --frames: at the last frame), then exit\n"
           "  --level N             start at this level counter\n"
           "  --size WxH            window size in points (default 540x960)\n"
           "  --dump-ui             print the widget tree when the run ends\n"
           "  --cheats              show the developer cheat menu (its button floats at the left)\n"
           "  --record FILE         write the run's input to FILE, with its seed, starting save, content "
           "and\n"
           "                        build, so it can be replayed\n"
           "  --replay FILE         play a recorded run back (headless or in a window) and say whether it\n"
           "                        came out the same; the recording sets the seed, level and cheats\n"
           "  --press KEY           once the menu (or the --level level) shows, press KEY as a player would\n"
           "                        (Esc, Space, N, 1 ...; may be given again for more keys)\n"
           "  --help                show this text\n";
}

// Expects the arguments without the program's name, since the first entry is already read as an
// option. When error is set the options are only partly filled, so callers must look at error
// first. A single-value option given twice keeps the last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Takes the index by reference and moves it onto the value, so the loop does not read that
    // value as an option. A following argument that starts with "--" is refused: "--seed
    // --headless" reports that --seed needs a value. A single dash passes, so "--frames -5"
    // reaches the number check and gets its more exact message.
    auto needValue = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            r.error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    // Ends as soon as an error is set, so the first mistake is the one reported and later ones
    // cannot overwrite it.
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
            // The number is optional, so needValue does not fit here. "--autoplay --headless"
            // leaves autoplayLevels untouched, "--autoplay 5" takes the 5, and "--autoplay five"
            // is an error instead of being passed over.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                int levels = 0;
                if (!ParseInteger(args[i + 1], levels) || levels <= 0)
                    r.error = "--autoplay takes a positive number of levels, not '" + args[i + 1] + "'";
                o.autoplayLevels = levels;
                ++i;
            }
        } else if (a == "--data-dir") {
            if (auto v = needValue(i, a))
                o.dataDir = *v;
        } else if (a == "--content") {
            if (auto v = needValue(i, a))
                o.contentDir = *v;
        } else if (a == "--seed") {
            if (auto v = needValue(i, a)) {
                if (!ParseInteger(*v, o.seed))
                    r.error = "--seed takes a whole number, not '" + *v + "'";
                // Kept apart from the seed itself, because a seed equal to the default must still
                // count as given when the replay rules are checked.
                o.seedGiven = true;
            }
        } else if (a == "--frames") {
            if (auto v = needValue(i, a))
                if (!ParseInteger(*v, o.frames) || o.frames < 0)
                    r.error = "--frames takes a whole number of frames, not '" + *v + "'";
        } else if (a == "--seconds") {
            if (auto v = needValue(i, a))
                if (!ParseSeconds(*v, o.seconds))
                    r.error = "--seconds takes a number of seconds, not '" + *v + "'";
        } else if (a == "--screenshot") {
            if (auto v = needValue(i, a))
                o.screenshot = *v;
        } else if (a == "--level") {
            // Values below 1 are refused, and the replay check further down builds on this by
            // taking a level of 1 or more as a level that was asked for.
            if (auto v = needValue(i, a))
                if (!ParseInteger(*v, o.level) || o.level < 1)
                    r.error = "--level takes a level counter of 1 or more, not '" + *v + "'";
        } else if (a == "--size") {
            if (auto v = needValue(i, a))
                if (!ParseSize(*v, o.width, o.height))
                    r.error = "--size takes WIDTHxHEIGHT, each from 64 to 8192, not '" + *v + "'";
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--cheats") {
            o.cheats = true;
        } else if (a == "--record") {
            if (auto v = needValue(i, a))
                o.record = *v;
        } else if (a == "--replay") {
            if (auto v = needValue(i, a))
                o.replay = *v;
        } else if (a == "--press") {
            if (auto v = needValue(i, a)) {
                // The name is checked here so that a typing mistake stops the run at once, but the
                // text is what gets stored. Repeated keys are kept in the order given.
                if (engine::KeyFromName(v->c_str()) == engine::Key::Unknown)
                    r.error = "--press takes the name of a key (such as Esc, Space, Enter, N, 1, Up), not '" +
                              *v + "'";
                o.press.push_back(*v);
            }
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later mistake still sets an error beside the help
            // flag.
            o.help = true;
        } else {
            r.error = "unknown argument '" + a + "'";
        }
    }
    // Done after the loop so that "--seed 5 --replay F" and "--replay F --seed 5" give the same
    // answer. It is skipped after an earlier error, which keeps that message.
    if (r.error.empty() && !o.replay.empty()) {
        // The recording holds everything that decides how the run goes; a second say would only make the
        // replay differ from what was recorded.
        if (!o.record.empty())
            r.error = "--replay and --record cannot be used together";
        else if (o.autoplay)
            r.error = "--replay plays the recorded input; it cannot be combined with --autoplay";
        else if (!o.press.empty())
            r.error = "--replay plays the recorded input; it cannot be combined with --press";
        else if (o.seedGiven || o.level >= 1 || o.cheats)
            r.error = "--replay takes the seed, the level and the cheats from the recording";
    }
    return r;
}

} // namespace app
