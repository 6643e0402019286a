/*
 * Checks the curves that turn an upgrade level into a number, and the service that sells upgrades.
 * The first two tests call the calculation helper directly, with no services running. The others
 * go through a fixture that starts the services and then builds a small config and save data of
 * its own. Tests that pass this pair are independent of the shipped numbers, while the last two
 * leave it out and so read the active aircraft's data. Purchases draw on the shared currency
 * service, so a test that pays sets its cash first.
 */
#include "Data/DataHolder.h"
#include "Helpers/UpgradesCalculationHelper.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "ProgressionFixture.h"

#include <vector>

using Helpers::UpgradesCalculationHelper;
using MyServices::CurrencyID;
using MyServices::UpgradeCalculationType;
using MyServices::UpgradeType;
using MyServices::UpgradeValueType;

namespace progression_test {
namespace {

// Builds one curve from its start value a and its rate r. The steps are taken by value and moved
// into the result, so a caller can pass a braced list. They default to empty because the other
// curves are described by a and r alone.
Configs::UpgradeCalculationData Curve(UpgradeCalculationType type, float a, float r,
                                      std::vector<float> steps = {},
                                      UpgradeValueType valueType = UpgradeValueType::RealValue) {
    Configs::UpgradeCalculationData d;
    d.upgradeValueType = valueType;
    d.calculationType = type;
    d.initValue = a;
    d.rate = r;
    d.steps = std::move(steps);
    return d;
}

// The exponential curve applies its rate at level 1 already: 10 * 1.5 = 15, then 15 * 1.5 = 22.5.
// The other three return the start value at level 1 and change from level 2 on, so the step list
// 5, 7, 9 gives 10, 15, 22 and 31.
TEST(UpgradeFormulas, WorkedValuesOfEveryCurve) {
    struct Case {
        Configs::UpgradeCalculationData curve;
        std::vector<float> byLevel; // levels 1, 2, 3, ...
    };
    const Case cases[] = {
        {Curve(UpgradeCalculationType::Exponential, 10.f, 0.5f), {15.f, 22.5f, 33.75f}},
        {Curve(UpgradeCalculationType::Arithmetic, 10.f, 0.5f), {10.f, 10.5f, 11.f}},
        {Curve(UpgradeCalculationType::Geometric, 10.f, 2.f), {10.f, 20.f, 40.f}},
        {Curve(UpgradeCalculationType::EachStepIncreaseBy, 10.f, 0.f, {5.f, 7.f, 9.f}),
         {10.f, 15.f, 22.f, 31.f}},
    };
    // Levels count from 1 and the table from 0, hence the + 1 in both the call and the message.
    for (const Case& c : cases)
        for (size_t i = 0; i < c.byLevel.size(); ++i)
            EXPECT_FLOAT_EQ(UpgradesCalculationHelper::CalculateValue(c.curve, static_cast<int>(i) + 1),
                            c.byLevel[i])
                << engine::json::EnumName(c.curve.calculationType) << " at level " << i + 1;
}

TEST(UpgradeFormulas, AnUnknownCurveOrTooFewStepsIsAnError) {
    EXPECT_THROW(
        UpgradesCalculationHelper::CalculateValue(Curve(UpgradeCalculationType::Unknown, 1.f, 1.f), 1),
        std::out_of_range);
    // Level 3 needs two steps and the list has one, so the call throws. Level 2 needs just that
    // one: 1 + 2 = 3.
    EXPECT_THROW(UpgradesCalculationHelper::GetEachStepIncreaseValue(1.f, {2.f}, 3), std::out_of_range);
    EXPECT_EQ(UpgradesCalculationHelper::GetEachStepIncreaseValue(1.f, {2.f}, 2), 3.f);
}

class UpgradesTest : public ProgressionTest {
protected:
    // The services are registered before StartServices runs. The config and save data are filled
    // in afterwards and reach the upgrade service only as arguments, so a test can change them
    // freely before a call.
    void SetUp() override {
        ProgressionTest::SetUp();
        currencies = Register<MyServices::CurrencyService>(&StaticData());
        upgrades = Register<MyServices::UpgradesService>();
        aircrafts = Register<MyServices::AircraftsService>();
        StartServices();

        // A booster-like table of its own: one upgrade, five purchasable steps, a cost of 99.9.
        Configs::UpgradeConfig shield;
        shield.upgradeType = UpgradeType::Shield;
        // The maximum counts purchases, not levels: starting from level 1, five purchases end at
        // level 6.
        shield.maxLevel = 5;
        // The rate of 0 keeps the cost at 99.9 on every level. The real value grows by 1 a level:
        // 3 at level 1, 4 at level 2, 5 at level 3.
        shield.calculationDatas = {
            Curve(UpgradeCalculationType::Arithmetic, 99.9f, 0.f, {}, UpgradeValueType::Cost),
            Curve(UpgradeCalculationType::Arithmetic, 3.f, 1.f)};
        pack.upgradeConfigs.push_back(shield);
        data.upgradeEntities.push_back({UpgradeType::Shield, 1});
    }
    // These three are null until SetUp stores what Register returns; the fixture itself never
    // deletes them.
    MyServices::CurrencyService* currencies = nullptr;
    MyServices::UpgradesService* upgrades = nullptr;
    MyServices::AircraftsService* aircrafts = nullptr;
    Configs::UpgradesPackConfig pack;
    Data::UpgradesData data;
};

TEST_F(UpgradesTest, PurchasesChargeTruncatedCostsUpToTheMaximumLevel) {
    currencies->SetCurrencyAmount(CurrencyID::Cash, 1000.f);
    int announced = 0;
    upgrades->Upgraded.AddListener([&] { ++announced; });
    // Progress is the share of purchases made, so level 1 reads 0 and level 6 reads 1.
    EXPECT_EQ(upgrades->GetUpgradeLevelProgress(UpgradeType::Shield, &data, &pack), 0.f);

    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(upgrades->MakeUpgrade(UpgradeType::Shield, false, &data, &pack));

    EXPECT_EQ(data.upgradeEntities[0].upgradeLevel, 6);
    EXPECT_TRUE(upgrades->IsMaxLevel(UpgradeType::Shield, &data, &pack));
    EXPECT_EQ(upgrades->GetUpgradeLevelProgress(UpgradeType::Shield, &data, &pack), 1.f);
    // Each purchase takes 99, which leaves 1000 - 495 = 505. The refused sixth purchase below must
    // leave that same balance.
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 1000.f - 5 * 99.f)
        << "a cost of 99.9 takes 99";
    EXPECT_EQ(announced, 5);

