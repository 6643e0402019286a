#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {
Engine* g_current = nullptr;

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().Children())
        CollectSubtree(child->gameObject(), out);
}
} // namespace

Engine::Engine() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    _previousCurrent = g_current;
    g_current = this;
    _persistent->_loaded = true;
}

Engine::~Engine() {
    // Tear down scenes first so OnDestroy hooks still see the systems they talk to.
    for (Scene* scene : {_activeScene.get(), _persistent.get()}) {
        if (!scene)
            continue;
        scene->CloseGaps();
        for (auto& o : scene->_objects)
            for (auto& c : o->_components)
                if (c->_awoken && !c->_destroying) {
                    c->_destroying = true;
                    o->ForgetLookups();
                    c->OnDestroy();
                }
    }
    _activeScene.reset();
    _persistent.reset();
    _systems.clear();
    if (g_current == this)
        g_current = _previousCurrent;
}

Engine& Engine::Current() {
    return *g_current;
}
Engine* Engine::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- frame

namespace {

double FrameStepCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Charges the time since the last mark to a step, when measuring.
class FrameStepClock {
public:
    FrameStepClock(bool on, FrameStepTimes& times)
        : _on(on), _times(times), _last(on ? FrameStepCpuSeconds() : 0.0) {}
    void Mark(FrameStepTimes::Step step) {
        if (!_on)
            return;
        const double now = FrameStepCpuSeconds();
        _times.seconds[step] += now - _last;
        _last = now;
    }

private:
    bool _on;
    FrameStepTimes& _times;
    double _last;
};

} // namespace

const char* FrameStepTimes::Name(int step) {
    static const char* const names[Count] = {"input",       "scene",   "update",    "routines",
                                             "late_update", "physics", "destroy",   "effects",
                                             "camera",      "audio",   "ui_layout", "draw"};
    return step >= 0 && step < Count ? names[step] : "?";
}

void Engine::RunFrame(float unscaledDelta) {
    Engine* outer = g_current;
    g_current = this;
    FrameStepClock clock(_measureSteps, _stepTimes);
    if (_measureSteps)
        ++_stepTimes.frames;

    // Clock.
    unscaledDelta = std::clamp(unscaledDelta, 0.f, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = unscaledDelta;
    _time.deltaTime = unscaledDelta * _time.timeScale;
    _time.unscaledTime += unscaledDelta;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    // Input.
    RunStep(&EngineSystem::PreUpdate);
    clock.Mark(FrameStepTimes::Input);
    // A scene requested last frame replaces the loaded one now.
    if (_pendingLoad)
        CompleteSceneLoad();
    // Start hooks of components that have not run yet, then per-frame updates.
    RunStarts();
    clock.Mark(FrameStepTimes::Scene);
    RunOnStartedComponents(&Component::Update, Component::kWithoutUpdate, _updating);
    clock.Mark(FrameStepTimes::Update);
    // Routines, awaited delays, tweens.
    RunStep(&EngineSystem::AfterUpdate);
    clock.Mark(FrameStepTimes::Routines);
    RunOnStartedComponents(&Component::LateUpdate, Component::kWithoutLateUpdate, _lateUpdating);
    clock.Mark(FrameStepTimes::LateUpdate);
    // Physics step and contact callbacks.
    RunStep(&EngineSystem::Physics);
    clock.Mark(FrameStepTimes::Physics);
    // Destruction that was due or requested this frame.
    FlushDestroyQueue();
    clock.Mark(FrameStepTimes::Destroy);
    // Everything has moved: effects follow, then cameras, then what is heard and laid out through them.
    RunStep(&EngineSystem::ParticlesAndTrails);
    clock.Mark(FrameStepTimes::Effects);
    RunStep(&EngineSystem::CameraRig);
    clock.Mark(FrameStepTimes::Camera);
    RunStep(&EngineSystem::Audio);
    clock.Mark(FrameStepTimes::Audio);
    RunStep(&EngineSystem::UILayout);
    clock.Mark(FrameStepTimes::UILayout);
    RunStep(&EngineSystem::Draw);
    clock.Mark(FrameStepTimes::Draw);

    g_current = outer;
}

size_t Engine::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
    const SystemOrder order = system->Order();
    auto at = std::upper_bound(
        _systems.begin(), _systems.end(), order,
        [](SystemOrder o, const std::unique_ptr<EngineSystem>& s) { return o < s->Order(); });
    const size_t index = static_cast<size_t>(at - _systems.begin());
    _systems.insert(at, std::move(system));
    // A hook may add a system (a first canvas, a first routine). One placed after the running system takes
    // part in this very step; one placed before it starts with the next step.
    if (_inStep && index <= _stepIndex)
        ++_stepIndex;
}

