#pragma once
// The busiest battle the benchmarks play, shared by the frame, physics and rendering benchmarks: the game
// boots as it ships, enters a level, and that level is a real scene file written here with a fleet of the
// size asked for (allied and enemy cruisers, destroyers, patrol boats and tankers in two lines that shoot
// at each other, submarines diving on their routes), plus loose pieces thrown into the air above the
// fleet.
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameSetup.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace busybench {

namespace fs = std::filesystem;

inline constexpr float kStep = 1.f / 60.f;
inline constexpr int kLoosePieces = 200;

struct ShipKind {
    const char* model;
    const char* config;
    const char* extra; // further params, already formatted
};

// Cruisers carry eight mounts, destroyers four, patrol boats two, tankers none: every twelve ships hold
// 52 turrets, as a large fleet battle does.
inline const ShipKind kKinds[] = {
    {"ships/Cruiser", "Cruiser", R"(, "shipGun": "MainBattery")"},
    {"ships/Destroyer", "Destroyer", ""},
    {"ships/Cruiser", "Cruiser", R"(, "shipGun": "MainBattery")"},
    {"ships/Destroyer", "Destroyer", ""},
    {"ships/PatrolBoat", "PatrolBoat", ""},
    {"ships/Tanker", "Tanker", ""},
};

// The level scene with `ships` ships in two facing lines (allies south, enemies north), every enemy
// cruiser on a patrol loop of its own, and a submarine diving for every four ships.
inline std::string BusyScene(int ships) {
    std::string paths;
    std::string targets;
    const int perLine = (ships + 1) / 2;
    const float spacing = 24.f;
    auto add = [&](const std::string& object) {
        if (!targets.empty())
            targets += ",\n";
        targets += object;
    };
    for (int i = 0; i < ships; ++i) {
        const bool enemy = i % 2 == 1;
        const int slot = i / 2;
        const ShipKind& kind = kKinds[slot % 6];
        const float x = (slot - perLine / 4.f) * spacing;
        const float z = enemy ? 60.f : 0.f;
        std::string modules = R"(["Ship_DeathFromCenter"])";
        std::string movement;
        if (enemy && std::string(kind.config) == "Cruiser") {
            const std::string route = fmt::format("Route {0}", i);
            paths += fmt::format(
                R"(    {{"name": "{0}", "template": "ShipPath", "params": {{"points": [[{1}, 0, {2}], [{3}, 0, {2}], [{3}, 0, {4}], [{1}, 0, {4}]], "closed": true}}}},)"
                "\n",
                route, x, z, x + 12.f, z + 12.f);
            modules = R"(["Movement", "Ship_DeathFromCenter"])";
            movement = fmt::format(R"(, "path": {{"ref": "{0}"}}, "movement": "Heavy")", route);
        }
        add(fmt::format(
            R"({{"name": "Ship {0}", "template": "Ship", "position": [{1}, 0, {2}], "rotation": [0, 90, 0], "params": {{"model": "{3}", "config": "{4}", "team": "{5}", "mandatory": true, "optionalModules": {6}{7}{8}}}}})",
            i, x, z, kind.model, kind.config, enemy ? "Enemy" : "Ally", modules, movement, kind.extra));
    }
    const int subs = std::max(1, ships / 4);
    for (int i = 0; i < subs; ++i) {
        const float x = (i - subs / 2.f) * 30.f;
        const std::string route = fmt::format("Sub Route {0}", i);
        paths += fmt::format(
            R"(    {{"name": "{0}", "template": "ShipPath", "params": {{"points": [[{1}, 0, 100], [{2}, 0, 110]], "closed": false}}}},)"
            "\n",
            route, x, x + 30.f);
        add(fmt::format(
            R"({{"name": "Submarine {0}", "template": "Submarine", "position": [{1}, 0, 100], "params": {{"config": "Submarine", "team": "Enemy", "optionalModules": ["Movement", "Submarine_Sinking"], "path": {{"ref": "{2}"}}}}}})",
            i, x, route));
    }
    return fmt::format(R"({{
  "objects": [
    {{"name": "Environment", "template": "SeaEnvironment", "params": {{"cameraPosition": [0, 40, -45], "cameraRotation": [40, 0, 0], "sea": false}}}},
    {{"name": "Sea", "template": "LevelSea", "params": {{"size": 6000, "bounds": [{0}, 0, 400]}}}},
    {{"name": "LevelManager", "template": "LevelManager"}},
{1}    {{"name": "Targets", "template": "LevelTargets", "children": [
{2}]}}
  ]
}}
)",
                       std::max(220.f, perLine * spacing), paths, targets);
}

// A copy of the shipped content whose level scenes are all the busy one, so whichever level the
// fresh save starts at is the fleet battle.
inline std::string BusyContent(const std::string& root, int ships) {
    const fs::path dir = fs::path(root) / "content";
    fs::copy(AIRSTRIKE_CONTENT_DIR, dir, fs::copy_options::recursive);
    const std::string scene = BusyScene(ships);
    for (const auto& entry : fs::directory_iterator(dir / "scenes")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Level ", 0) != 0)
            continue;
        std::ofstream out(entry.path(), std::ios::binary | std::ios::trunc);
        out << scene;
    }
    return dir.string();
}

