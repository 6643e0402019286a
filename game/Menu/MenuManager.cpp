#include "Menu/MenuManager.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "MyServices/StaticData/StaticDataService.h"

namespace Menu {

void MenuManager::Init() {
    _canOrbiting = true;
    _flyingToMission = false;
}

engine::Task MenuManager::FlyToMission() {
    if (_flyingToMission)
        co_return;
    _flyingToMission = true;
    _canOrbiting = false;
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const float seconds = data->GetMainGameConfig()->menuConfig.flyingAwayTime;
    co_await engine::Delay{static_cast<int>(seconds * 1000.f)};
    Infrastructure::GameBootstrapper::instance->GetGameStateMachine()
        ->Enter<Infrastructure::LoadLevelState>();
}

} // namespace Menu
