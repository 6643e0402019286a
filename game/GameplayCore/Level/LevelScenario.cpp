/*
 * Connects a win/loss rule to the frame event and to the counter's destruction event. Init finds
 * the level manager first, because Begin may subscribe through it.
 */
#include "GameplayCore/Level/LevelScenario.h"

#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/GameBootstrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace GameplayCore {

LevelScenario::~LevelScenario() {
    End();
}

void LevelScenario::Init() {
    levelManager = engine::Engine::Current().FindObjectOfType<LevelManager>();
    if (auto* bootstrapper = Infrastructure::GameBootstrapper::instance) {
        _bootstrapper = bootstrapper;
        _updateListener = bootstrapper->onUpdate.AddListener([this] { Update(); });
    }
    Begin();
    engine::Log::Info("Active scenario is {0}", ScenarioType());
    BaseModule::Init();
}

// Can run twice, from CheckForEnd and again from the destructor; the reset handle makes the second
// call do nothing. The destruction listener stays, so a revived level is still judged.
void LevelScenario::End() {
    if (auto* bootstrapper = _bootstrapper.Get())
        bootstrapper->onUpdate.RemoveListener(_updateListener);
    _bootstrapper.Reset();
}

void LevelScenario::SubscribeCheckForEnd() {
    if (!levelManager || !levelManager->DestroyableObjectsCounter())
        return;
    levelManager->DestroyableObjectsCounter()->onVehicleDestroyed.AddListener([this] { CheckForEnd(); });
}

} // namespace GameplayCore
