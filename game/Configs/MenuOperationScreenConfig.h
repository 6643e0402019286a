#pragma once
#include <string>

namespace Configs {

struct MenuOperationScreenConfig {
    // Glow of an affordable upgrade, and of one that needs an advertisement.
    std::string upgradeButtonSimpleSprite;
    std::string upgradeButtonAdSprite;
};

template <class V> void Visit(V& v, MenuOperationScreenConfig& r) {
    v("upgradeButtonSimpleSprite", r.upgradeButtonSimpleSprite);
    v("upgradeButtonAdSprite", r.upgradeButtonAdSprite);
}

} // namespace Configs
