#include "UI/Screens/Base/BaseWindowTemplates.h"

#include "UI/Screens/Base/BaseUnitActiveScreen.h"
#include "UI/Screens/Base/BaseUnitPurchaseScreen.h"
#include "UI/Screens/Base/MenuBaseScreen.h"
#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"

namespace UI {

void RegisterBaseWindowTemplates(engine::Engine& engine) {
    // The build button's two looks: the layout tints them (a bright one to press, a grey one without gems).
    auto& sprites = engine::ui::SpriteRegistry::Shared();
    for (const char* name : {"ui/button_buy", "ui/button_buy_inactive"}) {
        if (sprites.Has(name))
            continue;
        engine::ui::Sprite sprite;
        sprite.name = name;
        sprite.shape = engine::ui::SpriteShape::RoundedRect;
        sprite.radius = 24.f;
        sprites.Register(sprite);
    }
    engine.RegisterTemplate("MenuBaseScreen", [](engine::GameObject& root) { MenuBaseScreen::Build(root); });
    engine.RegisterTemplate("BaseUnitPurchaseScreen",
                            [](engine::GameObject& root) { BaseUnitPurchaseScreen::Build(root); });
    engine.RegisterTemplate("BaseUnitActiveScreen",
                            [](engine::GameObject& root) { BaseUnitActiveScreen::Build(root); });
}

} // namespace UI
