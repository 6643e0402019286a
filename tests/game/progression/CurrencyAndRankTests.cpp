/*
 * Checks currency balances, the texts that display them and the spending of experience on ranks.
 * Balances live in the player data tree, and an add can be directed at a copy of that tree instead
 * of the live one. A change updates the balance, then the registered texts, then announces the
 * currency to listeners. Rank tests build on this: claimed experience is added as a currency, then
 * spent one rank at a time against a short list of requirements, and the announcements reveal the
 * order of the steps.
 */
#include "Helpers/CalculationHelper.h"
#include "MyServices/Currency/CurrencyService.h"
#include "ProgressionFixture.h"
#include "engine/json/Writer.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using MyServices::CurrencyID;
using MyServices::CurrencyService;

namespace progression_test {
namespace {

class CurrencyTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The service gets the static data service at construction and is registered before
        // StartServices runs.
        currencies = Register<CurrencyService>(&StaticData());
        StartServices();
    }
    engine::ui::Text* NewText() {
        return Engine().CreateGameObject("Balance")->AddComponent<engine::ui::Text>();
    }
    CurrencyService* currencies = nullptr;
};

TEST_F(CurrencyTest, FirstReadAppendsAZeroEntityInOrderOfUse) {
    EXPECT_TRUE(Data().currencyData.currencyEntities.empty());
    // Reading is not free of side effects: asking for Gem adds an entity with amount 0 to the
    // player data. That puts Gem ahead of Cash, and the second read finds the entity and adds
    // none.
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Gem), 0.f);
    currencies->AddCurrency(CurrencyID::Cash, 5.f);
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Gem), 0.f);
    const auto& entities = Data().currencyData.currencyEntities;
    ASSERT_EQ(entities.size(), 2u) << "one entity per currency";
    EXPECT_EQ(entities[0].currencyID, CurrencyID::Gem);
    EXPECT_EQ(entities[1].currencyID, CurrencyID::Cash);
    EXPECT_NE(engine::json::ToJson(Data()).find(R"("currencyEntities":[{"currencyID":2,"amount":0})"),
              std::string::npos)
        << "the save then holds the read currency";
}

TEST_F(CurrencyTest, AddingLogsTheChangeAndTheTotalAndSpendingHasNoFloor) {
    engine::LogCapture log;
    int announced = 0;
    // The comparison adds 1 for Cash and 0 for other currencies, so the counter holds Cash
    // announcements.
    currencies->CurrencyAdded.AddListener([&](CurrencyID id) { announced += id == CurrencyID::Cash; });
    currencies->AddCurrency(CurrencyID::Cash, 30.f);
    // A negative add is a spend and is not checked against the balance: 30 - 50 gives -20, and the
    // silent add of 1 gives -19. The plus sign in the log is fixed text, hence \"+-50\".
    currencies->AddCurrency(CurrencyID::Cash, -50.f);
    currencies->AddCurrency(CurrencyID::Cash, 1.f, nullptr, false);
    EXPECT_TRUE(log.Contains("Currency Cash added: +30. Total 30"));
    EXPECT_TRUE(log.Contains("Currency Cash added: +-50. Total -20"));
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), -19.f);
    EXPECT_EQ(announced, 2) << "the silent add is not announced";
    currencies->SetCurrencyAmount(CurrencyID::Cash, 7.f);
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 7.f);
}

TEST_F(CurrencyTest, TextsShowTheLiveBalanceAndAreRefreshedBeforeOtherListeners) {
    currencies->AddCurrency(CurrencyID::Cash, 120.f);
    engine::ui::Text* text = NewText();
    currencies->AddCurrencyText(CurrencyID::Cash, text);
    EXPECT_EQ(text->text, "120") << "shown at once";

    std::string seenByListener;
    // Reads the text from inside the announcement. Seeing 125 rather than 120 proves that texts
    // are refreshed before listeners run.
    currencies->CurrencyAdded.AddListener([&](CurrencyID) { seenByListener = text->text; });
    currencies->AddCurrency(CurrencyID::Cash, 5.f);
    EXPECT_EQ(seenByListener, "125");

    // A change on a copy of the data: the copy moves, the text keeps showing the live balance.
    Data::DataHolder copy = Data();
    engine::LogCapture log;
    currencies->AddCurrency(CurrencyID::Cash, 50.f, &copy);
    EXPECT_EQ(copy.currencyData.GetCurrencyEntity(CurrencyID::Cash)->amount, 175.f);
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 125.f);
    EXPECT_TRUE(log.Contains("Total 175"));
    EXPECT_EQ(text->text, "125");

    currencies->RemoveCurrencyText(CurrencyID::Cash, text);
    // The live balance is now 126, so a text still registered would no longer read 125.
    currencies->AddCurrency(CurrencyID::Cash, 1.f);
    EXPECT_EQ(text->text, "125") << "removed texts are left alone";
}

TEST_F(CurrencyTest, ATextDestroyedWithoutBeingRemovedIsSkipped) {
    engine::ui::Text* text = NewText();
    currencies->AddCurrencyText(CurrencyID::Gem, text);
    // The text is destroyed while still registered with the service, so the next add meets an
    // entry whose object is gone.
    Engine().DestroyImmediate(&text->gameObject());
    currencies->AddCurrency(CurrencyID::Gem, 3.f); // must not write through the dead handle
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Gem), 3.f);
}