void Engine::RunStep(void (EngineSystem::*hook)()) {
    _inStep = true;
    for (_stepIndex = 0; _stepIndex < _systems.size(); ++_stepIndex)
        (_systems[_stepIndex].get()->*hook)();
    _inStep = false;
}

void Engine::SendApplicationPause(bool paused) {
    for (size_t i = 0, n = _components.size(); i < n && i < _components.size(); ++i) {
        auto& t = _components[i];
        if (t.life.expired())
            continue;
        Component* c = t.component;
        if (c->_awoken && !c->_destroying && c->IsActiveAndEnabled())
            c->OnApplicationPause(paused);
    }
}

void Engine::RunOnStartedComponents(void (Component::*hook)(), unsigned char without,
                                    std::vector<Tracked>& list) {
    bool leaving = false;
    // By index, up to the count at the start: components added by a hook first run next frame.
    for (size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
        const Tracked& t = list[i];
        if (t.life.expired()) {
            leaving = true;
            continue;
        }
        Component* c = t.component;
        if (c->_withoutHooks & without) {
            leaving = true;
            continue;
        }
        // Nothing of the entry or the component is read after the hook: it may add components (moving
        // the list) or take its own object out at once.
        // IsActiveAndEnabled, spelt out: here, where the object is known, it costs no call.
        if (c->_started && !c->_destroying && c->_enabled && c->_gameObject->ActiveInHierarchy())
            (c->*hook)();
    }
    if (leaving)
        std::erase_if(list, [without](const Tracked& t) {
            return t.life.expired() || (t.component->_withoutHooks & without) != 0;
        });
}

void Engine::RunStarts() {
    if (_pendingStart.empty())
        return;
    // The list being worked through trades places with a spare one, so components that wait for their
    // object to be switched on (a pool's) are kept frame after frame without a fresh allocation.
    std::vector<Tracked> pending = std::exchange(_pendingStart, std::move(_spareStarts));
    _pendingStart.clear();
    for (auto& t : pending) {
        if (t.life.expired() || t.component->_started)
            continue;
        Component* c = t.component;
        if (c->_destroying)
            continue;
        if (!c->IsActiveAndEnabled()) {
            _pendingStart.push_back(t); // starts once it is first enabled
            continue;
        }
        c->_started = true;
        c->Start();
    }
    pending.clear();
    _spareStarts = std::move(pending);
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()._scene : _activeScene.get();
    if (!scene) {
        _activeScene = std::make_unique<Scene>("Untitled");
        _activeScene->_loaded = true;
        scene = _activeScene.get();
    }
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject* go = owned.get();
    go->_scene = scene;
    scene->Adopt(std::move(owned));
    if (parent) {
        go->_transform._parent = parent;
        parent->_children.push_back(&go->_transform);
        go->RefreshActiveInHierarchy();
    }
    if (_constructionDepth > 0) {
        go->_underConstruction = true;
        _constructed.push_back(go);
    }
    return go;
}

void Engine::OnComponentAttached(Component& c) {
    _components.push_back({&c, c.LifeToken()});
    _updating.push_back(_components.back());
    _lateUpdating.push_back(_components.back());
    GameObject& go = c.gameObject();
    // A flag, not a search of the block's list: a level is built in one block of thousands of objects.
    if (!go._underConstruction && go.ActiveInHierarchy())
        WakeComponent(c);
}

void Engine::WakeComponent(Component& c) {
    if (c._destroying)
        return;
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
        _pendingStart.push_back({&c, c.LifeToken()});
    }
    if (c._enabled && !c._enabledCalled && c.gameObject().ActiveInHierarchy())
        CallEnable(c);
}

void Engine::Wake(GameObject& object) {
    if (object._destroying || !object.ActiveInHierarchy())
        return;
    // Index loop: Awake may add components to this very object.
    for (size_t i = 0; i < object._components.size(); ++i)
        WakeComponent(*object._components[i]);
}

void Engine::CallEnable(Component& c) {
    c._enabledCalled = true;
    c.OnEnable();
}

void Engine::CallDisable(Component& c) {
    if (!c._enabledCalled)
        return;
    c._enabledCalled = false;
    c.OnDisable();
}

void Engine::Construct(const std::function<void()>& build) {
    ++_constructionDepth;
    const size_t first = _constructed.size();
    build();
    --_constructionDepth;
    if (_constructionDepth == 0) {
        auto made = std::move(_constructed);
        _constructed.clear();
        for (size_t i = first; i < made.size(); ++i)
            made[i]->_underConstruction = false;
        // Parents before children, in creation order, as a loaded scene wakes.
        for (size_t i = first; i < made.size(); ++i)
            if (made[i]->IsAlive())
                Wake(*made[i]);
    }
}

