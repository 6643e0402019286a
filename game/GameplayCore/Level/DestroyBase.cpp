#include "GameplayCore/Level/DestroyBase.h"

#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"

namespace GameplayCore {

// Ends when either side has no mandatory target left; razing the enemy base wins even when the last ally
// fell at the same time.
void DestroyBase::CheckForEnd() {
    const auto* counter = levelManager->DestroyableObjectsCounter();
    const int enemiesLeft = counter->MandatoryTargetsLeftForTeam(TeamType::Enemy);
    const int alliesLeft = counter->MandatoryTargetsLeftForTeam(TeamType::Ally);
    if (enemiesLeft > 0 && alliesLeft > 0)
        return;
    End();
    levelManager->EndLevel(enemiesLeft == 0);
}

} // namespace GameplayCore
