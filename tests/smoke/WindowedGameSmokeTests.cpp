// The whole game in a window under Xvfb with Mesa's software OpenGL: it must reach the menu, write a
// screenshot and show the menu's windows in it. Skipped only when xvfb-run is not installed; a run that
// cannot get an OpenGL context fails with the game's own message, and a hung run is killed after two
// minutes.
#if AIRSTRIKE_HAS_SDL
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The portrait window the game opens by default.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kTimeoutSeconds = 120;
// Windows the menu must show once it has settled, by a part of their object path: the controls bar the
// menu opens on arrival and the operation section it starts on.
const std::vector<std::string> kExpectedLayers = {"MenuControlsScreen", "MenuOperationScreen"};

std::string GameBinary() {
    if (const char* path = std::getenv("AIRSTRIKE_GAME"))
        return path;
#ifdef AIRSTRIKE_GAME_BINARY
    return AIRSTRIKE_GAME_BINARY;
#else
    return {};
#endif
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && fs::exists(fs::path(dir) / program))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct Layer {
    std::string path;
    int x, y, width, height, shapes, glyphs;
    float opacity;
};

// The renderer lists what each UI layer drew in the screenshot's frame, one log line each:
//   Screenshot layer 'UIRoot/Controls/X' at 0,0 size 540x960: 12 shapes, 80 glyphs, opacity 1.00
std::vector<Layer> ParseLayers(const std::string& log) {
    static const std::string kStart = "Screenshot layer '";
    std::vector<Layer> layers;
    for (size_t at = log.find(kStart); at != std::string::npos; at = log.find(kStart, at + 1)) {
        const size_t pathStart = at + kStart.size();
        const size_t pathEnd = log.find("' at ", pathStart);
        const size_t lineEnd = log.find('\n', pathStart);
        if (pathEnd == std::string::npos || pathEnd > lineEnd)
            continue;
        Layer layer{log.substr(pathStart, pathEnd - pathStart), 0, 0, 0, 0, 0, 0, 0.f};
        const std::string rest = log.substr(pathEnd + 5, lineEnd - pathEnd - 5);
        if (std::sscanf(rest.c_str(), "%d,%d size %dx%d: %d shapes, %d glyphs, opacity %f", &layer.x,
                        &layer.y, &layer.width, &layer.height, &layer.shapes, &layer.glyphs,
                        &layer.opacity) == 7)
            layers.push_back(layer);
    }
    return layers;
}

class Picture {
public:
    explicit Picture(const std::string& path) { _pixels = stbi_load(path.c_str(), &_w, &_h, &_n, 3); }
    ~Picture() { stbi_image_free(_pixels); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _w; }
    int Height() const { return _h; }

    // Over a rectangle given from the bottom-left like the engine's screen: how many distinct colours
    // (at 4 bits a channel) and how much the brightness varies.
    struct Stats {
        int colours = 0;
        double luminanceSpread = 0.0;
        double meanLuminance = 0.0;
    };
    Stats Measure(int x0, int y0, int x1, int y1) const {
        Stats s;
        std::set<int> colours;
        double sum = 0.0, sum2 = 0.0;
        long n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, _h); ++y) {
            const int row = _h - 1 - y;
            for (int x = std::max(x0, 0); x < std::min(x1, _w); ++x) {
                const unsigned char* p = _pixels + (static_cast<size_t>(row) * _w + x) * 3;
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
                const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                sum += l;
                sum2 += l * l;
                ++n;
            }
        }
        if (n == 0)
            return s;
        s.colours = static_cast<int>(colours.size());
        s.meanLuminance = sum / n;
        s.luminanceSpread = std::sqrt(std::max(0.0, sum2 / n - s.meanLuminance * s.meanLuminance));
        return s;
    }

private:
    unsigned char* _pixels = nullptr;
    int _w = 0, _h = 0, _n = 0;
};

