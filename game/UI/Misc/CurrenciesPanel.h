#pragma once
#include "UI/Misc/CurrencyText.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace MyServices {
class CurrencyService;
}

namespace UI {

// The player's balances, kept current by the currency service: each text is registered as a live
// display of its currency while the panel exists.
class CurrenciesPanel : public engine::Component {
public:
    // A row per currency (its icon and amount, "<Name>/Amount"), side by side or stacked, centred in
    // `parent`.
    static CurrenciesPanel* Build(engine::Transform& parent, const std::string& name,
                                  const std::vector<MyServices::CurrencyID>& currencies,
                                  bool stacked = false);

    // Editor-set on the layout.
    std::vector<CurrencyText> currencyTexts;

    void Start() override;
    void OnDestroy() override;

private:
    MyServices::CurrencyService* _currencyService = nullptr;
};

} // namespace UI
