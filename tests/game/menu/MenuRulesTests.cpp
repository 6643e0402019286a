#include "Configs/AircraftConfig.h"
#include "Configs/BaseUnitsPackConfig.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "UI/Screens/Menu/MenuControlButtonItem.h"
#include "UI/Screens/Menu/MenuOperationScreen.h"

#include <gtest/gtest.h>

namespace {

using UI::MenuControlButtonItem;
using UI::MenuOperationScreen;

TEST(MenuSectionLock, LevelAndRankRulesCompareTheirOwnCounter) {
    struct Case {
        bool useLevels;
        int unlockValue, levelCounter, rankIndex;
        bool unlocked;
    };
    const Case cases[] = {
        {true, 5, 4, 10, false},                           // the rank does not count for a level rule
        {true, 5, 5, 0, true},   {false, 2, 50, 0, false}, // rank index 0 is rank 1
        {false, 2, 1, 1, true},  {false, 1, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            MenuControlButtonItem::IsUnlockedFor(c.useLevels, c.unlockValue, c.levelCounter, c.rankIndex),
            c.unlocked)
            << (c.useLevels ? "level " : "rank ") << c.unlockValue << " at level " << c.levelCounter
            << ", rank index " << c.rankIndex;
    EXPECT_EQ(MenuControlButtonItem::UnlockText(true, 5), "Level 5");
    EXPECT_EQ(MenuControlButtonItem::UnlockText(false, 2), "Rank 2");
}

TEST(MenuAircraftLock, RankBelowTheRequirementOrAPlaceholderLocks) {
    Configs::AircraftConfig config;
    config.requiredRank = 3;
    EXPECT_TRUE(MenuOperationScreen::IsLocked(config, 1));
    EXPECT_FALSE(MenuOperationScreen::IsLocked(config, 2));
    config.isFake = true;
    EXPECT_TRUE(MenuOperationScreen::IsLocked(config, 20)) << "a placeholder never flies";
}

TEST(MenuUpgradeRows, ScaleFollowsTheAspectUpToTwentyPercentLarger) {
    EXPECT_FLOAT_EQ(MenuOperationScreen::UpgradesScale(9.f / 16.f), 1.f);
    EXPECT_FLOAT_EQ(MenuOperationScreen::UpgradesScale(0.75f), 1.2f);
    EXPECT_NEAR(MenuOperationScreen::UpgradesScale(9.f / 19.5f), 0.8205f, 1e-3f);
}

// A building step pays its share of the price, at least one gem, never more than the player has, rounded
// to the nearest gem with halves to the even one.
TEST(BaseBuildingStep, PaysTheShareAtLeastOneGemAndNoMoreThanThePlayerHas) {
    struct Case {
        float price, share, gems, pays;
    };
    const Case cases[] = {
        {50.f, 0.05f, 100.f, 2.f}, // 2.5 goes down to the even 2
        {70.f, 0.05f, 100.f, 4.f}, // 3.5 goes up to the even 4
        {50.f, 0.05f, 1.f, 1.f},   // the last gem
        {10.f, 0.05f, 100.f, 1.f}, // half a gem is raised to one
        {50.f, 0.05f, 0.f, 0.f},   // nothing to pay with
        {30.f, 0.05f, 1.4f, 1.f},  // a fraction of a gem left rounds as well
    };
    for (const Case& c : cases) {
        Configs::BaseUnitConfig config;
        config.buildPrice = c.price;
        EXPECT_FLOAT_EQ(MyServices::BaseUnitsService::BuildingStep(config, c.share, c.gems), c.pays)
            << c.price << " at " << c.share << " with " << c.gems << " gems";
    }
}

} // namespace