class RankTest : public CurrencyTest {
protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        // Leaving rank 0 costs 100 and leaving rank 1 costs 250. Higher ranks reuse the last
        // entry, so they cost 250 as well.
        Config().ranksPackConfig.requiredXp = {100, 250};
    }
};

TEST_F(RankTest, ClaimRaisesTheRankAsOftenAsTheExperiencePays) {
    struct Case {
        const char* name;
        int rankBefore;
        float xpBefore;
        float claim;
        int rankAfter;
        float xpAfter;
    };
    // The first case holds 80 + 300 = 380 experience: 100 pays for rank 1, 250 for rank 2, and 30
    // remain. From rank 5 both steps cost 250, so 520 leaves 20 at rank 7. Meeting a requirement
    // exactly is enough, which leaves 0.
    const Case cases[] = {
        {"several ranks in one claim", 0, 80.f, 300.f, 2, 30.f},
        {"exactly the requirement", 0, 0.f, 100.f, 1, 0.f},
        {"just short of it", 0, 0.f, 99.f, 0, 99.f},
        {"past the end every rank needs the last entry", 5, 0.f, 520.f, 7, 20.f},
        {"from the last listed rank onwards", 1, 200.f, 300.f, 3, 0.f},
    };
    for (const Case& c : cases) {
        // Rank and balance are both overwritten, so a case does not depend on what the previous
        // one left behind.
        Data().currentRankIndex = c.rankBefore;
        currencies->SetCurrencyAmount(CurrencyID::Xp, c.xpBefore);
        Helpers::CalculationHelper::ClaimXp(c.claim);
        EXPECT_EQ(Data().currentRankIndex, c.rankAfter) << c.name;
        EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Xp), c.xpAfter) << c.name;
    }
}

TEST_F(RankTest, EachRankUpIsAnnouncedAsAnExperienceChange) {
    std::vector<int> ranksSeen;
    // Records the rank at the moment of each experience change. The claim of 360 is seen at rank
    // 0, then the spends of 100 and 250 at ranks 1 and 2, so the rank is already raised when its
    // spend is announced.
    currencies->CurrencyAdded.AddListener([&](CurrencyID id) {
        if (id == CurrencyID::Xp)
            ranksSeen.push_back(Data().currentRankIndex);
    });
    Helpers::CalculationHelper::ClaimXp(360.f);
    EXPECT_EQ(ranksSeen, (std::vector<int>{0, 1, 2})) << "the claim, then one spend per rank";
}

TEST_F(RankTest, LevelRewardsGoToTheGivenTreeOnlyCashThenGemsThenExperience) {
    MyServices::LevelRewards rewards;
    rewards.enemiesCashAmount = 40;
    rewards.gemsAmount = 3;
    rewards.enemiesXpAmount = 150;
    Data::DataHolder copy = Data();
    std::vector<CurrencyID> order;
    currencies->CurrencyAdded.AddListener([&](CurrencyID id) { order.push_back(id); });

    Helpers::CalculationHelper::ClaimLevelRewards(rewards, &copy);

    // Experience appears twice: once for the 150 added and once for the 100 spent on rank 1, which
    // leaves 50. Changes to a copy are announced just like changes to the live tree.
    EXPECT_EQ(order,
              (std::vector<CurrencyID>{CurrencyID::Cash, CurrencyID::Gem, CurrencyID::Xp, CurrencyID::Xp}));
    EXPECT_EQ(copy.currentRankIndex, 1);
    EXPECT_EQ(copy.currencyData.GetCurrencyEntity(CurrencyID::Xp)->amount, 50.f);
    EXPECT_EQ(copy.currencyData.GetCurrencyEntity(CurrencyID::Cash)->amount, 40.f);
    EXPECT_EQ(Data().currentRankIndex, 0) << "the live tree is untouched";
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 0.f);
}

TEST_F(RankTest, ARequirementThatIsNotPositiveIsRefusedInsteadOfLoopingForever) {
    // The first rank takes 100 of the 150. The next requirement is 0, which the remaining 50 would
    // satisfy without ever shrinking, so the claim must stop at rank 1 and log the entry's index.
    Config().ranksPackConfig.requiredXp = {100, 0};
    engine::LogCapture log;
    Helpers::CalculationHelper::ClaimXp(150.f);
    EXPECT_EQ(Data().currentRankIndex, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ranksPackConfig.requiredXp[1] is 0"));
}

// An index past the end is clamped, but an empty list has no last entry to fall back on and throws
// instead.
TEST(ClampedListValue, IndexPastTheEndReadsTheLastEntry) {
    const std::vector<int> list{100, 250};
    EXPECT_EQ(Helpers::CalculationHelper::GetClampedListValue(list, 0), 100);
    EXPECT_EQ(Helpers::CalculationHelper::GetClampedListValue(list, 1), 250);
    EXPECT_EQ(Helpers::CalculationHelper::GetClampedListValue(list, 9), 250);
    EXPECT_THROW(Helpers::CalculationHelper::GetClampedListValue(std::vector<int>{}, 0),
                 std::invalid_argument);
}

} // namespace
} // namespace progression_test
