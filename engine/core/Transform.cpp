#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void Transform::DetachFromParent() {
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this)))
        return;
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = _gameObject.ActiveInHierarchy();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    }
    _gameObject.engine().OnReparented(_gameObject, wasActive);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1.f);
        localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->_gameObject.name == part && !child->_gameObject.IsDestroying()) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other)
            return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!_parent)
        return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : world;
}

Vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * localScale : localScale;
}

Vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

Vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation);
}

void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation = QuatFromEuler(degrees);
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.f), localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.f));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat turn = QuatFromEuler(eulerDegrees);
    if (relativeTo == Space::Self)
        localRotation = glm::normalize(localRotation * turn);
    else
        SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
    if (glm::length(axis) < 1e-6f)
        return;
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        localRotation = glm::normalize(localRotation * turn);
    else
        SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    if (glm::length(worldAxis) < 1e-6f)
        return;
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis));
    SetPosition(worldPoint + turn * (Position() - worldPoint));
    SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    SetRotation(QuatLookRotation(worldTarget - Position(), up));
}

} // namespace engine