    engine::LogCapture log;
    EXPECT_FALSE(upgrades->MakeUpgrade(UpgradeType::Shield, false, &data, &pack));
    EXPECT_EQ(data.upgradeEntities[0].upgradeLevel, 6) << "no level beyond the last";
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 505.f) << "and nothing charged";
}

TEST_F(UpgradesTest, FreeUpgradesChargeNothing) {
    currencies->SetCurrencyAmount(CurrencyID::Cash, 10.f);
    // The second argument makes the upgrade free. It still raises the level to 2, so the value is
    // 4.
    upgrades->MakeUpgrade(UpgradeType::Shield, true, &data, &pack);
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 10.f);
    EXPECT_EQ(upgrades->GetValue(UpgradeType::Shield, UpgradeValueType::RealValue, 0, &data, &pack), 4.f);
    // The fourth argument of GetValue is an offset from the current level: 0 reads level 2, and 1
    // previews level 3.
    EXPECT_EQ(upgrades->GetValue(UpgradeType::Shield, UpgradeValueType::RealValue, 1, &data, &pack), 5.f);
}

TEST_F(UpgradesTest, CanMakeUpgradeWhenAnyOneIsAffordableEvenAtItsMaximum) {
    data.upgradeEntities[0].upgradeLevel = 6;
    // Affordability is judged by the full cost of 99.9, so 99.8 is refused although a purchase
    // deducts 99.
    currencies->SetCurrencyAmount(CurrencyID::Cash, 99.8f);
    EXPECT_FALSE(upgrades->CanMakeUpgrade(&data, &pack));
    currencies->SetCurrencyAmount(CurrencyID::Cash, 99.9f);
    EXPECT_TRUE(upgrades->CanMakeUpgrade(&data, &pack)) << "the maximum level is not considered";
}

