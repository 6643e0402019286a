/*
 * Builds the template of a win-screen entry and animates the entry's vertical scale in and out.
 * Build wires the icon and the number into a new item, Init fills them and starts the growth, and
 * HideRoutine shrinks the item and destroys its object. Init also fetches the win screen config
 * that HideRoutine reads later; without that config both animations get a duration of zero.
 */
#include "UI/Screens/LevelEnd/DestroyedObjectItem.h"

#include "Configs/DestroyableObjectConfig.h"
#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;

// Shown for a kind whose configured icon is not among the loaded sprites.
constexpr const char* kIconFallback = "icon/ship";
// Shrinking takes this share of the growing time: a configured 0.4 s gives 0.3 s.
constexpr float kHideShare = 0.75f;

} // namespace

void DestroyedObjectItem::Build(engine::GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta({220.f, 100.f});
    root.AddComponent<LayoutElement>();
    engine::Transform& t = root.transform();
    Image* icon = Controls::Picture(t, "Icon", kIconFallback, engine::Colors::White, engine::Vec2(80.f));
    icon->raycastTarget = false;
    RectOf(*icon)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-45.f, 0.f}, engine::Vec2(80.f));
    Text* amount = Controls::Label(t, "Amount", "", 48, TextAnchor::MiddleLeft, {110.f, 80.f});
    amount->fontStyle = Text::FontStyle::Bold;
    amount->raycastTarget = false;
    // The icon covers x from -85 to -5 and the number starts at 5, pivoted on its left edge, so
    // longer numbers extend to the right.
    RectOf(*amount)->Place({0.5f, 0.5f}, {0.f, 0.5f}, {5.f, 0.f}, {110.f, 80.f});
    auto* item = root.AddComponent<DestroyedObjectItem>();
    item->vehicleIcon = icon;
    item->vehicleAmountText = amount;
}

void DestroyedObjectItem::Init(const Configs::DestroyableObjectConfig* destroyableObjectConfig, int amount) {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    _winScreenConfig = data && data->GetMainGameConfig()
                           ? &data->GetMainGameConfig()->uiGeneralConfig.winScreenConfig
                           : nullptr;
    // Flattened before the tween starts, so the item grows from nothing; x and z stay as they are.
    engine::Vec3 scale = transform().localScale;
    scale.y = 0.f;
    transform().localScale = scale;
    if (vehicleIcon && destroyableObjectConfig)
        SetSpriteIfKnown(*vehicleIcon, destroyableObjectConfig->uiIconSprite, kIconFallback);
    if (vehicleAmountText)
        vehicleAmountText->text = fmt::format("{0}", amount);
    const float duration = _winScreenConfig ? _winScreenConfig->destroyedVehicleAnimDur : 0.f;
    engine::Tweens::ScaleY(transform(), 1.f, duration).SetEase(engine::Ease::OutBack);
}

engine::Routine DestroyedObjectItem::HideRoutine() {
    engine::Log::Info("hide routine");
    const float duration = _winScreenConfig ? _winScreenConfig->destroyedVehicleAnimDur * kHideShare : 0.f;
    // The growth may still be running when the page goes; left alive, it would drive the same
    // scale against the shrink.
    engine::Tweens::Kill(&transform());
    engine::Tween shrink = engine::Tweens::ScaleY(transform(), 0.f, duration);
    co_await shrink;
    engine().Destroy(&gameObject());
}

} // namespace UI
