#pragma once
#include "GameplayCore/Level/LevelScenarioType.h"
#include "Infrastructure/BaseModule.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace Infrastructure {
class GameBootstrapper;
}

namespace GameplayCore {

class LevelManager;

// A level's win/loss rule. Only the level's own scenario is ever initialised; it then runs on the
// bootstrap object's frame event and judges every destruction.
class LevelScenario : public Infrastructure::BaseModule {
public:
    ~LevelScenario() override;

    void Init() override;
    virtual LevelScenarioType ScenarioType() const = 0;
    virtual void Begin() = 0;
    virtual void Update() {}
    // Stops the per-frame update.
    virtual void End();

protected:
    // Hooks CheckForEnd on the targets counter's destruction event.
    void SubscribeCheckForEnd();
    virtual void CheckForEnd() = 0;

    LevelManager* levelManager = nullptr;

private:
    engine::Ref<Infrastructure::GameBootstrapper> _bootstrapper;
    engine::ListenerId _updateListener = 0;
};

} // namespace GameplayCore
