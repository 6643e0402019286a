#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateParams.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Which system runs first within a step of the frame. This list is the one place that decides it: every
// step walks the systems in this order, whatever order they were added in. Systems of the same row (the
// game's own, a test's) keep the order they were added in.
enum class SystemOrder {
    Input,       // devices first: everything after reads this frame's touches and mouse
    UI,          // turns them into pointer events, before components Update
    Audio,       // the sound device's clock; later, sounds placed where things ended up
    Routines,    // routines and awaited delays resume after Update
    Tweens,      // after routines, so a tween a routine starts moves in the same frame
    Ads,         // advertisement windows and their timers
    Analytics,   // sessions and batching
    Attribution, // install attribution
    Physics,     // fixed steps and contact hooks
    Render,      // particles and trails, and the render model the backends read
    CameraRig,   // virtual cameras and brains, once everything that follows moved
    Renderer,    // drawing backends: last
    Game,        // systems the game or a test adds
};

// A subsystem that plugs into the frame (routines, tweens, physics, UI, input, rendering). Each hook is
// one step of Engine::RunFrame; within a step systems run in SystemOrder.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Its row in SystemOrder.
    virtual SystemOrder Order() const { return SystemOrder::Game; }

    // Before any component runs: read input.
    virtual void PreUpdate() {}
    // After Update: routines, awaited delays, tweens.
    virtual void AfterUpdate() {}
    // After LateUpdate: physics step and contact callbacks.
    virtual void Physics() {}
    // An object is leaving the scene (its components' OnDestroy already ran).
    virtual void OnObjectDestroyed(GameObject& object) {}
    // An object (and its subtree) stopped being active in the hierarchy.
    virtual void OnObjectDeactivated(GameObject& object) {}
    // After queued destruction, once everything has moved for the frame:
    // particles advance and trails sample where their objects ended up,
    virtual void ParticlesAndTrails() {}
    // the camera rig places the cameras (and cameras that copy others follow),
    virtual void CameraRig() {}
    // positioned sounds follow their sources and the listener on the placed camera,
    virtual void Audio() {}
    // and the UI lays out, through the cameras as they will be drawn.
    virtual void UILayout() {}
    // Last: draw. Must not change the scene.
    virtual void Draw() {}
};

// Reported by LoadSceneAsync; done on a later frame than the request.
struct AsyncOperation {
    bool isDone = false;
    std::string sceneName;
};

// Builds the objects of a named scene or template. Objects created while a builder runs are woken
// (Awake, OnEnable) only after it returns, so components may look up siblings in Awake. A template gets
// the object it builds (already named and placed) and the values of this instance.
using SceneBuilder = std::function<void(Engine&)>;
using TemplateBuilder = std::function<void(GameObject& root, const TemplateParams& params)>;

// CPU seconds spent in each step of RunFrame, summed over the frames since measuring was switched on
// (benchmarks and profiling tools read it to tell physics from gameplay from UI).
struct FrameStepTimes {
    enum Step {
        Input,      // devices and pointer routing
        Scene,      // finished scene loads and Start hooks
        Update,     // components' Update
        Routines,   // routines, awaited delays, tweens
        LateUpdate, // components' LateUpdate
        Physics,    // physics steps and contact hooks
        Destroy,    // queued destruction
        Effects,    // particles and trails
        Camera,     // the camera rig
        Audio,      // positioned sounds
        UILayout,   // UI layout
        Draw,       // drawing
        Count
    };
    double seconds[Count] = {};
    int64_t frames = 0;
    static const char* Name(int step);
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine: services that are not scene objects reach the scene through it.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- Frame ----
    // Runs one frame that took `unscaledDelta` seconds of real (or virtual) time:
    //   clock -> input -> finished scene loads -> Start -> Update -> routines and tweens -> LateUpdate
    //   -> physics and contacts -> due and queued destruction -> particles and trails -> camera rig
    //   -> audio -> UI layout -> draw.
    void RunFrame(float unscaledDelta);
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    // Tells every active component that the application pauses or resumes.
    void SendApplicationPause(bool paused);
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Off by default: the clock reads cost a little on every step.
    void SetMeasureFrameSteps(bool on) { _measureSteps = on; }
    const FrameStepTimes& StepTimes() const { return _stepTimes; }
    void ResetStepTimes() { _stepTimes = FrameStepTimes{}; }

