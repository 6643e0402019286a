#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/Tutorials/TutorialType.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <vector>

namespace Configs {
struct PrefabsConfig;
}

namespace engine {
class GameObject;
}

namespace MyServices {

class StaticDataService;
class ScreensService;
class TutorialObject;

// Runs the first-time tutorials one at a time: begins one when gameplay asks, moves it on when a step is
// reported done, points the hand at the step's object and records finished tutorials in the player data,
// so each runs once. An unfinished tutorial starts again from its first step the next time.
class TutorialsService : public Infrastructure::Service {
public:
    void DeclareOtherServices() override;
    // Provides the default pointing hand when the game has no template under the configured name.
    void Initialize() override;

    TutorialType CurrentTutorialType() const { return _currentTutorialType; }
    void SetCurrentTutorialType(TutorialType type) { _currentTutorialType = type; }
    int CurrentTutorialStep() const { return _currentTutorialStep; }
    void SetCurrentTutorialStep(int step) { _currentTutorialStep = step; }

    // Starts `type` at its first step unless it is completed or another tutorial runs.
    void BeginTutorial(TutorialType type);
    // Ends the current step and begins the next. Past the configured last step the tutorial ends and is
    // recorded; a step within it whose marked object is not active waits for it. `immediately` puts the
    // hand in place without travelling.
    void MoveToNextStep(bool immediately);
    void EndTutorial();
    bool IsStepAndType(TutorialType type, int step) const;
    bool IsTutorialCompleted(TutorialType type) const;
    void ClearTutorialFinger();
    // Leaves the running tutorial unfinished (its screen is going away): nothing is recorded, and it
    // starts again from its first step the next time it is begun.
    void AbandonTutorial();
    // From the markers themselves: one of the running step that appears late joins the step (and takes
    // the hand); the hand leaves with a marker that goes.
    void OnTutorialObjectEnabled(TutorialObject& object);
    void OnTutorialObjectDisabled(TutorialObject& object);
    // How many steps the configuration gives `type`; 0 when it has none.
    int StepsCount(TutorialType type) const;

    // The hand now shown, if any (for tests and the cheat menu).
    engine::GameObject* TutorialHand() const { return _tutorialHand.Get(); }

private:
    engine::GameObject* CanvasRoot() const;
    void CollectTutorialObjects();
    void ShowFinger(TutorialObject& object, bool immediately);

    TutorialType _currentTutorialType = TutorialType::Unknown;
    int _currentTutorialStep = 0;

    StaticDataService* _dataService = nullptr;
    ScreensService* _screensService = nullptr;
    const Configs::PrefabsConfig* _prefabsConfig = nullptr;
    engine::Ref<engine::GameObject> _canvasRoot;

    std::vector<engine::Ref<TutorialObject>> _allTutorObjects;
    // Kept when a tutorial ends: the next tutorial's first step change ends these once more, which the
    // highlights take as a harmless second hide.
    std::vector<engine::Ref<TutorialObject>> _currTutorialObjects;
    bool _hasCurrTutorialObjects = false;
    engine::Ref<engine::GameObject> _tutorialHand;
    // The marker the hand points at.
    engine::Ref<TutorialObject> _fingerObject;
    engine::Vec3 _prevFingerPosition{0.f};
};

} // namespace MyServices
