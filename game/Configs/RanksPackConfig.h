#pragma once
#include <string>
#include <vector>

namespace Configs {

// Both lists are read with clamped indexing: ranks past the end use the last entry.
struct RanksPackConfig {
    // One icon per rank index.
    std::vector<std::string> rankIcons;
    // Experience needed to leave the rank with that index; every entry is positive.
    std::vector<int> requiredXp;
};

template <class V> void Visit(V& v, RanksPackConfig& r) {
    v("rankIcons", r.rankIcons);
    v("requiredXp", r.requiredXp);
}

// A rank's icon and title as a record of its own; the game keeps ranks in RanksPackConfig's lists.
struct RankConfig {
    std::string rankIcon;
    std::string rankTitle;
};

template <class V> void Visit(V& v, RankConfig& r) {
    v("rankIcon", r.rankIcon);
    v("rankTitle", r.rankTitle);
}

} // namespace Configs
