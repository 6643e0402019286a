#pragma once

namespace MyServices {

// What one finished level pays, as the level manager reckons it at the level end.
struct LevelRewards {
    int enemiesXpAmount = 0;
    // Fixed experience for finishing; this game pays none.
    int baseXpAmount = 0;
    int enemiesCashAmount = 0;
    int gemsAmount = 0;

    int TotalXpAmount() const { return enemiesXpAmount + baseXpAmount; }
};

} // namespace MyServices
