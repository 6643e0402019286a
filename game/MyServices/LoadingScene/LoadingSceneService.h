#pragma once
#include "Infrastructure/Service.h"

#include <string>

namespace Infrastructure {
class GameStateMachine;
}

namespace MyServices {

class LoadingSceneService : public Infrastructure::Service {
public:
    explicit LoadingSceneService(Infrastructure::GameStateMachine* stateMachine)
        : _stateMachine(stateMachine) {}
    // Whether the active scene has exactly this name.
    bool IsSceneActive(const std::string& name) const;

private:
    Infrastructure::GameStateMachine* _stateMachine;
};

} // namespace MyServices
