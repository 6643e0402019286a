#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Transform;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine
namespace MyServices {
class CurrencyService;
}

namespace UI {

// A window's title bar: a back button, the title and the player's cash. The cash text shows the live
// balance only once Init(false) registered it; until then it shows what the layout put there.
class TopBalancePanel : public engine::Component {
public:
    // Stretched across the top of `parent`, kHeight tall.
    static TopBalancePanel* Build(engine::Transform& parent, const std::string& title,
                                  const std::string& name = "TopBalancePanel");
    static constexpr float kHeight = 150.f;

    // Editor-set on the layout.
    engine::ui::Button* backButton = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* moneyText = nullptr;

    engine::ui::Button* BackButton() const { return backButton; }
    void Init(bool manualUpdateCurrency);
    void OnDestroy() override;

private:
    MyServices::CurrencyService* _currencyService = nullptr;
    bool _manualUpdateCurrency = true;
};

} // namespace UI
