#include "MyServices/Tutorials/TutorialsService.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace MyServices {

namespace {
// Seconds the hand takes to travel to the next step's object.
constexpr float kFingerTravelSeconds = 0.5f;
constexpr float kHandSize = 96.f;
constexpr const char* kHandSprite = "icon/hand-pointer-o";

void RegisterDefaultHandTemplate(engine::Engine& engine, const std::string& templateName) {
    if (templateName.empty() || engine.HasTemplate(templateName))
        return;
    engine.RegisterTemplate(templateName, [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::ui::RectTransform>();
        // The fingertip (top centre) is the point that is placed on the target.
        rect->Place(engine::Vec2(0.5f), engine::Vec2(0.5f, 1.f), engine::Vec2(0.f), engine::Vec2(kHandSize));
        auto* image = root.AddComponent<engine::ui::Image>();
        image->SetSprite(kHandSprite);
        // The hand points at a button; the press must reach the button.
        image->raycastTarget = false;
    });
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
    if (_hasCurrTutorialObjects)
        for (auto& object : _currTutorialObjects)
            if (TutorialObject* o = object.Get())
                o->onTutorialStepEnded.Invoke();

    _currentTutorialStep += 1;
    std::vector<engine::Ref<TutorialObject>> stepObjects;
    for (auto& object : _allTutorObjects)
        if (TutorialObject* o = object.Get();
            o && o->tutorialType == _currentTutorialType && o->tutorialStep == _currentTutorialStep)
            stepObjects.push_back(object);
    if (stepObjects.empty()) {
        EndTutorial();
        engine::Log::Info("End tutorial");
        return;
    }

    _currTutorialObjects = std::move(stepObjects);
    _hasCurrTutorialObjects = true;
    for (auto& object : _currTutorialObjects)
        if (TutorialObject* o = object.Get())
            o->onTutorialStepBegan.Invoke();
    for (auto& object : _currTutorialObjects)
        if (TutorialObject* o = object.Get(); o && o->hasFinger)
            ShowFinger(*o, immediately);
}

void TutorialsService::ShowFinger(const TutorialObject& object, bool immediately) {
    engine::GameObject* root = CanvasRoot();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!root || !engine || !_prefabsConfig)
        return;
    // One hand at a time: a step marking two objects with a finger must not leave a hand behind.
    if (engine::GameObject* previous = _tutorialHand.Get()) {
        engine::Tweens::Kill(&previous->transform());
        previous->engine().Destroy(previous);
    }
    engine::GameObject* hand = engine->Instantiate(_prefabsConfig->tutorialHand, &root->transform());
    if (!hand)
        return;
    _tutorialHand = hand;
    const engine::Vec3 target = object.FingerTarget();
    hand->transform().SetPosition(_prevFingerPosition);
    if (immediately)
        hand->transform().SetPosition(target);
    else
        engine::Tweens::Move(hand->transform(), target, kFingerTravelSeconds);
    _prevFingerPosition = target;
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
        // Its travel ends with it (the move tween is tied to the hand's transform).
        engine::Tweens::Kill(&hand->transform());
        hand->engine().Destroy(hand);
        _tutorialHand.Reset();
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

} // namespace MyServices
