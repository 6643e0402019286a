#pragma once
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/LevelManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace battle_test {

// One target of a test level: team, mandatory flag and the kind it is tallied under.
struct TargetSpec {
    GameplayCore::TeamType team = GameplayCore::TeamType::Enemy;
    bool mandatory = true;
    std::string config = "Barracks";
};

// A headless engine with physics, a throwaway data folder, the shipped configuration and a new game, and
// the services a level talks to (save file, screens, currencies, tutorials, audio). Levels are built in
// code: a level manager and a target root holding plain destroyable objects.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& Engine() { return *_engine; }
    Data::DataHolder& Data();
    Configs::MainGameConfig& Config();

    // The scene of a level with these targets under its target root, in order; the level manager is not
    // prepared yet.
    GameplayCore::LevelManager& BuildLevel(const std::vector<TargetSpec>& targets);
    // Builds the level, points variant 1 at `scenario` and prepares it.
    GameplayCore::LevelManager& StartLevel(GameplayCore::LevelScenarioType scenario,
                                           const std::vector<TargetSpec>& targets);
    const std::vector<GameplayCore::DestroyableObject*>& Targets() const { return _targets; }

    // The player data in data.json, when there is one that reads.
    std::optional<Data::DataHolder> ReadSave() const;
    void StepFrames(int frames, float dt = 1.f / 60.f);

private:
    std::string _dataDir;
    std::unique_ptr<engine::Engine> _engine;
    std::vector<GameplayCore::DestroyableObject*> _targets;
};

} // namespace battle_test
