/*
 * A level in play, as a state: its services are looked up at construction, so they must be
 * registered by then, and leaving it does nothing.
 */
#pragma once
#include "Infrastructure/States/IState.h"

namespace MyServices {
class ScreensService;
class StaticDataService;
} // namespace MyServices

namespace Infrastructure {

class LevelState : public IEnterableState, public IExitableState {
public:
    LevelState();
    void Enter() override;
    void Exit() override {}

private:
    MyServices::ScreensService* _screensService;
    MyServices::StaticDataService* _dataService;
};

} // namespace Infrastructure
