/*
 * Looks up a team's interface pictures in the loaded configuration, giving null instead of
 * throwing when the service or its configuration is absent, so callers must check the result.
 */
#include "Helpers/UIHelper.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"

namespace Helpers {

const Configs::TeamUIRefs* UIHelper::GetTeamUIRefs(GameplayCore::TeamType teamType) {
    auto* staticData = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const Configs::MainGameConfig* config = staticData ? staticData->GetMainGameConfig() : nullptr;
    return config ? config->uiGeneralConfig.inGameScreenConfig.GetTeam(teamType) : nullptr;
}

} // namespace Helpers
