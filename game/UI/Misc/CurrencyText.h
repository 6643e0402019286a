#pragma once
#include "MyServices/Currency/CurrencyID.h"

namespace engine::ui {
class Text;
}

namespace UI {

// A text of a layout that shows one currency's live balance.
struct CurrencyText {
    MyServices::CurrencyID currencyID = MyServices::CurrencyID::Unknown;
    engine::ui::Text* text = nullptr;
};

} // namespace UI
