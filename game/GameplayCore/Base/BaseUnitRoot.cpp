/*
 * Shows one base unit's state on its floating UI. Init stores the unit, looks up the service
 * behind the open button and runs SetupUI, which fills in the rank, the circle and the button;
 * Update then polls UpdateUI for the values that change during play. Both return early without a
 * unit or its config, so Init has to come first. The fade methods work apart from this and touch
 * only the canvas groups.
 */
#include "GameplayCore/Base/BaseUnitRoot.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Data/BaseUnitsPackData.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace GameplayCore {

void BaseUnitRoot::Init(BaseUnit* baseUnit) {
    _baseUnit = baseUnit;
    _baseUnitsService = Infrastructure::AllServices::Container().Single<MyServices::BaseUnitsService>();
    SetupUI();
}

void BaseUnitRoot::SetupUI() {
    const Configs::BaseUnitConfig* config = _baseUnit ? _baseUnit->BaseUnitConfig() : nullptr;
    if (!config)
        return;
    if (lockRankText)
        lockRankText->text = fmt::format("Rank {0}", config->requiredRank);
    // UpdateUI leaves the circle alone, so after an unlock SetupUI has to run again for this class
    // to show it.
    if (circleVfx)
        circleVfx->SetActive(_baseUnit->IsUnlocked());
    if (openButton) {
        // SetupUI may run repeatedly; without this, each run would add a listener and one tap
        // would open the unit several times.
        openButton->onClick.RemoveAllListeners();
        const BaseUnitType type = config->unitType;
        openButton->onClick.AddListener(LifeToken(), [this, type] {
            if (_baseUnitsService)
                _baseUnitsService->OpenBaseUnit(type);
        });
    }
    ResetNextUpdateTime();
}

void BaseUnitRoot::Update() {
    UpdateUI();
}

void BaseUnitRoot::UpdateUI() {
    const double now = engine().time().time;
    if (now < _nextUpdateTime)
        return;
    // A refresh at 12.3 s sets 13.3 s, and calls in between return above.
    _nextUpdateTime = now + 1.0;
    if (!_baseUnit)
        return;
    const Configs::BaseUnitConfig* config = _baseUnit->BaseUnitConfig();
    const Data::BaseUnitData* data = _baseUnit->BaseUnitData();
    if (!config || !data)
        return;
    if (worldXpBarCanvasGroup)
        worldXpBarCanvasGroup->gameObject().SetActive(data->unlocked);
    if (lockObj)
        lockObj->SetActive(!_baseUnit->IsReachedRequiredLevel());
    // 30 of 120 XP fills 0.25 of the bar; a zero capacity gives an empty bar instead of a division
    // by zero.
    if (worldXpBarFillImage)
        worldXpBarFillImage->SetFillAmount(config->xpCapacity > 0.f ? data->currentXp / config->xpCapacity
                                                                    : 0.f);
    if (worldXpBarAmountText)
        worldXpBarAmountText->text =
            Helpers::TextHelper::FormatCurrency(data->currentXp, MyServices::CurrencyID::Xp) + "/" +
            Helpers::TextHelper::FormatCurrency(config->xpCapacity, MyServices::CurrencyID::Xp) + "XP";
}

void BaseUnitRoot::ChangeWorldXpBar(bool newStatus) {
    if (!worldXpBarCanvasGroup)
        return;
    // A fade still running would otherwise fight the new one over the same alpha.
    engine::Tweens::Kill(worldXpBarCanvasGroup);
    engine::ui::FadeGroup(*worldXpBarCanvasGroup, newStatus ? 1.f : 0.f, kXpBarFadeSeconds);
}

void BaseUnitRoot::ChangeUnitCanvas(bool newStatus) {
    if (!unitCanvasGroup)
        return;
    engine::Tweens::Kill(unitCanvasGroup);
    // Switched before the fade starts, so a canvas on its way out takes no taps during those 0.3
    // seconds.
    unitCanvasGroup->blocksRaycasts = newStatus;
    engine::ui::FadeGroup(*unitCanvasGroup, newStatus ? 1.f : 0.f, kCanvasFadeSeconds);
}

void BaseUnitRoot::ResetNextUpdateTime() {
    _nextUpdateTime = 0.0;
}

} // namespace GameplayCore
