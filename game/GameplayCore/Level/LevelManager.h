#pragma once
#include "engine/core/Component.h"

namespace GameplayCore {

// One per level scene: prepares the battle and knows whether it runs.
class LevelManager : public engine::Component {
public:
    void PrepareLevel();
    void PrepareInGameScreen();
    bool IsLevel() const { return _isLevel; }

private:
    bool _isLevel = false;
};

} // namespace GameplayCore
