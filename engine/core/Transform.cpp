/*
 * Keeps each object's place in the scene tree and turns local position, rotation and scale into
 * world values on demand. Queries go through RefreshWorld, which walks to the root and rebuilds
 * only the levels whose local values or parent generation changed. World setters convert back
 * through the parent and write only the local fields, so the next query notices the change by
 * itself. The parent pointer and the parent's child list describe the same link and have to change
 * together.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace transform_cache {

// Incremented before use, so the first generation handed out is 1 and 0 stays free to mean "never
// built" or "no parent". Const queries write it without locking, so they must not run on several
// threads at once.
std::uint64_t g_lastGeneration = 0;

// Bitwise, not ==: -0 and +0 compose differently in the last bit, and a NaN must still match itself.
template <typename T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace transform_cache

// The parent is refreshed first because its generation must be current before it is compared. If a
// moved root goes from generation 5 to 8, a child that stored 5 sees 8, rebuilds and takes 9,
// which in turn makes its own children rebuild.
void Transform::RefreshWorld() const {
    const Transform* parent = _parent;
    if (parent)
        parent->RefreshWorld();
    const std::uint64_t parentGeneration = parent ? parent->_generation : 0;
    // Without the zero test, a new root with default local values would count as built and show
    // its children generation 0, the same as having no parent.
    if (_generation != 0 && parentGeneration == _parentGeneration &&
        transform_cache::SameBits(localPosition, _builtPosition) &&
        transform_cache::SameBits(localRotation, _builtRotation) &&
        transform_cache::SameBits(localScale, _builtScale))
        return;
    // Applied to a point from right to left: scale, then rotation, then translation.
    const Mat4 local = glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                       glm::scale(Mat4(1.f), localScale);
    if (parent) {
        _world = parent->_world * local;
        _worldRotation = parent->_worldRotation * localRotation;
        // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled
        // parent this is not the full stretch held in the matrix.
        _worldScale = parent->_worldScale * localScale;
    } else {
        _world = local;
        _worldRotation = localRotation;
        _worldScale = localScale;
    }
    _builtPosition = localPosition;
    _builtRotation = localRotation;
    _builtScale = localScale;
    _parentGeneration = parentGeneration;
    _generation = ++transform_cache::g_lastGeneration;
}

const Mat4& Transform::WorldInverse() const {
    RefreshWorld();
    if (!_worldInverse)
        _worldInverse = std::make_unique<WorldInverseCache>();
    // A new cache has generation 0 while a refreshed Transform has at least 1, so the first
    // request always computes the inverse.
    if (_worldInverse->generation != _generation) {
        _worldInverse->matrix = glm::inverse(_world);
        _worldInverse->generation = _generation;
    }
    return _worldInverse->matrix;
}

void Transform::DetachFromParent() {
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Parenting to a descendant would close a loop, and the walks up the chain would never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this)))
        return;
    // Pose and active state are read while the old parent is still linked, since they depend on
    // it.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = _gameObject.ActiveInHierarchy();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    }
    // Called with the new link in place but before the world pose is restored below.
    _gameObject.engine().OnReparented(_gameObject, wasActive);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1.f);
        // World scale 6 under a parent scale of 2 gives a local 3. An axis where the parent's
        // scale is zero takes the world value undivided.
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
        // The first match in sibling order wins, with no backtracking: if two children are named
        // "A" and only the second has a "B", "A/B" finds nothing.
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

// A Transform counts as a child of itself.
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
    // The range is taken after removal, so the index refers to the list without this object:
    // moving A to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to land at the end.
    SetSiblingIndex(1 << 30);
}

Vec3 Transform::Position() const {
    if (!_parent)
        return localPosition;
    // Only the parent's world values are needed, so this object's own matrix is not rebuilt.
    _parent->RefreshWorld();
    return Vec3(_parent->_world * Vec4(localPosition, 1.f));
}

void Transform::SetPosition(Vec3 world) {
    localPosition = _parent ? Vec3(_parent->WorldInverse() * Vec4(world, 1.f)) : world;
}

Quat Transform::Rotation() const {
    if (!_parent)
        return localRotation;
    _parent->RefreshWorld();
    return _parent->_worldRotation * localRotation;
}

void Transform::SetRotation(Quat world) {
    if (!_parent) {
        localRotation = world;
        return;
    }
    _parent->RefreshWorld();
    // Solves world = parent * local for local; normalizing keeps rounding errors from building up.
    localRotation = glm::normalize(glm::inverse(_parent->_worldRotation) * world);
}

Vec3 Transform::LossyScale() const {
    if (!_parent)
        return localScale;
    _parent->RefreshWorld();
    return _parent->_worldScale * localScale;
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
    RefreshWorld();
    return _world;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return WorldInverse();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    RefreshWorld();
    return Vec3(_world * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldInverse() * Vec4(world, 1.f));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat turn = QuatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        localRotation = glm::normalize(localRotation * turn);
    else
        SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
    // Normalizing a zero-length axis would put NaN into the rotation.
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
    // The offset from the pivot is turned, then added back: an object at (1, 0, 0) swung 90
    // degrees about world Y through the origin lands at (0, 0, -1).
    SetPosition(worldPoint + turn * (Position() - worldPoint));
    SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    SetRotation(QuatLookRotation(worldTarget - Position(), up));
}

} // namespace engine
