/*
 * Builds a fresh headless engine, static data and UI root for each screens test and takes them
 * down again. SetUp leaves the screens service out: a derived fixture or the test itself calls
 * StartService once its setup is ready. The helpers advance time in fixed steps, so fades end on a
 * predictable frame.
 */
#include "ScreensFixture.h"

#include "UI/UIRoot.h"
#include "engine/async/Scheduler.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace screens_test {

void TestWindow::Initialize() {
    calls.push_back("Initialize");
    UIScreenAnimated::Initialize();
    // Asked while Initialize still runs, so it tells whether the service lists a window before or
    // after initialising it.
    sawItselfOpen = screensService->GetWindow(ScreenType()) == this;
}

void TestWindow::SetData(std::shared_ptr<UI::ScreenData> d) {
    calls.push_back("SetData");
    UIScreenAnimated::SetData(std::move(d));
}

void ScreensTest::SetUp() {
    Infrastructure::AllServices::Container().ResetForTests();
    _engine = std::make_unique<engine::Engine>();
    _engine->GetOrAddSystem<engine::Scheduler>();
    engine::Tweens::Of(*_engine);
    engine::RenderSystem::Of(*_engine).SetScreenSize(1080, 1920);
    driver = &engine::ScriptedInput::Attach(*_engine, engine::ScriptedInput::Pointer::Touch);

    _staticData = Infrastructure::AllServices::Container().RegisterSingle<MyServices::StaticDataService>(
        std::make_unique<TestStaticDataService>());
    auto config = std::make_unique<Configs::MainGameConfig>();
    config->screenShowDuration = kShow;
    config->screenHideDuration = kHide;
    config->adBannerPlaceSize = kBanner;
    // Kept as a raw pointer before the move below; the static data service owns the config from
    // then on, and tests can still edit it through Config().
    _config = config.get();
    _staticData->SetMainGameConfig(std::move(config));
    _staticData->GetDataHolder()->hasBanner = false;
    uiRoot = UI::BuildUIRoot(*_engine);
}

void ScreensTest::StartService() {
    _screens = Infrastructure::AllServices::Container().RegisterSingle<MyServices::ScreensService>(
        std::make_unique<MyServices::ScreensService>(_staticData));
}

void ScreensTest::TearDown() {
    // The services go first, so that none of them outlives the engine it works on.
    Infrastructure::AllServices::Container().ResetForTests();
    _engine.reset();
}

void ScreensTest::AddTemplate(const std::string& name, UI::ScreenType type, bool bottomLayer) {
    _engine->RegisterTemplate(name, [type, bottomLayer](engine::GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>()->Stretch();
        root.AddComponent<TestWindow>(type)->bottomLayer = bottomLayer;
    });
    _config->screensConfig.screens.push_back({type, name});
}

void ScreensTest::Step(float seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 and 0.6 s gives 36, even if the float quotient
    // falls just short.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    Frames(frames);
}

void ScreensTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        _engine->RunFrame(kStep);
}

float ScreensTest::Alpha(TestWindow* w) {
    // -1 lies outside the range of an alpha, so a null window cannot pass for a hidden one.
    return w && w->CanvasGroup() ? w->CanvasGroup()->alpha : -1.f;
}

std::string ScreensTest::ParentName(TestWindow* w) {
    engine::Transform* parent = w ? w->transform().Parent() : nullptr;
    return parent ? parent->gameObject().name : std::string();
}

} // namespace screens_test
