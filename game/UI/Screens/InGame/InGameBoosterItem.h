#pragma once
#include "MyServices/Boosters/BoosterType.h"
#include "MyServices/Boosters/InGameBoosterData.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
namespace Configs {
struct BoosterConfig;
}
namespace MyServices {
class BoosterModule;
class BoostersService;
} // namespace MyServices

namespace UI {

// One equipped booster on the in-game screen: its icon, the free uses left (or an advertisement badge
// when none are), and while a lasting booster runs a countdown with a growing fill.
class InGameBoosterItem : public engine::Component {
public:
    // Lays the button out on a template's root object.
    static void Build(engine::GameObject& root);

    // Editor-set.
    std::vector<engine::ui::Image*> iconImages;
    std::vector<engine::ui::Image*> fillImages;
    engine::ui::Button* useButton = nullptr;
    engine::GameObject* bgFillObject = nullptr;
    engine::GameObject* adObject = nullptr;
    engine::ui::Text* timerText = nullptr;
    engine::ui::Text* leftText = nullptr;
    // The badge behind the uses left; shown and hidden with them.
    engine::GameObject* leftBadge = nullptr;

    void Init(MyServices::BoosterType boosterType);
    // Shows the uses left, or the advertisement badge when there are none.
    void SetupItem();
    void OnContinuousBoosterBegin();
    void OnContinuousBoosterUpdate(float timer);
    void OnContinuousBoosterEnd();
    MyServices::InGameBoosterData CreateBoosterData();

    MyServices::BoosterModule* BoosterModule() const;
    const Configs::BoosterConfig* Config() const { return _boosterConfig; }

private:
    void ShowLeft(bool shown);

    const Configs::BoosterConfig* _boosterConfig = nullptr;
    MyServices::BoostersService* _boostersService = nullptr;
};

} // namespace UI
