#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine
namespace Configs {
struct BoosterConfig;
struct BoostersPackConfig;
} // namespace Configs
namespace Data {
struct BoosterEntity;
}
namespace MyServices {
class BoostersService;
class StaticDataService;
} // namespace MyServices

namespace UI {

class BoostersScreen;

// One booster in the boosters screen's list: its icon and title, its level when equipped, and a lock
// with the rank it opens at.
class BoosterItem : public engine::Component {
public:
    static void Build(engine::GameObject& root);

    // Editor-set on the template.
    engine::ui::Image* bgImage = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* lockedText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::GameObject* levelObject = nullptr;
    engine::GameObject* lockedObject = nullptr;
    engine::ui::Button* selectButton = nullptr;

    void Init(BoostersScreen* boostersScreen, const Configs::BoosterConfig* boosterConfig);
    void UpdateItem();
    // Equips the booster in the screen's selected slot; a locked item is covered by its lock.
    void OnSelected();

    const Configs::BoosterConfig* BoosterConfig() const { return _boosterConfig; }

private:
    const Configs::BoosterConfig* _boosterConfig = nullptr;
    MyServices::StaticDataService* _dataService = nullptr;
    MyServices::BoostersService* _boostersService = nullptr;
    Data::BoosterEntity* _boosterEntity = nullptr;
    const Configs::BoostersPackConfig* _boostersPackConfig = nullptr;
    BoostersScreen* _boostersScreen = nullptr;
};

} // namespace UI
