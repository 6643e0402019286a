#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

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
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    for (Transform* child : _transform.Children())
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    _engine.SetActiveRecursive(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& c = *component;
    _components.push_back(std::move(component));
    ForgetLookups();
    _engine.OnComponentAttached(c);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform().Parent() && !o->IsDestroying())
            roots.push_back(o.get());
    return roots;
}

} // namespace engine
