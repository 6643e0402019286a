/*
 * Runs the live parts of an aircraft's cockpit overlay: health bar, damage flash, reload ring and
 * night-vision switch. Init comes first, since it looks up the services, the aircraft and its
 * health module that the other methods rely on. From then on each hit reaches the screen through
 * the health module's damage event, which moves the bar and asks for a flash. OnDamageTaken and
 * DamageFlash share two flags and an end time, so one flash at most is waiting or playing.
 * ReloadRoutine stands apart and guards its own lifetime.
 */
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"

#include "Configs/AircraftConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/Aircraft/AircraftScreenData.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace UI {
namespace {

constexpr float kHpBarSeconds = 0.5f;
constexpr float kReloadFadeSeconds = 0.1f;

void SetAlpha(engine::ui::Image* image, float alpha) {
    if (image)
        image->color.a = alpha;
}

} // namespace

// Each call adds listeners, so it is meant to run once per screen. With null data the aircraft and
// its health module stay unset, and the hit and bar methods return early.
void AircraftBaseScreen::Init(std::shared_ptr<AircraftScreenData> aircraftScreenData) {
    auto& services = Infrastructure::AllServices::Container();
    _nightVisionService = services.Single<MyServices::NightVisionService>();
    _dataService = services.Single<MyServices::StaticDataService>();
    const Configs::MainGameConfig* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    _inGameScreenConfig = config ? &config->uiGeneralConfig.inGameScreenConfig : nullptr;
    _aircraftScreenData = std::move(aircraftScreenData);

    // The ring starts full but unseen; ReloadRoutine fades the group in when a reload begins.
    if (reloadCanvasGroup)
        reloadCanvasGroup->alpha = 0.f;
    if (reloadFillImage)
        reloadFillImage->SetFillAmount(1.f);
    if (hpBarFill)
        hpBarFill->SetFillAmount(1.f);
    SetAlpha(damageTakenImage, 0.f);

    GameplayCore::Aircraft* aircraft = _aircraftScreenData ? _aircraftScreenData->aircraft : nullptr;
    _aircraft = aircraft;
    if (aircraft && aircraft->AircraftConfig() && dropAmmoImage)
        SetSpriteIfKnown(*dropAmmoImage, aircraft->AircraftConfig()->ammoSprite, "icon/bomb");

    if (aircraft) {
        // The assignment inside the condition is intended: an aircraft without a health module
        // gets no listeners, and UpdateHpBar then does nothing.
        if ((_aircraftHp = aircraft->FindModule<GameplayCore::AircraftHp>())) {
            _hpBarListener =
                _aircraftHp->onDamageTaken.AddListener(LifeToken(), [this](float) { UpdateHpBar(); });
            // Tied to this screen: after a revive only the new screen flashes.
            _aircraftHp->onDamageTaken.AddListener(LifeToken(), [this](float) { OnDamageTaken(); });
        }
    }

    if (nightVisionButton) {
        nightVisionButton->onClick.AddListener(LifeToken(), [this] { OnNightVisionButtonPressed(); });
        const Data::DataHolder* data = _dataService ? _dataService->GetDataHolder() : nullptr;
        // With an enabling level of 5, a level counter of 4 hides the switch and 5 shows it.
        // Without the saved data or the config it stays hidden.
        const bool enabled =
            data && config && data->currentLevelCounter >= config->tutorialsConfig.nightVisionEnablingLevel;
        nightVisionButton->gameObject().SetActive(enabled);
    }
}

