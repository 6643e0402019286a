#include "GameplayCore/Level/DefendBase.h"

#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"

namespace GameplayCore {

// Ends when either side has no mandatory target left; the base must still stand to win, so losing the
// last ally loses even when the last enemy went down with it.
void DefendBase::CheckForEnd() {
    const auto* counter = levelManager->DestroyableObjectsCounter();
    const int alliesLeft = counter->MandatoryTargetsLeftForTeam(TeamType::Ally);
    const int enemiesLeft = counter->MandatoryTargetsLeftForTeam(TeamType::Enemy);
    if (alliesLeft > 0 && enemiesLeft > 0)
        return;
    End();
    levelManager->EndLevel(alliesLeft > 0);
}

} // namespace GameplayCore
