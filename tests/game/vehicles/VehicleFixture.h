#pragma once
#include "Configs/MainGameConfig.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/path/SmoothPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vehicles_test {

// A headless engine with physics, routines and tweens, the static-data service on the shipped
// configuration and a level manager in its playing state. Tests put vehicles together by hand and
// step the virtual clock.
class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& Engine() { return *_engine; }
    MyServices::StaticDataService& StaticData() { return *_staticData; }
    const Configs::VehiclesPackConfig& Vehicles() {
        return _staticData->GetMainGameConfig()->vehiclesPackConfig;
    }
    const Configs::VehicleConfig* VehicleConfig(const std::string& id);
    GameplayCore::LevelManager& Level() { return *_levelManager; }

    void StepFrames(int frames);
    void Step(float seconds);
    double Now() const { return _engine->time().time; }

    // A ship of the configured class `configId` (root, body, one main hull piece) with the given optional
    // modules, not yet initialised.
    GameplayCore::Ship* MakeShip(const std::string& name, const std::string& configId,
                                 GameplayCore::TeamType team = GameplayCore::TeamType::Enemy,
                                 bool mandatory = true, engine::Transform* parent = nullptr);
    // The level's target root: vehicles under it are counted and targeted once the level is prepared
    // (again) with PrepareLevel.
    engine::Transform& Targets() { return *_targets; }
    // A closed or open path of straight legs through `points`.
    engine::SmoothPath* MakePath(const std::string& name, std::vector<engine::Vec3> points, bool closed);

private:
    std::unique_ptr<engine::Engine> _engine;
    MyServices::StaticDataService* _staticData = nullptr;
    GameplayCore::LevelManager* _levelManager = nullptr;
    engine::Transform* _targets = nullptr;
};

} // namespace vehicles_test
