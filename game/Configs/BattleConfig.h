#pragma once
#include "GameplayCore/Destruction/TeamType.h"

#include <vector>

namespace Configs {

struct BattleTeam {
    GameplayCore::TeamType teamType = GameplayCore::TeamType::Unknown;
    // Divided by the number of the team's objects, the damage of one salvo of one of its ships.
    float damageForTeam = 0.f;
};

template <class V> void Visit(V& v, BattleTeam& r) {
    v("teamType", r.teamType);
    v("damageForTeam", r.damageForTeam);
}

// Damage between the teams.
struct BattleConfig {
    std::vector<BattleTeam> teamsDamage;

    const BattleTeam* GetTeam(GameplayCore::TeamType teamType) const {
        for (const auto& team : teamsDamage)
            if (team.teamType == teamType)
                return &team;
        return nullptr;
    }
};

template <class V> void Visit(V& v, BattleConfig& r) {
    v("teamsDamage", r.teamsDamage);
}

} // namespace Configs
