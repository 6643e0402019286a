#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui
namespace MyServices {
class BaseUnitsService;
}

namespace GameplayCore {

class BaseUnit;

// A base unit's floating UI on a world-space canvas: the lock badge with the rank that opens the unit,
// the experience bar of a built unit, the button that opens the unit's screen, and the glowing circle
// on the ground under a built unit.
class BaseUnitRoot : public engine::Component {
public:
    // Seconds the experience bar takes to fade in or out.
    static constexpr float kXpBarFadeSeconds = 1.f;
    static constexpr float kCanvasFadeSeconds = 0.3f;

    // Set by the template.
    engine::GameObject* lockObj = nullptr;
    engine::GameObject* circleVfx = nullptr;
    engine::ui::Text* lockRankText = nullptr;
    engine::ui::Text* worldXpBarAmountText = nullptr;
    engine::ui::Button* openButton = nullptr;
    engine::ui::CanvasGroup* worldXpBarCanvasGroup = nullptr;
    engine::ui::Image* worldXpBarFillImage = nullptr;
    // The whole floating UI, faded while another unit is in focus so it does not hang in front of it.
    engine::ui::CanvasGroup* unitCanvasGroup = nullptr;

    void Init(BaseUnit* baseUnit);
    void SetupUI();
    // At most once a second: the bar, the badge and the stored amount follow the saved entry.
    void UpdateUI();
    // Fades the experience bar in (true) or out.
    void ChangeWorldXpBar(bool newStatus);
    // Fades the whole floating UI in (true) or out; faded out, it takes no taps.
    void ChangeUnitCanvas(bool newStatus);
    // The next UpdateUI refreshes at once.
    void ResetNextUpdateTime();

    void Update() override;

private:
    BaseUnit* _baseUnit = nullptr;
    MyServices::BaseUnitsService* _baseUnitsService = nullptr;
    double _nextUpdateTime = 0.0;
};

} // namespace GameplayCore
