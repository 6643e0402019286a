/*
 * Keeps the stored state that objects and scenes read often: the effective active flag, the
 * component list with its remembered lookups, and each object's index in its scene. SetActive and
 * Attach bring that state up to date before they call the engine, so the engine finds the new
 * values. Scene keeps the order of its objects when it closes emptied slots.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>

namespace engine {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), _engine(engine), _transform(*this) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    return _scene;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // Children depend only on this flag and their own switches, so an unchanged result ends the
    // walk.
    if (now == _activeInHierarchy)
        return;
    // Stored before the loop, because each child reads it from its parent.
    _activeInHierarchy = now;
    for (Transform* child : _transform.Children())
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    // Taken before the switch changes: the engine is passed the earlier effective state.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    _engine.SetActiveRecursive(*this, was);
}

unsigned GameObject::NextLookupSlot() {
    // Relaxed order is enough, as the numbers only have to differ.
    static std::atomic<unsigned> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    component->_transform = &_transform;
    Component& c = *component;
    _components.push_back(std::move(component));
    // A remembered miss would otherwise hide the new component.
    ForgetLookups();
    _engine.OnComponentAttached(c);
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
}

void Scene::CloseGaps() {
    if (!_hasGaps)
        return;
    _hasGaps = false;
    // What a battle takes out is mostly recent (rounds, flashes, splashes), near the end of the list:
    // everything before the first gap keeps its place and is not touched.
    const auto first = std::find(_objects.begin(), _objects.end(), nullptr);
    const size_t from = static_cast<size_t>(first - _objects.begin());
    _objects.erase(std::remove(first, _objects.end(), nullptr), _objects.end());
    // For A, empty, B, C, from is 1: A keeps 0, B gets 1 and C gets 2.
    for (size_t i = from; i < _objects.size(); ++i)
        _objects[i]->_sceneIndex = i;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (o && !o->transform().Parent() && !o->IsDestroying())
            roots.push_back(o.get());
    return roots;
}

} // namespace engine
