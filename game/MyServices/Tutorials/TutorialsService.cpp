#include "MyServices/Tutorials/TutorialsService.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace MyServices {

namespace {
void RegisterDefaultHandTemplate(engine::Engine& engine, const std::string& templateName) {
    if (templateName.empty() || engine.HasTemplate(templateName))
        return;
    engine.RegisterTemplate(templateName, [](engine::GameObject& root) { TutorialHand::Build(root); });
}
} // namespace

void TutorialsService::DeclareOtherServices() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<StaticDataService>();
    _prefabsConfig = &_dataService->GetMainGameConfig()->prefabsConfig;
    _screensService = services.Single<ScreensService>();
    if (_screensService)
        _canvasRoot = _screensService->UIRoot();
}

void TutorialsService::Initialize() {
    Service::Initialize();
    if (auto* engine = engine::Engine::CurrentOrNull(); engine && _prefabsConfig)
        RegisterDefaultHandTemplate(*engine, _prefabsConfig->tutorialHand);
}

engine::GameObject* TutorialsService::CanvasRoot() const {
    if (engine::GameObject* root = _canvasRoot.Get())
        return root;
    // The UI root is remade when the screens are rebuilt; follow the screens service to the new one.
    return _screensService ? _screensService->UIRoot() : nullptr;
}

void TutorialsService::BeginTutorial(TutorialType type) {
    if (IsTutorialCompleted(type) || _currentTutorialType != TutorialType::Unknown)
        return;
    engine::Log::Info("Begin tutorial {0}", type);
    CollectTutorialObjects();
    _currentTutorialStep = -1;
    _currentTutorialType = type;
    MoveToNextStep(true);

    if (type == TutorialType::Base) {
        // The tutorial's first building must always be affordable: lift the gems to the Radar's price.
        const auto& units = _dataService->GetMainGameConfig()->baseUnitsPackConfig;
        if (const Configs::BaseUnitConfig* radar = units.GetUnitConfig(GameplayCore::BaseUnitType::Radar)) {
            auto* currencies = Infrastructure::AllServices::Container().Single<CurrencyService>();
            const float gems = currencies->GetCurrencyAmount(CurrencyID::Gem);
            currencies->SetCurrencyAmount(CurrencyID::Gem, std::max(gems, radar->buildPrice));
        } else {
            engine::Log::Error(
                "baseUnitsPackConfig has no Radar unit: the base tutorial cannot grant its gems");
        }
    }
}

void TutorialsService::MoveToNextStep(bool immediately) {
    if (_currentTutorialType == TutorialType::Unknown)
        return;
    CollectTutorialObjects();
    ClearTutorialFinger();
    if (_hasCurrTutorialObjects) {
        const auto ended = _currTutorialObjects;
        for (auto& object : ended)
            if (TutorialObject* o = object.Get())
                o->onTutorialStepEnded.Invoke();
    }

    _currentTutorialStep += 1;
    std::vector<engine::Ref<TutorialObject>> stepObjects;
    for (auto& object : _allTutorObjects)
        if (TutorialObject* o = object.Get();
            o && o->tutorialType == _currentTutorialType && o->tutorialStep == _currentTutorialStep)
            stepObjects.push_back(object);
    if (stepObjects.empty()) {
        if (_currentTutorialStep < StepsCount(_currentTutorialType)) {
            // The step's object is not on screen yet (its window opens later, or is hidden for the
            // moment): the step waits for it, and the hand comes when it appears.
            _currTutorialObjects.clear();
            engine::Log::Info("Tutorial {0} waits for step {1}", _currentTutorialType, _currentTutorialStep);
            return;
        }
        EndTutorial();
        engine::Log::Info("End tutorial");
        return;
    }

    _currTutorialObjects = stepObjects;
    _hasCurrTutorialObjects = true;
    // Over a copy: a highlight that switches on another marker of the step adds it to the list.
    for (auto& object : stepObjects)
        if (TutorialObject* o = object.Get())
            o->onTutorialStepBegan.Invoke();
    for (auto& object : stepObjects)
        if (TutorialObject* o = object.Get(); o && o->hasFinger)
            ShowFinger(*o, immediately);
}

