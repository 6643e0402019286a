#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

#include <functional>
#include <memory>

namespace Configs {
struct InGameScreenConfig;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui
namespace GameplayCore {
class Aircraft;
class AircraftHp;
} // namespace GameplayCore
namespace MyServices {
class NightVisionService;
class StaticDataService;
} // namespace MyServices

namespace UI {

struct AircraftScreenData;

// The visible parts of an aircraft screen.
class AircraftBaseScreen : public engine::Component {
public:
    engine::ui::RectTransform* aimPoint = nullptr;
    engine::ui::Button* dropButton = nullptr;
    engine::ui::Image* dropAmmoImage = nullptr;
    engine::ui::Button* nightVisionButton = nullptr;
    engine::ui::CanvasGroup* reloadCanvasGroup = nullptr;
    engine::ui::Image* reloadFillImage = nullptr;
    engine::ui::Image* hpBarFill = nullptr;
    engine::ui::Image* damageTakenImage = nullptr;
    // The flash covers the whole view: at its strongest it tints it, never hides it. The aircraft's
    // flash curve runs from 0 to 1 and is scaled to this.
    float damageFlashPeak = 0.5f;
    // Under sustained fire a red view would bury the battle and tire the eye: after each flash the next
    // waits this share of the flash's length, and one that starts within kRepeatFlashSeconds of the
    // last one's end plays at kRepeatFlashStrength, so a hit still reads as a hit. A hit taken while the
    // flash rests is not lost: its (softer) flash comes as the rest ends, so the view still clears
    // between flashes and every hit is seen.
    static constexpr float kFlashRestShare = 0.5f;
    static constexpr float kRepeatFlashSeconds = 1.f;
    static constexpr float kRepeatFlashStrength = 0.5f;

    engine::ui::RectTransform* AimPoint() const { return aimPoint; }
    engine::ui::Button* DropButton() const { return dropButton; }
    bool IsDamageTakenAnim() const { return _isDamageTakenAnim; }
    // A hit came while the flash rested; its flash waits for the rest to end.
    bool IsDamageFlashWaiting() const { return _isFlashWaiting; }

    void Init(std::shared_ptr<AircraftScreenData> aircraftScreenData);
    void UpdateHpBar();
    void OnNightVisionButtonPressed();
    void OnHide();
    // Run by the weapon after each shot, on the game-wide bootstrap object: the button is off and the
    // ring empties over the reload; a screen closed meanwhile ends it without calling back.
    engine::Routine ReloadRoutine(float reloadDur, std::function<void()> whenDone);

private:
    engine::Routine DamageFlash(float strength, float waitSeconds);
    void OnDamageTaken();

    std::shared_ptr<AircraftScreenData> _aircraftScreenData;
    // The health module lives as long as its aircraft, which may go before this screen.
    engine::Ref<GameplayCore::Aircraft> _aircraft;
    GameplayCore::AircraftHp* _aircraftHp = nullptr;
    MyServices::NightVisionService* _nightVisionService = nullptr;
    const Configs::InGameScreenConfig* _inGameScreenConfig = nullptr;
    MyServices::StaticDataService* _dataService = nullptr;
    bool _isDamageTakenAnim = false;
    bool _isFlashWaiting = false;
    // Game time the last flash ended at; below 0 before the first.
    double _flashEndedAt = -1.0;
    engine::ListenerId _hpBarListener = 0;
};

} // namespace UI