    // ---- Systems ----
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        const size_t slot = SystemSlot<T>();
        if (_systemIndex.size() <= slot)
            _systemIndex.resize(slot + 1, nullptr);
        _systemIndex[slot] = s.get();
        InsertSystem(std::move(s));
        return ref;
    }
    // Constant time: widgets and components look their systems up many times a frame.
    template <class T> T* GetSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < _systemIndex.size() ? static_cast<T*>(_systemIndex[slot]) : nullptr;
    }
    template <class T> T& GetOrAddSystem() {
        if (T* s = GetSystem<T>())
            return *s;
        return AddSystem<T>();
    }

    // ---- Objects ----
    // A new object in the active scene, or under `parent`.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Marks the object; it leaves at the end of this frame (or after `delay` seconds of game time).
    void Destroy(GameObject* object, float delay = 0.f);
    void Destroy(Component* component);
    // Leaves at once. For tear-down paths that cannot wait for the frame's end.
    void DestroyImmediate(GameObject* object);
    // Moves a root object to the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // ---- Templates ----
    // The one registry of named object templates: scene files place them and game code spawns them at
    // run time (rounds, debris, effects, windows) alike. Registering a name again replaces it.
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    // For templates that take no values.
    void RegisterTemplate(const std::string& name, std::function<void(GameObject& root)> builder);
    bool HasTemplate(const std::string& name) const;
    std::vector<std::string> TemplateNames() const;
    // Spawns a copy of the named template; logs an error and returns null when there is none.
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr,
                            const TemplateParams& params = TemplateParams::Empty());
    GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                            Transform* parent = nullptr,
                            const TemplateParams& params = TemplateParams::Empty());
    // Builds an object that already exists (a scene file's entry) with the named template. False, with a
    // log error, when there is no such template.
    bool ApplyTemplate(const std::string& templateName, GameObject& root,
                       const TemplateParams& params = TemplateParams::Empty());
    // Runs `build` as a construction block: objects made inside wake when it ends.
    void Construct(const std::function<void()>& build);

    // Every component of type T on active objects of the loaded scenes (and the surviving scene).
    // Stops at the first: the bot and several windows ask every frame, and a battle holds thousands of
    // objects.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const Scene* scene : {_activeScene.get(), _persistent.get()}) {
            if (!scene)
                continue;
            for (const auto& go : scene->Objects()) {
                if (!go || go->IsDestroying() || (!includeInactive && !go->ActiveInHierarchy()))
                    continue;
                if (T* found = go->GetComponent<T>())
                    return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject([&](GameObject& go) {
            if (go.IsDestroying() || (!includeInactive && !go.ActiveInHierarchy()))
                return;
            for (T* c : go.GetComponents<T>())
                out.push_back(c);
        });
        return out;
    }
    GameObject* Find(const std::string& name) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // ---- Scenes ----
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Replaces every loaded scene (objects marked to survive stay); the new scene is in place at the
    // start of a later frame. An unknown name is logged as an error and the operation never finishes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (start-up of the first scene, tests).
    bool LoadScene(const std::string& name);
    Scene* ActiveScene() const { return _activeScene.get(); }
    Scene* PersistentScene() const { return _persistent.get(); }
    // Drops nothing in this engine (assets are procedural); kept so callers read like the game's flow.
    void UnloadUnusedAssets() {}

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // A small number for each system type, handed out on first use, indexing _systemIndex.
    static size_t NextSystemSlot();
    template <class T> static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    // Places a new system by its SystemOrder row, after the systems already in that row.
    void InsertSystem(std::unique_ptr<EngineSystem> system);
    // One step: the hook of every system, in SystemOrder.
    void RunStep(void (EngineSystem::*hook)());
    void OnReparented(GameObject& object, bool wasActive);
    void Wake(GameObject& object);
    void WakeComponent(Component& c);
    void SetActiveRecursive(GameObject& object, bool wasActive);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void MarkDestroy(GameObject& object);
    void FlushDestroyQueue();
    void RemoveObject(GameObject& object);
    void CompleteSceneLoad();
    void RunStarts();
    struct Tracked;
    void RunOnStartedComponents(void (Component::*hook)(), unsigned char without, std::vector<Tracked>& list);
    void OnComponentAttached(Component& c);
    Scene& SceneOf(const GameObject& object) const;
    std::unique_ptr<GameObject> TakeOwnership(GameObject& object);

    Time _time;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<EngineSystem*> _systemIndex; // by SystemSlot<T>()
    // The system RunStep is calling, so a system added during a step is placed around it correctly.
    size_t _stepIndex = 0;
    bool _inStep = false;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistent;
    std::map<std::string, SceneBuilder> _sceneBuilders;
    std::map<std::string, TemplateBuilder> _templates;
    std::shared_ptr<AsyncOperation> _pendingLoad;

    struct Tracked {
        Component* component;
        std::weak_ptr<const void> life;
    };
    std::vector<Tracked> _components;
    // Components that died since the list was last swept: it is swept once they are half of it, not every
    // frame that destroys something (a battle holds tens of thousands of components).
    size_t _componentsDied = 0;
    // The components the frame still calls Update and LateUpdate on, in attach order. One whose class
    // turns out to have no such hook of its own leaves the list: most components of a battle have
    // neither, and walking past them was a good part of the frame.
    std::vector<Tracked> _updating;
    std::vector<Tracked> _lateUpdating;
    std::vector<Tracked> _pendingStart;
    std::vector<Tracked> _spareStarts; // RunStarts' second list, kept for its capacity
    // Queued with their life tokens: an entry's target may already have left with an earlier entry of
    // the same flush (a parent taking its subtree, an object taking its components), so it is never
    // touched through the raw pointer once its token has expired.
    struct Doomed {
        GameObject* object;
        std::weak_ptr<const void> life;
    };
    std::vector<Doomed> _destroyQueue;
    std::vector<Tracked> _componentDestroyQueue;
    struct Delayed {
        GameObject* object;
        std::weak_ptr<const void> life;
        double at;
    };
    std::vector<Delayed> _delayedDestroy;

    int _constructionDepth = 0;
    std::vector<GameObject*> _constructed;
    bool _quitRequested = false;
    Engine* _previousCurrent = nullptr;
    bool _measureSteps = false;
    FrameStepTimes _stepTimes;
};

} // namespace engine
