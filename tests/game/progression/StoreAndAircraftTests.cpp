/*
 * Checks which store items a player owns and wears, and which aircraft is active, all kept in the
 * saved player data. Missing store records are filled in when the service is first asked about an
 * item, so the tests query the service before they inspect the records. Unlocking goes through a
 * purchase or counted advertisement views, and activation lands in the current category unless
 * another is named. Changing aircraft moves the active flag and then points the upgrades service
 * at that aircraft's data. The fixtures register just the services involved and build no UI.
 */
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Store/StoreService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "ProgressionFixture.h"

using GameplayCore::AircraftType;
using MyServices::StoreCategoryType;

namespace progression_test {
namespace {

class StoreTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The store needs no other service here than the static data registered by the base
        // fixture.
        store = Register<MyServices::StoreService>();
        StartServices();
    }
    // Looks the item up in the loaded configuration, so tests hand the service real entries with
    // their prices and advertisement counts.
    const Configs::AbstractStoreItemConfig& Item(StoreCategoryType category, const std::string& id) {
        const auto* item =
            Config().uiGeneralConfig.storeScreenConfig.GetCategory(category)->GetItemConfig(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    MyServices::StoreService* store = nullptr;
};

TEST_F(StoreTest, ANewGameGetsItsStoreRecordsOnFirstUse) {
    // Starting the services must not create the records; the query below does.
    ASSERT_FALSE(Data().storeData.has_value());
    const auto& defaultSkin = Item(StoreCategoryType::Skin, "skin_default");
    EXPECT_TRUE(store->IsItemActive(StoreCategoryType::Skin, defaultSkin))
        << "the default item is owned and active";
    ASSERT_TRUE(Data().storeData.has_value());
    // One question about a skin fills in records for the whole store, hats included.
    EXPECT_EQ(Data().storeData->storeItemsData.size(), 6u);
    EXPECT_EQ(*Data().storeData->GetStoreCategoryActiveItemId(StoreCategoryType::Hat), "");
}

TEST_F(StoreTest, RecordsAddedToTheConfigurationLaterAreCompletedWithoutTouchingTheRest) {
    // Stands for an older save that knows one category and one item, with five views already
    // counted.
    Data().storeData = Data::StoreData{};
    Data().storeData->storeCategoriesData.push_back({StoreCategoryType::Skin, "skin_arctic"});
    Data().storeData->storeItemsData.push_back({"skin_arctic", 5, false});
    int ads = 0;
    // This query about a hat triggers the completion, and the checks below confirm that the skin's
    // choice and view count survived it.
    EXPECT_FALSE(store->IsItemUnlocked(Item(StoreCategoryType::Hat, "hat_cap"), ads)) << "priced, not bought";
    EXPECT_EQ(ads, 0);
    EXPECT_EQ(*Data().storeData->GetStoreCategoryActiveItemId(StoreCategoryType::Skin), "skin_arctic");
    EXPECT_EQ(Data().storeData->GetStoreItemData("skin_arctic")->adsWatched, 5);
    EXPECT_NE(Data().storeData->GetStoreCategoryData(StoreCategoryType::Hat), nullptr);
}

TEST_F(StoreTest, AdvertisementsUnlockAnItemOnTheRequiredViewNotBefore) {
    const auto& desert = Item(StoreCategoryType::Skin, "skin_desert"); // three advertisements
    // The current category decides where the item is activated once the last view unlocks it.
    store->SetCurrentStoreCategory(StoreCategoryType::Skin);
    store->StoreItemAdWatched(desert);
    store->StoreItemAdWatched(desert);
    EXPECT_FALSE(store->IsItemActive(StoreCategoryType::Skin, desert));
    store->StoreItemAdWatched(desert);
    // The third view both unlocks and activates the item, without a separate call.
    EXPECT_TRUE(store->IsItemActive(StoreCategoryType::Skin, desert));
    int ads = 0;
    // The view count comes back through the second argument.
    store->IsItemUnlocked(desert, ads);
    EXPECT_EQ(ads, 3);
}

TEST_F(StoreTest, PricedItemsUnlockByPurchaseFreeOnesByAdvertisements) {
    Configs::SkinStoreItemConfig priced, free;
    priced.id = "priced";
    priced.cost = 100;
    // A price and a view count are both set, to show that the price decides how the item unlocks.
    priced.adsRequired = 2;
    free.id = "free";
    free.adsRequired = 2;
    int ads = 0;
    // Two views meet the required count, yet the item must stay locked until it is bought.
    store->StoreItemAdWatched(priced);
    store->StoreItemAdWatched(priced);
    EXPECT_FALSE(store->IsItemUnlocked(priced, ads)) << "advertisements do not buy a priced item";
    store->StoreItemBought(priced);
    EXPECT_TRUE(store->IsItemUnlocked(priced, ads));

    EXPECT_FALSE(store->IsItemUnlocked(free, ads));
    store->StoreItemAdWatched(free);
    store->StoreItemAdWatched(free);
    EXPECT_TRUE(store->IsItemUnlocked(free, ads));
}

TEST_F(StoreTest, ActivationGoesToTheCurrentCategoryUnlessOneIsNamed) {
    const auto& cap = Item(StoreCategoryType::Hat, "hat_cap");
    store->SetCurrentStoreCategory(StoreCategoryType::Hat);
    store->FullyUnlockItem(cap);
    int ads = 0;
    EXPECT_TRUE(store->IsItemUnlocked(cap, ads));
    // A full unlock also raises the view count to the required number, so the item reads as
    // finished by either measure.
    EXPECT_EQ(ads, cap.adsRequired);
    EXPECT_TRUE(store->IsItemActive(StoreCategoryType::Hat, cap));

    const auto& crown = Item(StoreCategoryType::Hat, "hat_crown");
    store->SetCurrentStoreCategory(StoreCategoryType::Skin);
    // The named category wins over the current one, which is Skin at this point.
    store->ApplySingleItemConfig(crown, StoreCategoryType::Hat);
    EXPECT_TRUE(store->IsItemActive(StoreCategoryType::Hat, crown));
    // Without a name the same hat becomes the active skin: the service goes by the current
    // category and does not check where the item belongs.
    store->ApplySingleItemConfig(crown);
    EXPECT_TRUE(store->IsItemActive(StoreCategoryType::Skin, crown));
}

class AircraftsTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The services are registered in the same relative order as in the full progression
        // set-up.
        Register<MyServices::CurrencyService>(&StaticData());
        upgrades = Register<MyServices::UpgradesService>();
        aircrafts = Register<MyServices::AircraftsService>();
        StartServices();
    }
    // Counts flags in the saved records directly, because asking the service for the active
    // aircraft yields a single one even when several are flagged.
    int ActiveCount() {
        int n = 0;
        for (const auto& a : Data().aircraftsData.aircrafts)
            n += a.isActive;
        return n;
    }
    MyServices::UpgradesService* upgrades = nullptr;
    MyServices::AircraftsService* aircrafts = nullptr;
};

