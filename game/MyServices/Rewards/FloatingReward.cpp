/*
 * Builds the icon object for reward flights and gives it the picture of its reward. The template
 * must be registered before icons are instantiated by its name; Init then runs on each new icon.
 */
#include "MyServices/Rewards/FloatingReward.h"

#include "Configs/RewardsConfig.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace MyServices {

namespace {
constexpr float kIconSize = 64.f;
}

void FloatingReward::Init(const Configs::RewardContent& reward) {
    if (image)
        image->SetSprite(reward.icon);
}

void FloatingReward::RegisterDefaultTemplate(engine::Engine& engine, const std::string& templateName) {
    // Registering the same name again changes nothing, and an empty name is ignored.
    if (templateName.empty() || engine.HasTemplate(templateName))
        return;
    engine.RegisterTemplate(templateName, [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::ui::RectTransform>();
        rect->Place(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.f), engine::Vec2(kIconSize));
        auto* icon = root.AddComponent<FloatingReward>();
        // Init sets the sprite through this pointer and does nothing while it is null.
        icon->image = root.AddComponent<engine::ui::Image>();
        // Flying icons never take touches meant for the window beneath.
        icon->image->raycastTarget = false;
    });
}

} // namespace MyServices
