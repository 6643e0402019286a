#pragma once
#include "MyServices/Currency/CurrencyID.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <string>

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine
namespace MyServices {
class CurrencyService;
class StaticDataService;
} // namespace MyServices

namespace UI {

// The player's rank: its number on its icon, "Rank N" and the experience bar towards the next rank,
// refreshed whenever experience is gained.
class RankPanel : public engine::Component {
public:
    static RankPanel* Build(engine::Transform& parent, const std::string& name = "RankPanel");

    // Editor-set on the layout.
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Image* xpBarFillImage = nullptr;

    void Start() override;
    void OnDestroy() override;
    // Only experience changes the panel.
    void Setup(MyServices::CurrencyID currencyID);

private:
    MyServices::StaticDataService* _dataService = nullptr;
    MyServices::CurrencyService* _currencyService = nullptr;
    engine::ListenerId _currencyAddedListener = 0;
};

} // namespace UI