template <class TState> bool Showing() {
    auto* b = Infrastructure::GameBootstrapper::instance;
    return b && b->GetGameStateMachine() && dynamic_cast<TState*>(b->GetGameStateMachine()->ActiveState());
}

// The game, booted and standing in the busy level with its loose pieces in the air.
class BusyLevel {
public:
    // `wire` runs once the engine exists and before the game starts (a renderer attached to a window).
    explicit BusyLevel(int ships, const std::function<void(engine::Engine&)>& wire = {}) {
        char pattern[] = "/tmp/airstrike-busy-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot create a temporary folder");
        _dir = pattern;
        engine::Resources::SetContentFolder(BusyContent(_dir, ships));
        engine::DataFolder::Override(_dir);
        engine::Log::SetConsoleEnabled(false);
        engine::Settings::Reload();
        Infrastructure::AllServices::Container().ResetForTests();
        Global::GlobalVariables::ResetForTests();
        engine::Random::Shared().Seed(1);
        _engine = std::make_unique<engine::Engine>();
        Infrastructure::SetupGame(*_engine);
        if (wire)
            wire(*_engine);
        if (!Infrastructure::StartGame(*_engine))
            throw std::runtime_error("the game did not start");
        if (!StepUntil([] { return Showing<Infrastructure::MenuState>(); }, 30.f))
            throw std::runtime_error("the menu did not show");
        Infrastructure::GameBootstrapper::instance->GetGameStateMachine()
            ->Enter<Infrastructure::LoadLevelState>();
        if (!StepUntil(
                [this] {
                    auto* level = _engine->FindObjectOfType<GameplayCore::LevelManager>();
                    return Showing<Infrastructure::LevelState>() && level && level->IsLevel();
                },
                60.f))
            throw std::runtime_error("the level did not start");
        _engine->Construct([this] {
            // Scorched plates of hull, drawn like the game's own debris.
            const engine::Vec3 size(0.6f, 0.4f, 0.8f);
            const engine::MeshRef mesh = engine::Mesh::CreateBox(size);
            auto paint = std::make_shared<engine::Material>("Standard");
            paint->color = engine::Color(0.32f, 0.3f, 0.28f, 1.f);
            for (int i = 0; i < kLoosePieces; ++i) {
                auto* piece = _engine->CreateGameObject(fmt::format("Loose Piece {0}", i));
                piece->AddComponent<engine::MeshFilter>(mesh);
                piece->AddComponent<engine::MeshRenderer>(paint);
                piece->AddComponent<engine::BoxCollider>(size);
                _pieces.push_back(piece->AddComponent<engine::Rigidbody>());
            }
        });
        for (int i = 0; i < kLoosePieces; ++i)
            Throw(i);
        // The guns find their targets and the first salvoes leave.
        for (int i = 0; i < 180; ++i)
            Frame();
    }
    ~BusyLevel() {
        Infrastructure::StopToolkit();
        _engine.reset();
        Infrastructure::AllServices::Container().ResetForTests();
        Global::GlobalVariables::ResetForTests();
        engine::Resources::SetContentFolder(AIRSTRIKE_CONTENT_DIR);
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // One frame; pieces that came down are thrown up again so the air stays full.
    void Frame() {
        _engine->RunFrame(kStep);
        for (int i = 0; i < kLoosePieces; ++i)
            if (_pieces[i]->Position().y < -2.f)
                Throw(i);
    }

    engine::Engine& Engine() { return *_engine; }
    const std::vector<engine::Rigidbody*>& Pieces() const { return _pieces; }

    int Ships() const {
        int count = 0;
        for (auto* ship : _engine->FindObjectsOfType<GameplayCore::Ship>())
            count += ship->WasDestroyed() ? 0 : 1;
        return count;
    }

    // Puts loose piece i back up in the air over the fleet, tumbling.
    void Throw(int i) {
        auto& random = engine::Random::Shared();
        auto* body = _pieces[i];
        body->transform().SetPosition(
            {random.Range(-60.f, 60.f), random.Range(5.f, 30.f), random.Range(0.f, 60.f)});
        body->SetVelocity({random.Range(-4.f, 4.f), random.Range(8.f, 20.f), random.Range(-4.f, 4.f)});
        body->SetAngularVelocity({random.Range(-5.f, 5.f), random.Range(-5.f, 5.f), random.Range(-5.f, 5.f)});
    }

private:
    template <class F> bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done())
                return true;
            _engine->RunFrame(kStep);
        }
        return done();
    }

    std::string _dir;
    std::unique_ptr<engine::Engine> _engine;
    std::vector<engine::Rigidbody*> _pieces;
};

// The most the process has held in memory so far, in megabytes.
inline double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace busybench
