#pragma once
#include <string>

namespace Configs {

struct MenuControlsScreenConfig {
    // Icon of a locked section button.
    std::string lockedIconSprite;
};

template <class V> void Visit(V& v, MenuControlsScreenConfig& r) {
    v("lockedIconSprite", r.lockedIconSprite);
}

} // namespace Configs
