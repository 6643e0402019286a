#pragma once
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/events/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace MyServices {
class InputService;
}
namespace engine::ui {
class Button;
}

namespace UI {

class InGameBoosterItem;
class OperationTextTyper;
class TargetsLocator;
class WorldPointTracker;
struct InGameScreenData;

// The level's overlay: a button per equipped booster, the shield picture while the shield runs, arrows
// at the screen's edge towards mandatory targets out of view, the touch hint of the first levels and,
// from the second level on, the typed operation briefing; and the pause button of the desktop build. A level
// end only fades it out, so a revive fades the same window (buttons, arrows, listeners) in again.
class InGameScreen : public UIScreenAnimated {
public:
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);
    static constexpr const char* kBoosterItemTemplate = "InGameBoosterItem";
    // Seconds without a touch before the hint shows again.
    static constexpr float kTouchTutorialDelay = 5.f;
    // Levels below this one show the touch hint.
    static constexpr int kTouchTutorialLastLevel = 5;

    // Editor-set.
    TargetsLocator* targetsLocator = nullptr;
    std::string boosterItemPref = kBoosterItemTemplate;
    engine::GameObject* boosterItemsHolder = nullptr;
    engine::GameObject* shieldObject = nullptr;
    engine::GameObject* touchTutorial = nullptr;
    OperationTextTyper* operationTextTyper = nullptr;
    // The kill-enemy tutorial's marker, kept on the first enemy target's place on the screen.
    WorldPointTracker* tutorialTarget = nullptr;
    engine::ui::Button* pauseButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::InGameScreen; }
    void Initialize() override;
    void OnClose() override;
    void Update() override;
    void ResetTouchTutorTimer();

    const std::vector<InGameBoosterItem*>& SpawnedBoosterItems() const { return _spawnedBoosterItems; }
    bool IsTouchTutorialActive() const { return _isTouchTutorialActive; }
    float TouchTutorialTimer() const { return _touchTutorialTimer; }

protected:
    void OnDataSet(std::shared_ptr<ScreenData> dataToSet) override;

private:
    void SpawnBoosterItems();
    void SetupTutorialTarget();
    void WaitForTouchTutorial();
    engine::Routine TouchTutorialRoutine();

    MyServices::InputService* _inputService = nullptr;
    std::shared_ptr<InGameScreenData> screenData;
    std::vector<InGameBoosterItem*> _spawnedBoosterItems;
    float _touchTutorialTimer = 0.f;
    bool _isTouchTutorialActive = false;
    bool _hasTouchTutorial = false;
    engine::ListenerId _touchListener = 0;
};

} // namespace UI
