/*
 * Pairs a buy button's two sprite names with the keys under which a visitor reaches them.
 */
#pragma once
#include <string>

namespace Configs {

struct BasePurchaseScreenConfig {
    std::string buyButtonActiveSprite;
    std::string buyButtonInactiveSprite;
};

template <class V> void Visit(V& v, BasePurchaseScreenConfig& r) {
    v("buyButtonActiveSprite", r.buyButtonActiveSprite);
    v("buyButtonInactiveSprite", r.buyButtonInactiveSprite);
}

} // namespace Configs
