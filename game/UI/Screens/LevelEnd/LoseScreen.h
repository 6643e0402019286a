#pragma once
#include "UI/Screens/UIScreenAnimated.h"

namespace engine::ui {
class Button;
}
namespace GameplayCore {
class LevelManager;
}

namespace UI {

// After a lost level: a revive for a rewarded advertisement (only where the goal is to destroy all
// enemies) or back to the menu. Going back pays the level's rewards into the live player data, the
// amounts the level end already wrote into the save, and lets pausing save again, so the live data and
// the file agree; a revive pays nothing, the level goes on and pays when it ends again.
class LoseScreen : public UIScreenAnimated {
public:
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);

    // Editor-set.
    engine::ui::Button* reviveButton = nullptr;
    engine::ui::Button* continueButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::LoseScreen; }
    void Initialize() override;

    void OnRevive();
    void OnContinue();

private:
    engine::Ref<GameplayCore::LevelManager> _levelManager;
    // Buttons act once: a second tap, or one during the fade-out, neither claims nor loads again.
    bool _leaving = false;
};

} // namespace UI
