#pragma once
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace progression_test {

// Static data for tests: the shipped configuration and a new game's player data, no files read.
class TestStaticDataService : public MyServices::StaticDataService {
public:
    void LoadNickNames(int) override {}
};

// A headless engine, a throwaway data folder, an empty service container with the static-data service
// registered on the shipped configuration and a new game. Tests register the services they exercise in
// the game's order and call StartServices().
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& Engine() { return *_engine; }
    MyServices::StaticDataService& StaticData() { return *_staticData; }
    Data::DataHolder& Data() { return *_staticData->GetDataHolder(); }
    // The loaded configuration, for tests that tune a value before the services read it.
    Configs::MainGameConfig& Config() {
        return const_cast<Configs::MainGameConfig&>(*_staticData->GetMainGameConfig());
    }

    template <class TService, class TImpl = TService, class... Args> TImpl* Register(Args&&... args) {
        return Infrastructure::AllServices::Container().RegisterSingle<TService>(
            std::make_unique<TImpl>(std::forward<Args>(args)...));
    }
    template <class TService> TService* Get() {
        return Infrastructure::AllServices::Container().Single<TService>();
    }
    // The two passes of start-up over everything registered.
    void StartServices();
    // A canvas tagged as the UI root with the top effects layer under it, as the Initial scene has.
    engine::GameObject* BuildUIRoot();
    // A UI root and the progression services in the game's order (screens included), started.
    void RegisterProgressionServices();

    void StepFrames(int frames, float dt = 1.f / 60.f);

    const std::string& DataDir() const { return _dataDir; }

private:
    std::string _dataDir;
    std::unique_ptr<engine::Engine> _engine;
    MyServices::StaticDataService* _staticData = nullptr;
};

} // namespace progression_test