TEST(WindowedGameSmoke, ReachesTheMenuAndItsScreenshotShowsTheMenuWindows) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the windowed smoke test needs it";
    const std::string game = GameBinary();
    ASSERT_FALSE(game.empty()) << "the game binary's path is unknown: set AIRSTRIKE_GAME";
    ASSERT_TRUE(fs::exists(game)) << "the game binary is not built: " << game;

    const fs::path work = fs::temp_directory_path() / ("airstrike_smoke_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const fs::path shot = work / "menu.png";
    // Mesa and X keep a few allocations for the life of the process; the picture is what is tested here.
    const std::string command = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout -k 10 " +
                                std::to_string(kTimeoutSeconds) +
                                " xvfb-run -a -s '-screen 0 1280x1024x24' " + Quote(game) + " --data-dir " +
                                Quote((work / "data").string()) + " --screenshot " + Quote(shot.string());
    const RunResult run = RunCommand(command);
    ASSERT_NE(run.exitCode, 124) << "the windowed run did not finish within " << kTimeoutSeconds << " s:\n"
                                 << run.output;
    // The game says why in its own words ("Window: cannot create an OpenGL 3.3 core context ..." when
    // no context can be had), so its output goes with the failure.
    ASSERT_EQ(run.exitCode, 0) << "the windowed run exited with status " << run.exitCode << ":\n"
                               << run.output;
    EXPECT_EQ(run.output.find("not ready for it"), std::string::npos)
        << "the screenshot was taken before the menu showed:\n"
        << run.output;

    Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded()) << "no readable PNG at " << shot << ":\n" << run.output;
    EXPECT_EQ(picture.Width(), kWidth);
    EXPECT_EQ(picture.Height(), kHeight);
    const Picture::Stats whole = picture.Measure(0, 0, picture.Width(), picture.Height());
    EXPECT_GE(whole.colours, 64) << "the picture is nearly blank";
    EXPECT_GE(whole.luminanceSpread, 12.0) << "the picture is nearly flat";

    const std::vector<Layer> layers = ParseLayers(run.output);
    for (const std::string& expected : kExpectedLayers) {
        const Layer* found = nullptr;
        for (const Layer& layer : layers)
            if (layer.path.find(expected) != std::string::npos)
                found = &layer;
        ASSERT_NE(found, nullptr) << "no UI layer '" << expected << "' was drawn:\n" << run.output;
        EXPECT_GE(found->opacity, 0.99f) << found->path << " had not faded in";
        EXPECT_GT(found->glyphs + found->shapes, 0) << found->path;
        const Picture::Stats inside =
            picture.Measure(found->x, found->y, found->x + found->width, found->y + found->height);
        EXPECT_GE(inside.colours, 8) << found->path << " is drawn as a flat area";
        EXPECT_GE(inside.luminanceSpread, 8.0) << found->path << " shows no detail";
    }
    fs::remove_all(work);
}

TEST(WindowedGameSmoke, ALevelsPictureIsTakenOnceTheLevelHasPreparedAtTheAskedSize) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the windowed smoke test needs it";
    const std::string game = GameBinary();
    ASSERT_TRUE(!game.empty() && fs::exists(game)) << "the game binary is not built: " << game;
    const fs::path work = fs::temp_directory_path() / ("airstrike_level_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const fs::path shot = work / "level.png";
    const RunResult run =
        RunCommand("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout -k 10 " +
                   std::to_string(kTimeoutSeconds) + " xvfb-run -a -s '-screen 0 1280x1024x24' " +
                   Quote(game) + " --data-dir " + Quote((work / "data").string()) +
                   " --level 2 --size 600x800 --screenshot " + Quote(shot.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("not ready for it"), std::string::npos) << run.output;
    const size_t prepared = run.output.find("Level 2 prepared");
    const size_t wrote = run.output.find("Screenshot: wrote");
    ASSERT_NE(prepared, std::string::npos) << run.output;
    ASSERT_NE(wrote, std::string::npos) << run.output;
    EXPECT_LT(prepared, wrote) << "the picture was taken before the level had prepared";
    Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(picture.Height(), 800);
    fs::remove_all(work);
}

TEST(WindowedGameSmoke, WithoutADisplayTheWindowIsRefusedWithAReason) {
    const std::string game = GameBinary();
    ASSERT_TRUE(!game.empty() && fs::exists(game)) << "the game binary is not built: " << game;
    const fs::path work = fs::temp_directory_path() / ("airstrike_nodisplay_" + std::to_string(getpid()));
    fs::create_directories(work);
    // A display nobody serves: SDL can only offer its invisible drivers, which the game refuses.
    const RunResult run =
        RunCommand("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 DISPLAY=:9876 "
                   "timeout -k 10 60 " +
                   Quote(game) + " --data-dir " + Quote(work.string()) + " --screenshot " +
                   Quote((work / "x.png").string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Window: "), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(work / "x.png"));
    fs::remove_all(work);
}

} // namespace
#endif