void AircraftBaseScreen::UpdateHpBar() {
    if (!hpBarFill || !_aircraftHp)
        return;
    engine::ui::Image* fill = hpBarFill;
    // A tween still running from an earlier hit would fight the new one over the same fill. The
    // new one starts from the amount on show: if a second hit lands at 0.9 on the way to 0.8, the
    // bar glides from 0.9 to the new value.
    engine::Tweens::Kill(fill);
    engine::Tweens::To([fill] { return fill->FillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
                       _aircraftHp->HpProgress(), kHpBarSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(fill);
}

void AircraftBaseScreen::OnDamageTaken() {
    // The flash on screen, or the one waiting, stands for this hit too.
    if (_isDamageTakenAnim || _isFlashWaiting)
        return;
    GameplayCore::Aircraft* aircraft = _aircraft.Get();
    if (!aircraft || !aircraft->AircraftConfig())
        return;
    const double now = engine().time().time;
    const double sinceLast = _flashEndedAt < 0.0 ? 1e9 : now - _flashEndedAt;
    // For a flash of 0.4 s the rest is 0.2 s. A hit 0.05 s after the last end waits 0.15 s, starts
    // 0.2 s after it and so plays at half strength. A hit 1.2 s after it plays at once and in
    // full.
    const double rest = kFlashRestShare * aircraft->AircraftConfig()->cameraShakeDuration;
    const float wait = sinceLast < rest ? static_cast<float>(rest - sinceLast) : 0.f;
    // Where the flash will start, from the end of the last one.
    const double startsAfter = sinceLast + wait;
    engine::StartCoroutine(*this,
                           DamageFlash(startsAfter < kRepeatFlashSeconds ? kRepeatFlashStrength : 1.f, wait));
}

engine::Routine AircraftBaseScreen::DamageFlash(float strength, float waitSeconds) {
    if (waitSeconds > 0.f) {
        // Raised before the wait so that hits during it start no second coroutine. It is lowered
        // before the checks below, so an early exit leaves no flag set.
        _isFlashWaiting = true;
        co_await engine::WaitForSeconds{waitSeconds};
        _isFlashWaiting = false;
    }
    GameplayCore::Aircraft* aircraft = _aircraft.Get();
    if (!aircraft || !aircraft->AircraftConfig() || !damageTakenImage)
        co_return;
    _isDamageTakenAnim = true;
    // The curve and duration are copied: the aircraft may go while the flash runs.
    const engine::Curve curve = aircraft->AircraftConfig()->cameraShakeCurve;
    const float duration = aircraft->AircraftConfig()->cameraShakeDuration;
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    // With the default peak of 0.5, a repeat flash at strength 0.5 and a settings scale of 1
    // reaches an alpha of 0.25.
    const float scale = damageFlashPeak * strength * (settings ? settings->FlashScale() : 1.f);
    float t = 0.f;
    // A duration of zero skips the loop, so the division by it never happens.
    while (t < duration) {
        SetAlpha(damageTakenImage, std::clamp(curve.Evaluate(t / duration), 0.f, 1.f) * scale);
        co_await engine::NextFrame{};
        t += engine().time().deltaTime;
    }
    SetAlpha(damageTakenImage, 0.f);
    _isDamageTakenAnim = false;
    // The rest and the softer repeat in OnDamageTaken are both measured from this moment.
    _flashEndedAt = engine().time().time;
}

engine::Routine AircraftBaseScreen::ReloadRoutine(float reloadDur, std::function<void()> whenDone) {
    // Runs on another object: every step after a wait first checks that this screen still exists.
    engine::Ref<AircraftBaseScreen> self(this);
    if (dropButton)
        dropButton->interactable = false;
    if (reloadCanvasGroup) {
        // A fade-out left over from the previous reload would pull the alpha down against this
        // fade-in.
        engine::Tweens::Kill(reloadCanvasGroup);
        engine::ui::FadeGroup(*reloadCanvasGroup, 1.f, kReloadFadeSeconds);
    }
    if (reloadFillImage) {
        engine::ui::Image* fill = reloadFillImage;
        fill->SetFillAmount(1.f);
        engine::Tween empty = engine::Tweens::To([fill] { return fill->FillAmount(); },
                                                 [fill](float v) { fill->SetFillAmount(v); }, 0.f, reloadDur)
                                  .SetEase(engine::Ease::Linear)
                                  .SetTarget(fill);
        co_await empty;
    } else {
        // Without a ring the reload still takes its full time before the button comes back.
        co_await engine::WaitForSeconds{reloadDur};
    }
    if (!self)
        co_return;
    // The button is enabled before the callback, so whatever the callback does to it is not
    // overwritten here.
    if (dropButton)
        dropButton->interactable = true;
    if (reloadCanvasGroup) {
        engine::Tweens::Kill(reloadCanvasGroup);
        engine::ui::FadeGroup(*reloadCanvasGroup, 0.f, kReloadFadeSeconds);
    }
    if (whenDone)
        whenDone();
}

void AircraftBaseScreen::OnNightVisionButtonPressed() {
    if (!_nightVisionService)
        return;
    // The mode is switched before the button's parts are checked, so a missing image or config
    // affects only the icon.
    _nightVisionService->ChangeNightVision();
    if (!nightVisionButton || !_inGameScreenConfig)
        return;
    if (auto* image = nightVisionButton->gameObject().GetComponent<engine::ui::Image>()) {
        const bool on = _nightVisionService->NightVisionState();
        const std::string& sprite =
            on ? _inGameScreenConfig->nightVisionButtonOn : _inGameScreenConfig->nightVisionButtonOff;
        // An unknown sprite name leaves the present picture and its size alone.
        if (engine::ui::SpriteRegistry::Shared().Has(sprite)) {
            image->SetSprite(sprite);
            image->SetNativeSize();
        }
    }
}

void AircraftBaseScreen::OnHide() {
    // The aircraft is checked because the health module pointer dangles once the aircraft is gone.
    // Clearing the id makes a second call harmless.
    if (_aircraftHp && _hpBarListener && _aircraft)
        _aircraftHp->onDamageTaken.RemoveListener(_hpBarListener);
    _hpBarListener = 0;
}

} // namespace UI