TEST_F(UpgradesTest, MissingEntitiesAndConfigurationsAreLoggedAndHarmless) {
    engine::LogCapture log;
    Data::UpgradesData empty;
    // The returned reference is usable even when the entity is missing: it refers to a level-1
    // entity outside the list.
    Data::UpgradeEntity& detached = upgrades->GetUpgradeData(UpgradeType::Power, &empty);
    EXPECT_EQ(detached.upgradeLevel, 1);
    EXPECT_TRUE(empty.upgradeEntities.empty()) << "the stand-in is not added";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no upgrade Power"));

    EXPECT_EQ(upgrades->GetUpgradeConfig(UpgradeType::AtomicBomb, &pack), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no upgrade config AtomicBomb"));
    // With no config for the type, the value falls back to 0.
    EXPECT_EQ(upgrades->GetValue(UpgradeType::AtomicBomb, UpgradeValueType::Cost, 0, &data, &pack), 0.f);
}

TEST_F(UpgradesTest, WithoutATargetTheActiveAircraftsUpgradesAreUsed) {
    // The shipped DropDrone's armour: arithmetic from 14 by 3.
    EXPECT_EQ(upgrades->GetValue(UpgradeType::Armor, UpgradeValueType::RealValue), 14.f);
    currencies->SetCurrencyAmount(CurrencyID::Cash, 1e6f);
    upgrades->MakeUpgrade(UpgradeType::Armor, false);
    EXPECT_EQ(upgrades->GetValue(UpgradeType::Armor, UpgradeValueType::RealValue), 17.f);
    // The purchase must also reach the save data of the aircraft in use, not just the value the
    // service reports.
    EXPECT_EQ(Data()
                  .aircraftsData.GetAircraftEntity(GameplayCore::AircraftType::DropDrone)
                  ->upgradesData.GetUpgradeEntity(UpgradeType::Armor)
                  ->upgradeLevel,
              2);

    aircrafts->ChangeAircraft(GameplayCore::AircraftType::Apache);
    EXPECT_EQ(upgrades->GetValue(UpgradeType::Armor, UpgradeValueType::RealValue), 24.f)
        << "re-bound to the Apache's level-1 armour";
}

TEST_F(UpgradesTest, DisplayProgressFollowsTheFakeValueCurve) {
    // Shipped fake armour: arithmetic from 10 by 4 over 10 steps, so level 10 reads 46.
    EXPECT_EQ(upgrades->GetCurrentUpgradeAmount(UpgradeType::Armor), 0.f);
    EXPECT_FLOAT_EQ(upgrades->GetInitValueProgress(UpgradeType::Armor), 10.f / 46.f);
    upgrades->MakeUpgrade(UpgradeType::Armor, true);
    EXPECT_EQ(upgrades->GetCurrentUpgradeAmount(UpgradeType::Armor), 4.f);
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeValueProgress(UpgradeType::Armor), 14.f / 46.f);
    // These nine bring the requests to ten. Uncapped, the curve would read 50 at level 11 and the
    // ratio would be 50 / 46, so the result of exactly 1 depends on the cap.
    for (int i = 0; i < 9; ++i)
        upgrades->MakeUpgrade(UpgradeType::Armor, true);
    EXPECT_EQ(upgrades->GetUpgradeValueProgress(UpgradeType::Armor), 1.f) << "capped at the top level";
}

} // namespace
} // namespace progression_test
