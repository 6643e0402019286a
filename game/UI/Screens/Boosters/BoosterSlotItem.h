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
}

namespace UI {

class BoostersScreen;

// One numbered slot of the boosters screen: the equipped booster's icon, or the advertisement badge
// while the slot is not yet unlocked.
class BoosterSlotItem : public engine::Component {
public:
    static void Build(engine::GameObject& root);

    // Editor-set on the template.
    engine::ui::Image* selectedBoosterIcon = nullptr;
    engine::ui::Text* slotNumberText = nullptr;
    engine::ui::Button* selectButton = nullptr;
    engine::ui::Image* borderImage = nullptr;
    engine::GameObject* adIcon = nullptr;

    void Init(BoostersScreen* boostersScreen, int slotIndex);
    void UpdateItem();
    // An unlocked slot is selected; a locked one asks for the "booster_slot" advertisement first.
    void OnSelectButtonPressed();

    int SlotIndex() const { return _slotIndex; }
    int SlotNumber() const { return _slotIndex + 1; }
    bool IsActiveSlot() const;
    Data::BoosterEntity* SelectedBoosterEntity() const;
    const Configs::BoosterConfig* SelectedBoosterConfig() const;

private:
    int _slotIndex = 0;
    BoostersScreen* _boostersScreen = nullptr;
    MyServices::BoostersService* _boostersService = nullptr;
    const Configs::BoostersPackConfig* _boostersPackConfig = nullptr;
};

} // namespace UI
