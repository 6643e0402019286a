/*
 * Builds the service container as soon as the state object is constructed, so that Enter only has
 * to move on to the menu load. Player data storage and the configuration come first, then the
 * services that take the configuration in their constructors, then the rest. Two passes over the
 * container follow: one in which services fetch each other, one in which they do their start-up
 * work. A configuration that lacks a setup named by a level file ends construction with an
 * exception.
 */
#include "Infrastructure/States/BootstrapState.h"

#include "GameplayCore/Vehicles/VehicleTemplates.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LoadMenuState.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/DailyReward/DailyRewardService.h"
#include "MyServices/Input/InputService.h"
#include "MyServices/Input/MobileInputService.h"
#include "MyServices/Input/StandaloneInputService.h"
#include "MyServices/LoadingScene/LoadingSceneService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Rewards/RewardsService.h"
#include "MyServices/SaveReadData/LocalDataService.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/StaticData/ResourceStaticDataService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Store/StoreService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "MyServices/VFX/VFXService.h"
#include "engine/input/Input.h"

#include <stdexcept>

namespace Infrastructure {

using namespace MyServices;

// The members are set before RegisterServices runs, because it hands _stateMachine to the loading
// scene service. States that look up services in their own constructors have to be built after
// this one.
BootstrapState::BootstrapState(GameStateMachine* stateMachine, SceneLoader* sceneLoader,
                               AllServices& services)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _services(services) {
    RegisterServices();
}

// The payload marks the load that follows start-up: LoadMenuState then initialises the toolkit
// instead of showing an interstitial ad.
void BootstrapState::Enter() {
    _stateMachine->Enter<LoadMenuState, LoadMenuStateData>(LoadMenuStateData{true});
}

void BootstrapState::RegisterServices() {
    _services.RegisterSingle<LocalDataService>(std::make_unique<PersistentLocalDataService>());
    RegisterStaticData();
    // Needs the configuration loaded by the call above, which is why it does not directly follow
    // the registration of the data service.
    _services.Single<LocalDataService>()->SetDataService();

    auto* staticData = _services.Single<StaticDataService>();
    // Both implementations are registered as InputService, so code that asks the container for
    // input does not depend on the choice made here.
    if (engine::Input::IsEditor())
        _services.RegisterSingle<InputService>(std::make_unique<StandaloneInputService>());
    else
        _services.RegisterSingle<InputService>(std::make_unique<MobileInputService>());
    // Screens and currency receive the static data pointer in their constructors, so these two
    // lines cannot move above its registration.
    _services.RegisterSingle<ScreensService>(std::make_unique<ScreensService>(staticData));
    _services.RegisterSingle<CurrencyService>(std::make_unique<CurrencyService>(staticData));
    _services.RegisterSingle<LoadingSceneService>(std::make_unique<LoadingSceneService>(_stateMachine));
    _services.RegisterSingle<VFXService>(std::make_unique<VFXService>());
    _services.RegisterSingle<UpgradesService>(std::make_unique<UpgradesService>());
    _services.RegisterSingle<RewardsService>(std::make_unique<RewardsService>());
    _services.RegisterSingle<DailyRewardService>(std::make_unique<DailyRewardService>());
    _services.RegisterSingle<BoostersService>(std::make_unique<BoostersService>());
    _services.RegisterSingle<TutorialsService>(std::make_unique<TutorialsService>());
    _services.RegisterSingle<StoreService>(std::make_unique<StoreService>());
    _services.RegisterSingle<AircraftsService>(std::make_unique<AircraftsService>());
    _services.RegisterSingle<BaseUnitsService>(std::make_unique<BaseUnitsService>());
    _services.RegisterSingle<NightVisionService>(std::make_unique<NightVisionService>());
    _services.RegisterSingle<PlayerSettingsService>(std::make_unique<PlayerSettingsService>());
    _services.RegisterSingle<AudioService>(std::make_unique<AudioService>());

    // Both passes run once everything is registered, so a new service belongs above this line.
    // Links between services are made before the first Initialize, which lets initialisation code
    // rely on them.
    _services.DeclareOtherServices();
    _services.Initialize();
    // Reached only when both passes have returned; an exception on the way leaves the constructor
    // instead.
    loaded = true;
}

void BootstrapState::RegisterStaticData() {
    // Registered before loading: the fresh player data reads the configuration through the container.
    auto* staticData =
        _services.RegisterSingle<StaticDataService>(std::make_unique<ResourceStaticDataService>());
    staticData->LoadStaticData();
    // Level files name setups of the configuration; one it lacks is refused here, naming the file,
    // the entry and the name, rather than leaving a ship without its guns once that level loads.
    if (const auto* config = staticData->GetMainGameConfig()) {
        // Gathers every problem before refusing, so that one start lists them all, each on its own
        // indented line. Without a configuration there is nothing to compare and the check is
        // skipped.
        const auto missing = GameplayCore::VehicleTemplates::MissingConfigurationsInScenes(*config);
        if (!missing.empty()) {
            std::string message = "The level files name what the configuration lacks:";
            for (const auto& problem : missing)
                message += "\n  " + problem;
            throw std::runtime_error(message);
        }
    }
}

} // namespace Infrastructure