TEST_F(AircraftsTest, ChangingAircraftKeepsExactlyOneActiveAndRebindsUpgrades) {
    // A new game starts on the first aircraft in the list.
    EXPECT_EQ(aircrafts->GetActiveAircraftEntity()->aircraftType, AircraftType::DropDrone);
    EXPECT_EQ(aircrafts->GetActiveAircraftIndex(), 0);

    engine::LogCapture log;
    aircrafts->ChangeAircraft(AircraftType::Bayraktar);
    EXPECT_EQ(ActiveCount(), 1);
    EXPECT_EQ(aircrafts->GetActiveAircraftConfig()->aircraftType, AircraftType::Bayraktar);
    EXPECT_EQ(aircrafts->GetActiveAircraftIndex(), 1);
    // Comparing addresses proves that upgrades are written into the aircraft's own record and not
    // into a copy.
    EXPECT_EQ(upgrades->CurrentUpgradesData(), &aircrafts->GetActiveAircraftEntity()->upgradesData);
    EXPECT_TRUE(log.Contains("Active aircraft is : Bayraktar"));

    // Cleared so that the message checked next can come from the second call alone.
    log.Clear();
    aircrafts->ChangeAircraft(AircraftType::Bayraktar);
    EXPECT_EQ(ActiveCount(), 1);
    EXPECT_TRUE(log.Contains("Active aircraft is : Bayraktar")) << "re-bound again";
}

TEST_F(AircraftsTest, AnAircraftThePlayerDoesNotHaveIsRefused) {
    // Dropping the last record leaves the player without the aircraft requested below.
    Data().aircraftsData.aircrafts.pop_back();
    const AircraftType missing = AircraftType::FakeBomber;
    engine::LogCapture log;
    aircrafts->ChangeAircraft(missing);
    // The current aircraft must keep its flag, so a refusal may not clear it first.
    EXPECT_EQ(ActiveCount(), 1);
    EXPECT_EQ(aircrafts->GetActiveAircraftEntity()->aircraftType, AircraftType::DropDrone);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FakeBomber"));
}

TEST_F(AircraftsTest, ASaveWithTwoActiveAircraftHealsOnTheNextChange) {
    // The first aircraft is already active in a new game, so this makes two. The change has to
    // leave a single flag, whichever aircraft held one before.
    Data().aircraftsData.aircrafts[2].isActive = true;
    aircrafts->ChangeAircraft(AircraftType::Apache);
    EXPECT_EQ(ActiveCount(), 1);
}

} // namespace
} // namespace progression_test
