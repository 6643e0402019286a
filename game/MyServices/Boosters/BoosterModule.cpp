#include "MyServices/Boosters/BoosterModule.h"

#include "Configs/MainGameConfig.h"
#include "Global/AdPlacement.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"

#include <memory>

namespace MyServices {

BoosterModule::BoosterModule() = default;

void BoosterModule::Init() {
    boosterService = Infrastructure::AllServices::Container().Single<BoostersService>();
    if (dataService && dataService->GetMainGameConfig()) {
        const auto configs =
            dataService->GetMainGameConfig()->boostersPackConfig.GetBoostersConfig({BoosterType()});
        boosterConfig = configs.empty() ? nullptr : configs.front();
    }
    BaseModule::Init();
}

void BoosterModule::Reset() {
    usagesLeft = 1;
}

void BoosterModule::TryUseBooster(const InGameBoosterData& inGameBoosterData) {
    if (usagesLeft > 0) {
        --usagesLeft;
        UseBooster(inGameBoosterData);
        return;
    }
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The module lives as long as the service; only the level may be gone when the advertisement ends.
    ads->ShowRewardedAd(
        Global::AdPlacement::rwBoosterInGame, [this, inGameBoosterData] { UseBooster(inGameBoosterData); },
        [] {});
}

} // namespace MyServices