void TutorialsService::ShowFinger(TutorialObject& object, bool immediately) {
    engine::GameObject* root = CanvasRoot();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!root || !engine || !_prefabsConfig)
        return;
    // One hand at a time: a step marking two objects with a finger must not leave a hand behind.
    if (engine::GameObject* previous = _tutorialHand.Get()) {
        engine::Tweens::Kill(&previous->transform());
        previous->engine().Destroy(previous);
    }
    // Last under the UI root, so it is drawn over every window and layer.
    engine::GameObject* hand = engine->Instantiate(_prefabsConfig->tutorialHand, &root->transform());
    if (!hand)
        return;
    _tutorialHand = hand;
    _fingerObject = &object;
    engine::GameObject& target = object.FingerObject();
    if (auto* pointing = hand->GetComponent<MyServices::TutorialHand>()) {
        pointing->PointAt(target, _prevFingerPosition, immediately ? 0.f : TutorialHand::kTravelSeconds);
    } else {
        // A hand template of the game's own, without the following behaviour: a plain travel.
        hand->transform().SetPosition(_prevFingerPosition);
        if (immediately)
            hand->transform().SetPosition(target.transform().Position());
        else
            engine::Tweens::Move(hand->transform(), target.transform().Position(),
                                 TutorialHand::kTravelSeconds);
    }
    _prevFingerPosition = target.transform().Position();
}

void TutorialsService::EndTutorial() {
    _dataService->GetDataHolder()->tutorialsData.completedTutorials.push_back(_currentTutorialType);
    _currentTutorialType = TutorialType::Unknown;
}

bool TutorialsService::IsStepAndType(TutorialType type, int step) const {
    return _currentTutorialType == type && _currentTutorialStep == step;
}

bool TutorialsService::IsTutorialCompleted(TutorialType type) const {
    return _dataService->GetDataHolder()->tutorialsData.IsCompleted(type);
}

void TutorialsService::ClearTutorialFinger() {
    if (engine::GameObject* hand = _tutorialHand.Get()) {
        // The next hand starts where this one was headed: its target may have moved since.
        if (auto* pointing = hand->GetComponent<MyServices::TutorialHand>())
            _prevFingerPosition = pointing->Destination();
        // Its travel ends with it (the move tween is tied to the hand's transform).
        engine::Tweens::Kill(&hand->transform());
        hand->engine().Destroy(hand);
        _tutorialHand.Reset();
        _fingerObject.Reset();
        return;
    }
    if (engine::GameObject* root = CanvasRoot())
        _prevFingerPosition = root->transform().Position();
}

void TutorialsService::CollectTutorialObjects() {
    _allTutorObjects.clear();
    engine::GameObject* root = CanvasRoot();
    if (!root)
        return;
    // A window closed this frame is still in the tree until the frame ends; it takes no part.
    for (TutorialObject* object : root->GetComponentsInChildren<TutorialObject>(false))
        if (!object->gameObject().IsDestroying())
            _allTutorObjects.emplace_back(object);
}

void TutorialsService::AbandonTutorial() {
    if (_currentTutorialType == TutorialType::Unknown)
        return;
    ClearTutorialFinger();
    engine::Log::Info("Tutorial {0} left at step {1}", _currentTutorialType, _currentTutorialStep);
    // Idle before the highlights hear of it, so none of them joins the step it is leaving.
    _currentTutorialType = TutorialType::Unknown;
    const auto ended = std::move(_currTutorialObjects);
    _currTutorialObjects.clear();
    for (auto& object : ended)
        if (TutorialObject* o = object.Get())
            o->onTutorialStepEnded.Invoke();
}

void TutorialsService::OnTutorialObjectEnabled(TutorialObject& object) {
    if (_currentTutorialType == TutorialType::Unknown || object.tutorialType != _currentTutorialType ||
        object.tutorialStep != _currentTutorialStep || object.gameObject().IsDestroying())
        return;
    engine::GameObject* root = CanvasRoot();
    if (!root || !object.transform().IsChildOf(&root->transform()))
        return;
    const bool known = std::any_of(_currTutorialObjects.begin(), _currTutorialObjects.end(),
                                   [&](const engine::Ref<TutorialObject>& o) { return o.Get() == &object; });
    if (!known) {
        _currTutorialObjects.emplace_back(&object);
        _hasCurrTutorialObjects = true;
        object.onTutorialStepBegan.Invoke();
    }
    if (object.hasFinger && (!_tutorialHand.Get() || _fingerObject.Get() != &object))
        ShowFinger(object, false);
}

void TutorialsService::OnTutorialObjectDisabled(TutorialObject& object) {
    // Its hand would point at nothing (a hidden screen, a row being rebuilt); it comes back with it.
    if (_fingerObject.Get() == &object)
        ClearTutorialFinger();
}

int TutorialsService::StepsCount(TutorialType type) const {
    const Configs::MainGameConfig* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    return config ? config->tutorialsConfig.StepsCount(type) : 0;
}

} // namespace MyServices
