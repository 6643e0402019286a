#include "GameplayCore/Level/StrikeCamera.h"

#include "GameplayCore/Level/StrikeRecorder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace GameplayCore {
namespace strike_camera {

// Puts the clock and the view back however the replay ends.
struct Restore {
    engine::Engine& engine;
    float timeScale;
    engine::Ref<engine::CameraBrain> brain;
    engine::CameraBlendStyle blend;
    engine::Ref<engine::GameObject> rig;
    engine::Ref<engine::GameObject> focus;
    ~Restore() {
        engine.time().timeScale = timeScale;
        if (engine::CameraBrain* b = brain.Get())
            b->defaultBlend.style = blend;
        if (engine::GameObject* r = rig.Get())
            engine.Destroy(r);
        if (engine::GameObject* f = focus.Get())
            engine.Destroy(f);
    }
};

bool PointerDown(const engine::Input& input) {
    if (input.GetMouseButtonDown(0))
        return true;
    for (const engine::Touch& touch : input.Touches())
        if (touch.phase == engine::TouchPhase::Began)
            return true;
    return false;
}

bool PointerHeld(const engine::Input& input) {
    return input.TouchCount() > 0 || input.GetMouseButton(0);
}

// The replayed moment: stand-ins for every recorded object, the real ones hidden (never moved, so the
// physics is left exactly as the kill left it). Taken down however the replay ends.
struct ReplayStage {
    engine::Engine& engine;
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::GameObject>> proxies; // one per track, children of root
    std::vector<engine::Ref<engine::MeshRenderer>> hidden;
    // The kill's own fire and smoke stand frozen while the battle does; shown, they would burn before
    // the shot arrives.
    std::vector<engine::Ref<engine::ParticleSystem>> unlisted;
    // The battle's overlays are fading out on the game clock, which stands still here.
    engine::Ref<engine::GameObject> hud;

    ReplayStage(engine::Engine& e, const StrikeRecorder& recording, engine::Vec3 focus) : engine(e) {
        engine::GameObject* stage = engine.CreateGameObject("StrikeReplay");
        root = engine::Ref<engine::GameObject>(stage);
        for (const StrikeRecorder::Track& track : recording.Tracks()) {
            engine::GameObject* proxy = engine.CreateGameObject(track.isAmmo ? "ReplayShot" : "ReplayTarget");
            proxy->transform().SetParent(&stage->transform(), false);
            for (const StrikeRecorder::Piece& piece : track.look) {
                engine::GameObject* part = engine.CreateGameObject(track.name);
                part->transform().SetParent(&proxy->transform(), false);
                part->transform().localPosition = piece.position;
                part->transform().localRotation = piece.rotation;
                part->transform().localScale = piece.scale;
                part->AddComponent<engine::MeshFilter>(piece.mesh);
                part->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(piece.materials);
            }
            proxy->SetActive(false);
            proxies.emplace_back(proxy);
            if (engine::GameObject* real = track.object.Get())
                Hide(real->transform());
        }
        for (engine::ParticleSystem* effect : engine.FindObjectsOfType<engine::ParticleSystem>())
            if (effect->Enabled() &&
                glm::distance(effect->transform().Position(), focus) < StrikeRecorder::kRadius) {
                engine::RenderSystem::Of(engine).Unregister(*effect);
                unlisted.emplace_back(effect);
            }
        auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
        engine::GameObject* root = screens ? screens->UIRoot() : nullptr;
        if (engine::Transform* layer = root ? root->transform().Find("Hud") : nullptr;
            layer && layer->gameObject().ActiveSelf()) {
            hud = engine::Ref<engine::GameObject>(&layer->gameObject());
            layer->gameObject().SetActive(false);
        }
    }
    void Hide(engine::Transform& node) {
        if (auto* renderer = node.gameObject().GetComponent<engine::MeshRenderer>();
            renderer && renderer->Enabled()) {
            renderer->SetEnabled(false);
            hidden.emplace_back(renderer);
        }
        for (engine::Transform* child : node.Children())
            Hide(*child);
    }
    // Poses every stand-in as its object stood at `time`; one with no pose then is not shown.
    void Show(const StrikeRecorder& recording, double time) {
        const auto& tracks = recording.Tracks();
        for (std::size_t i = 0; i < tracks.size() && i < proxies.size(); ++i) {
            engine::GameObject* proxy = proxies[i].Get();
            if (!proxy)
                continue;
            const auto pose = StrikeRecorder::PoseAt(tracks[i], time);
            proxy->SetActive(pose.has_value());
            if (pose) {
                proxy->transform().SetPosition(pose->position);
                proxy->transform().SetRotation(pose->rotation);
            }
        }
    }
    ~ReplayStage() {
        if (engine::GameObject* layer = hud.Get())
            layer->SetActive(true);
        for (const auto& effect : unlisted)
            if (engine::ParticleSystem* p = effect.Get();
                p && p->Enabled() && p->gameObject().ActiveInHierarchy())
                engine::RenderSystem::Of(engine).Register(*p);
        for (const auto& renderer : hidden)
            if (engine::MeshRenderer* r = renderer.Get())
                r->SetEnabled(true);
        if (engine::GameObject* stage = root.Get())
            engine.Destroy(stage);
    }
};

} // namespace strike_camera

