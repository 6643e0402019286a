/*
 * Checks the helpers that turn numbers into interface text, the conversions between currencies and
 * rewards, and the clearing of a list of interface rows. Most tests are tables of an input and its
 * exact text, looped over with the input printed on failure. The last test alone needs an engine,
 * because it watches objects being destroyed.
 */
#include "Helpers/ConvertHelper.h"
#include "Helpers/FloatToUiExtension.h"
#include "Helpers/TextHelper.h"
#include "Helpers/UIHelper.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Helpers;
using MyServices::CurrencyID;
using MyServices::RewardType;

namespace {

// 3725 seconds split into 1 * 3600 + 2 * 60 + 5. Hours and minutes are dropped when zero, but
// seconds stay, so the text is never empty. Every part is followed by a space, the last one
// included. Negative and NaN input reads as zero.
TEST(TextFormatTest, Times) {
    struct Case {
        float seconds;
        bool letters;
        const char* expected;
    };
    const Case cases[] = {
        {3725.f, true, "01h 02m 05s "},
        {3725.f, false, "01 : 02 : 05 "},
        {65.f, false, "01 : 05 "},
        {0.f, true, "00s "},
        {-5.f, false, "00 "},
        // A zero minutes part is left out.
        {3600.f, true, "01h 00s "},
        // Days are not shown: a day and a minute read as one minute.
        {86400.f + 61.f, true, "01m 01s "},
        // Whole milliseconds, rounded: a hair below a minute is a minute.
        {59.9996f, true, "01m 00s "},
        {59.4f, true, "59s "},
        {std::numeric_limits<float>::quiet_NaN(), true, "00s "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextHelper::FormatTime(c.seconds, c.letters), c.expected) << c.seconds << " " << c.letters;
}

TEST(TextFormatTest, PercentagesCurrenciesAndEndings) {
    // Halves round away from zero: 0.125 is 12.5 percent and reads 13%. A small negative that
    // rounds to zero loses its minus sign.
    const std::pair<float, const char*> percentages[] = {{0.25f, "25%"}, {0.f, "0%"},     {1.f, "100%"},
                                                         {1.5f, "150%"}, {0.125f, "13%"}, {-0.004f, "0%"}};
    for (auto& [v, s] : percentages)
        EXPECT_EQ(TextHelper::ToPercentageString(v), s) << v;

    // Amounts follow the same rounding on both sides of zero: 12.5 gives 13 and -3.5 gives -4.
    const std::pair<float, const char*> amounts[] = {
        {12.5f, "13"}, {12.4f, "12"}, {1234567.f, "1234567"}, {-3.5f, "-4"}, {0.f, "0"}};
    for (auto& [v, s] : amounts)
        EXPECT_EQ(TextHelper::FormatCurrency(v, CurrencyID::Cash), s) << v;
    EXPECT_EQ(TextHelper::FormatCurrency(250, CurrencyID::Gem), "250");

    const std::pair<int, const char*> endings[] = {{1, "st"},  {2, "nd"},  {3, "rd"}, {4, "th"},
                                                   {11, "th"}, {21, "th"}, {0, "th"}};
    for (auto& [n, s] : endings)
        EXPECT_EQ(TextHelper::ToNumberEnding(n), s) << n;
}

// The suffix is chosen from the value before rounding, which is why 999999 reads 1000K and not 1M.
// Suffixed numbers keep at most two decimals and drop trailing zeros: 1234567 gives 1.23M, 1500
// gives 1.5K. Values between 0 and 1 show one decimal, so 0.95 becomes 1.0, while an exact 0 has
// none.
TEST(TextFormatTest, CompactNumbers) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},
        {250.f, "250"},
        {1000.f, "1K"},
        {1500.f, "1.5K"},
        {1234567.f, "1.23M"},
        // Below 1000 before rounding: no suffix.
        {999.6f, "1000"},
        {0.f, "0"},
        {0.95f, "1.0"},
        {0.04f, "0.0"},
        {12345.f, "12.35K"},
        {1e9f, "1B"},
        {2.5e12f, "2.5T"},
        {-5.f, "-5"},
        {999999.f, "1000K"},
        // Past the trillions the suffix stays T rather than failing.
        {1.5e15f, "1500T"},
    };
    for (auto& [v, s] : cases)
        EXPECT_EQ(FloatToUiExtension::ToUiFormat(v), s) << v;
    EXPECT_EQ(FloatToUiExtension::ToUiFormat(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(TextHelper::FormatReward(1500.f, RewardType::Cash), "1.5K");
    // Only the amount is set here, so the text must not depend on a reward type having been
    // chosen.
    Configs::Reward reward;
    reward.amount = 2000.f;
    EXPECT_EQ(TextHelper::FormatReward(reward), "2K");
}

TEST(ConvertTest, OnlyCashCrossesBetweenCurrenciesAndRewards) {
    EXPECT_EQ(ConvertHelper::ToRewardType(CurrencyID::Cash), RewardType::Cash);
    for (CurrencyID c : {CurrencyID::Gem, CurrencyID::Xp, CurrencyID::XpBase, CurrencyID::Unknown})
        EXPECT_EQ(ConvertHelper::ToRewardType(c), RewardType::Unknown);
    EXPECT_EQ(ConvertHelper::ToCurrencyID(RewardType::Cash), CurrencyID::Cash);
    EXPECT_EQ(ConvertHelper::ToCurrencyID(RewardType::Unknown), CurrencyID::Unknown);
    std::vector<Data::BoosterEntity> entities(2);
    entities[0].boosterType = MyServices::BoosterType::Shield;
    entities[1].boosterType = MyServices::BoosterType::AtomicBomb;
    // The result keeps the order of the entities, one type for each.
    EXPECT_EQ(ConvertHelper::ToBoostersTypes(entities),
              (std::vector<MyServices::BoosterType>{MyServices::BoosterType::Shield,
                                                    MyServices::BoosterType::AtomicBomb}));
}

TEST(UIHelperTest, ClearItemsDestroysTheRowsAndEmptiesTheList) {
    engine::Engine engine;
    struct Row : engine::Component {};
    std::vector<Row*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(engine.CreateGameObject("Row")->AddComponent<Row>());
    // ClearItems empties the list, so these references are taken beforehand to observe what
    // becomes of the rows.
    std::vector<engine::Ref<Row>> refs(rows.begin(), rows.end());
    UIHelper::ClearItems(rows);
    EXPECT_TRUE(rows.empty());
    // A frame runs before the check, which leaves room for destruction that is deferred to the
    // frame's end.
    engine.RunFrame(1.f / 60.f);
    for (auto& r : refs)
        EXPECT_FALSE(r);
    // A null list is accepted and ignored. The cast gives the null pointer the type of the pointer
    // overload.
    UIHelper::ClearItems<Row>(static_cast<std::vector<Row*>*>(nullptr));
}

} // namespace
