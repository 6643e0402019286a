#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    int autoplayLevels = 0; // 0: keep playing until the time or frame budget ends
    std::string dataDir;
    std::string contentDir;
    uint64_t seed = 1;
    bool seedGiven = false;
    int64_t frames = -1;
    double seconds = -1.0;
    std::string screenshot;
    int level = -1;
    // Window size in points; 0 keeps the portrait default.
    int width = 0;
    int height = 0;
    bool dumpUi = false;
    // The developer cheat menu; the game never shows it otherwise.
    bool cheats = false;
    // Write the run's input to this file / play a recorded run back from it.
    std::string record;
    std::string replay;
    // Keys pressed one after another once the game shows what the run is for (the menu, or the level of
    // --level): a pause or the keys on the cockpit's buttons in a picture.
    std::vector<std::string> press;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is sound
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

} // namespace app