engine::Vec3 StrikeCamera::PlaceBeside(engine::Vec3 target, engine::Vec3 viewer) {
    engine::Vec3 toViewer = viewer - target;
    toViewer.y = 0.f;
    if (glm::length(toViewer) < 1e-3f)
        toViewer = {0.f, 0.f, -1.f};
    toViewer = glm::normalize(toViewer);
    // A quarter turn about the vertical from the player's own line of sight.
    const engine::Vec3 side{toViewer.z, 0.f, -toViewer.x};
    return target + side * kDistance + toViewer * (kDistance * 0.35f) + engine::Vec3(0.f, kHeight, 0.f);
}

engine::Routine StrikeCamera::Play(engine::Engine& engine, engine::Ref<engine::GameObject> target,
                                   engine::Vec3 position, engine::Ref<StrikeRecorder> recording,
                                   std::function<void()> done) {
    using namespace strike_camera;
    engine::Camera* main = engine::Camera::Main();
    engine::CameraBrain* brain = main ? main->GetComponent<engine::CameraBrain>() : nullptr;
    const engine::Vec3 viewer =
        main ? main->transform().Position() : position + engine::Vec3(0.f, 20.f, -40.f);

    engine::GameObject* focus = engine.CreateGameObject("StrikeFocus");
    focus->transform().SetPosition(target ? target->transform().Position() : position);
    engine::GameObject* rig = engine.CreateGameObject("StrikeCamera");
    rig->transform().SetPosition(PlaceBeside(focus->transform().Position(), viewer));
    auto* view = rig->AddComponent<engine::VirtualCamera>();
    view->priority = kPriority;
    view->SetLookAt(&focus->transform());

    Restore restore{engine,
                    engine.time().timeScale,
                    engine::Ref<engine::CameraBrain>(brain),
                    brain ? brain->defaultBlend.style : engine::CameraBlendStyle::Cut,
                    engine::Ref<engine::GameObject>(rig),
                    engine::Ref<engine::GameObject>(focus)};
    // A cut: a blend would still be under way when the slow motion ends.
    if (brain)
        brain->defaultBlend.style = engine::CameraBlendStyle::Cut;
    engine::Log::Info("Strike camera on the winning kill");
    const engine::Input& input = engine::Input::Of(engine);
    bool skipped = false;

    const StrikeRecorder* kept = recording.Get();
    if (const auto span = kept ? kept->Span() : std::nullopt) {
        // The battle stands still while its last moment is shown again.
        engine.time().timeScale = 0.f;
        // The kill is still being dealt (its fire and flash come after the news of it): one still frame
        // lets them appear, so that they are hidden with the rest.
        co_await engine::NextFrame{};
        std::optional<ReplayStage> stage;
        if (recording)
            stage.emplace(engine, *kept, focus->transform().Position());
        const double replayStart = engine.time().unscaledTime;
        while (true) {
            const double at = span->first + (engine.time().unscaledTime - replayStart) * kReplayRate;
            if (!recording)
                break;
            stage->Show(*kept, std::min(at, span->second));
            if (at >= span->second)
                break;
            co_await engine::NextFrame{};
            if (PointerDown(input)) {
                skipped = true;
                break;
            }
        }
        stage.reset();
        engine::Log::Info("Strike replay over");
    }

    engine.time().timeScale = kTimeScale;
    const double start = engine.time().unscaledTime;
    while (!skipped && engine.time().unscaledTime - start < kSeconds) {
        co_await engine::NextFrame{};
        if (PointerDown(input))
            break;
        // A sinking ship is followed down.
        if (engine::GameObject* alive = target.Get())
            focus->transform().SetPosition(alive->transform().Position());
    }
    engine.time().timeScale = restore.timeScale;
    engine.Destroy(rig);
    engine.Destroy(focus);
    // The finger that skipped must not land on the next screen's buttons.
    while (PointerHeld(input))
        co_await engine::NextFrame{};
    if (done)
        done();
}

} // namespace GameplayCore