void Engine::SetActiveRecursive(GameObject& object, bool wasActive) {
    const bool now = object.ActiveInHierarchy();
    if (now == wasActive)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* go : subtree) {
        if (go != &object && !go->_activeSelf)
            continue;
        if (go != &object) {
            // Skip objects under an inactive descendant.
            bool blocked = false;
            for (Transform* t = go->_transform.Parent(); t && t != &object._transform; t = t->Parent())
                if (!t->gameObject()._activeSelf)
                    blocked = true;
            if (blocked)
                continue;
        }
        const bool underConstruction = go->_underConstruction;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            if (c._destroying)
                continue;
            if (now) {
                if (!underConstruction)
                    WakeComponent(c);
            } else if (c._enabled) {
                CallDisable(c);
            }
        }
    }
    if (!now)
        for (size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->OnObjectDeactivated(object);
}

void Engine::OnReparented(GameObject& object, bool wasActive) {
    object.RefreshActiveInHierarchy();
    // A child lives in its parent's scene, so scene loads and DontDestroyOnLoad treat a subtree as one.
    Transform* parent = object._transform.Parent();
    Scene* target =
        parent ? parent->gameObject()._scene : (_activeScene ? _activeScene.get() : object._scene);
    if (target && target != object._scene) {
        std::vector<GameObject*> subtree;
        CollectSubtree(object, subtree);
        for (GameObject* go : subtree) {
            auto owned = TakeOwnership(*go);
            go->_scene = target;
            target->Adopt(std::move(owned));
        }
    }
    SetActiveRecursive(object, wasActive);
}

std::unique_ptr<GameObject> Engine::TakeOwnership(GameObject& object) {
    Scene& scene = *object._scene;
    auto& list = scene._objects;
    const size_t index = object._sceneIndex;
    if (index >= list.size() || list[index].get() != &object)
        return nullptr;
    auto owned = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < list.size(); ++i)
        if (list[i])
            list[i]->_sceneIndex = i;
    return owned;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    GameObject& root = object->_transform.Root()->gameObject();
    if (root._scene == _persistent.get())
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        auto owned = TakeOwnership(*go);
        go->_scene = _persistent.get();
        _persistent->Adopt(std::move(owned));
    }
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive() || object->_destroying)
        return;
    if (delay > 0.f) {
        _delayedDestroy.push_back({object, object->LifeToken(), _time.time + delay});
        return;
    }
    MarkDestroy(*object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->_destroying)
        return;
    component->_destroying = true;
    component->gameObject().ForgetLookups();
    _componentDestroyQueue.push_back({component, component->LifeToken()});
}

void Engine::MarkDestroy(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* go : subtree)
        go->_destroying = true;
    _destroyQueue.push_back({&object, object.LifeToken()});
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive())
        return;
    MarkDestroy(*object);
    FlushDestroyQueue();
}

void Engine::RemoveObject(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        for (auto& c : go->_components) {
            if (c->_awoken) {
                if (c->_enabledCalled)
                    CallDisable(*c);
                c->_destroying = true;
                go->ForgetLookups();
                c->OnDestroy();
            }
            c->_destroying = true;
            go->ForgetLookups();
        }
    }
    for (GameObject* go : subtree)
        for (size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->OnObjectDestroyed(*go);
    root._transform.DetachFromParent();
    root.RefreshActiveInHierarchy();
    for (GameObject* go : subtree) {
        for (auto& c : go->_components)
            c->Kill();
        _componentsDied += go->_components.size();
        go->Kill();
    }
    // Every object of a subtree lives in the same scene. They go in the list's order, and their slots stay
    // empty until the flush ends: closing the list once per removed root costs the whole list each time,
    // and a battle loses hundreds of roots in one frame.
    Scene& scene = *root._scene;
    std::sort(subtree.begin(), subtree.end(),
              [](const GameObject* a, const GameObject* b) { return a->_sceneIndex < b->_sceneIndex; });
    std::vector<std::unique_ptr<GameObject>> graveyard;
    graveyard.reserve(subtree.size());
    for (GameObject* go : subtree) {
        const size_t index = go->_sceneIndex;
        if (index < scene._objects.size() && scene._objects[index].get() == go)
            graveyard.push_back(std::move(scene._objects[index]));
    }
    scene._hasGaps = true;
    graveyard.clear();
}

