#pragma once
#include "MyServices/Upgrade/UpgradeType.h"

#include <string>

namespace Configs {

// Icon and display name of an upgrade type, shown by the upgrade rows of the operation screen.
struct UpgradeTypeConfig {
    MyServices::UpgradeType upgradeType = MyServices::UpgradeType::Unknown;
    std::string sprite;
    std::string upgradeName;
};

template <class V> void Visit(V& v, UpgradeTypeConfig& r) {
    v("upgradeType", r.upgradeType);
    v("sprite", r.sprite);
    v("upgradeName", r.upgradeName);
}

} // namespace Configs
