#include "GameplayCore/Level/DestroyAll.h"

#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"

namespace GameplayCore {

// Won when no enemy mandatory target stands; lost only by the aircraft's death.
void DestroyAll::CheckForEnd() {
    if (levelManager->DestroyableObjectsCounter()->MandatoryTargetsLeftForTeam(TeamType::Enemy) > 0)
        return;
    End();
    levelManager->EndLevel(true);
}

} // namespace GameplayCore
