/*
 * Runs the whole game on an engine without a display, isolated in a temporary data folder. The
 * constructor prepares the folder, the settings and the process-wide state; Boot then starts the
 * game, and the stepping methods advance it at 60 frames a second. Restart swaps the engine but
 * keeps the folder, so saved data carries over.
 */
#include "GameHarness.h"

#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameSetup.h"
#include "engine/math/Random.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

GameHarness::GameHarness() {
    char pattern[] = "/tmp/airstrike-test-XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable array,
    // and returns null on failure.
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot create a temporary data folder");
    _dataDir = pattern;
    // The override must come before the reload so that settings are read from the temporary
    // folder.
    engine::DataFolder::Override(_dataDir);
    engine::Settings::Reload();
    ResetProcessState();
    engine::Random::Shared().Seed(1);
    _engine = std::make_unique<engine::Engine>();
}

GameHarness::~GameHarness() {
    Infrastructure::StopToolkit();
    _engine.reset();
    ResetProcessState();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(_dataDir, ec);
}

void GameHarness::ResetProcessState() {
    Infrastructure::StopToolkit();
    Infrastructure::AllServices::Container().ResetForTests();
    Global::GlobalVariables::ResetForTests();
}

std::string GameHarness::SavePath() const {
    return engine::FileSystem::Join(_dataDir, "data.json");
}

std::optional<std::string> GameHarness::ReadSave() const {
    return engine::FileSystem::ReadAllText(SavePath());
}

bool GameHarness::Boot() {
    Infrastructure::SetupGame(*_engine);
    return Infrastructure::StartGame(*_engine);
}

void GameHarness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        _engine->RunFrame(1.f / 60.f);
}

void GameHarness::Step(float seconds) {
    StepFrames(static_cast<int>(seconds * 60.f + 0.5f));
}

// The condition is tested before each frame and once more after the last, so it can succeed
// without any stepping and a change in the final frame still counts.
bool GameHarness::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds * 60.f + 0.5f);
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        _engine->RunFrame(1.f / 60.f);
    }
    return done();
}

Infrastructure::GameStateMachine* GameHarness::StateMachine() const {
    auto* bootstrapper = Infrastructure::GameBootstrapper::instance;
    // Null until a bootstrapper exists, which InState treats as not being in the state.
    return bootstrapper ? bootstrapper->GetGameStateMachine() : nullptr;
}

// Pointers and references into the old engine, including an attached input driver, are invalid
// afterwards, and Boot must be called again. The random generator is not seeded anew.
void GameHarness::Restart() {
    Infrastructure::StopToolkit();
    _engine.reset();
    ResetProcessState();
    engine::Settings::Reload();
    _engine = std::make_unique<engine::Engine>();
}

} // namespace testing_support