void Engine::FlushDestroyQueue() {
    if (!_delayedDestroy.empty()) {
        // A battle holds thousands of timed destroys (rounds, flashes, splashes): the ones not due yet are
        // only moved up, without a look at their objects; a due one whose object is gone already, or on
        // its way out through another request (a second delayed destroy of the same object, or a
        // destroyed parent taking it along), is dropped.
        size_t kept = 0;
        for (size_t i = 0; i < _delayedDestroy.size(); ++i) {
            Delayed& d = _delayedDestroy[i];
            if (_time.time + 1e-9 < d.at) {
                if (kept != i)
                    _delayedDestroy[kept] = std::move(d);
                ++kept;
            } else if (!d.life.expired() && !d.object->_destroying) {
                MarkDestroy(*d.object);
            }
        }
        _delayedDestroy.resize(kept);
    }
    // OnDestroy hooks may destroy more; keep going until the queues are empty.
    bool removed = false;
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        removed = true;
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (const Tracked& entry : components) {
            if (entry.life.expired())
                continue;
            Component* c = entry.component;
            GameObject& go = c->gameObject();
            if (c->_awoken) {
                if (c->_enabledCalled)
                    CallDisable(*c);
                c->OnDestroy();
            }
            c->Kill();
            ++_componentsDied;
            std::erase_if(go._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            go.ForgetLookups();
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Doomed& entry : objects)
            if (!entry.life.expired())
                RemoveObject(*entry.object);
    }
    // Most frames take nothing out, and the list holds every component of the scene.
    if (removed)
        for (Scene* scene : {_activeScene.get(), _persistent.get()})
            if (scene)
                scene->CloseGaps();
    if (removed && 2 * _componentsDied >= _components.size()) {
        std::erase_if(_components, [](const Tracked& t) { return t.life.expired(); });
        _componentsDied = 0;
    }
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    _templates[name] = std::move(builder);
}

void Engine::RegisterTemplate(const std::string& name, std::function<void(GameObject& root)> builder) {
    RegisterTemplate(name,
                     [build = std::move(builder)](GameObject& root, const TemplateParams&) { build(root); });
}

bool Engine::HasTemplate(const std::string& name) const {
    return _templates.count(name) > 0;
}

std::vector<std::string> Engine::TemplateNames() const {
    std::vector<std::string> names;
    for (auto& [n, b] : _templates)
        names.push_back(n);
    return names;
}

bool Engine::ApplyTemplate(const std::string& templateName, GameObject& root, const TemplateParams& params) {
    auto it = _templates.find(templateName);
    if (it == _templates.end()) {
        Log::Error("There is no template named '{0}'", templateName);
        return false;
    }
    // A copy: a template may register templates of its own, which would move the map's entries.
    const TemplateBuilder build = it->second;
    Construct([&] { build(root, params); });
    return true;
}

GameObject* Engine::Instantiate(const std::string& templateName, Transform* parent,
                                const TemplateParams& params) {
    if (!HasTemplate(templateName)) {
        Log::Error("There is no template named '{0}'", templateName);
        return nullptr;
    }
    GameObject* go = nullptr;
    Construct([&] {
        go = CreateGameObject(templateName, parent);
        ApplyTemplate(templateName, *go, params);
    });
    return go;
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                                Transform* parent, const TemplateParams& params) {
    if (!HasTemplate(templateName)) {
        Log::Error("There is no template named '{0}'", templateName);
        return nullptr;
    }
    GameObject* go = nullptr;
    Construct([&] {
        go = CreateGameObject(templateName, parent);
        go->transform().SetPosition(position);
        go->transform().SetRotation(rotation);
        ApplyTemplate(templateName, *go, params);
    });
    return go;
}

GameObject* Engine::Find(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& go) {
        if (!found && go.name == name && go.ActiveInHierarchy() && !go.IsDestroying())
            found = &go;
    });
    return found;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (Scene* scene : {_activeScene.get(), _persistent.get()}) {
        if (!scene)
            continue;
        // Index loop: the callback may create objects.
        for (size_t i = 0; i < scene->_objects.size(); ++i)
            if (GameObject* go = scene->_objects[i].get())
                fn(*go);
    }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    _sceneBuilders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return _sceneBuilders.count(name) > 0;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not a known scene", name);
        return op;
    }
    _pendingLoad = op;
    return op;
}

bool Engine::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (!_pendingLoad)
        return false;
    CompleteSceneLoad();
    return op->isDone;
}

void Engine::CompleteSceneLoad() {
    auto op = std::move(_pendingLoad);
    _pendingLoad.reset();
    if (_activeScene) {
        for (GameObject* root : _activeScene->RootObjects())
            MarkDestroy(*root);
        FlushDestroyQueue();
    }
    _activeScene = std::make_unique<Scene>(op->sceneName);
    auto& builder = _sceneBuilders[op->sceneName];
    Construct([&] { builder(*this); });
    _activeScene->_loaded = true;
    op->isDone = true;
}

} // namespace engine
