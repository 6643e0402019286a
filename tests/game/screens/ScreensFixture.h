#pragma once
#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace screens_test {

class TestStaticDataService : public MyServices::StaticDataService {
public:
    void LoadNickNames(int) override {}
};

struct TestData : UI::ScreenData {
    explicit TestData(int v) : value(v) {}
    int value;
};

// A window that records what the screens service does to it.
class TestWindow : public UI::UIScreenAnimated {
public:
    explicit TestWindow(UI::ScreenType type) : _type(type) {}
    UI::ScreenType ScreenType() const override { return _type; }
    void Initialize() override;
    void OnClose() override { calls.push_back("OnClose"); }
    void SetData(std::shared_ptr<UI::ScreenData> d) override;

    std::vector<std::string> calls;
    int dataSet = 0;
    // Whether a lookup of its own type found it while it was initialised.
    bool sawItselfOpen = false;

protected:
    void OnDataSet(std::shared_ptr<UI::ScreenData>) override { ++dataSet; }

private:
    UI::ScreenType _type;
};

// Another window class, for lookups that ask for the wrong one.
class OtherWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
};

// A headless engine with the UI root, a configuration made here (no files), a new game's data and the
// screens service; window templates named after their screen type.
class ScreensTest : public ::testing::Test {
protected:
    static constexpr float kShow = 0.5f;
    static constexpr float kHide = 0.25f;
    static constexpr float kBanner = 150.f;
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override;
    void TearDown() override;

    // A window template "Name" whose window reports `type`.
    void AddTemplate(const std::string& name, UI::ScreenType type, bool bottomLayer = false);
    void StartService();
    void Step(float seconds);
    void Frames(int n);

    MyServices::ScreensService& Screens() { return *_screens; }
    Configs::MainGameConfig& Config() { return *_config; }
    engine::Engine& Engine() { return *_engine; }
    MyServices::StaticDataService& StaticData() { return *_staticData; }
    TestWindow* Open(UI::ScreenType type, std::shared_ptr<UI::ScreenData> data = nullptr,
                     MyServices::ScreensService::Action callback = nullptr) {
        return dynamic_cast<TestWindow*>(Screens().Open(type, std::move(data), std::move(callback)));
    }
    float Alpha(TestWindow* w);
    std::string ParentName(TestWindow* w);

    std::unique_ptr<engine::Engine> _engine;
    engine::ScriptedInput* driver = nullptr;
    engine::GameObject* uiRoot = nullptr;

private:
    MyServices::StaticDataService* _staticData = nullptr;
    Configs::MainGameConfig* _config = nullptr;
    MyServices::ScreensService* _screens = nullptr;
};

} // namespace screens_test
