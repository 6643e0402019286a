#pragma once
// Internal to the physics module.
#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace engine::detail {

// The local values of a transform and all its ancestors as they were last taken up. A world pose is a
// function of exactly these, so comparing them tells cheaply whether anything moved, without composing
// rotations; a different ancestor means the object was re-parented.
class TransformSnapshot {
public:
    enum class Change { None, Moved, Reparented };

    Change Compare(const Transform& t) const {
        const Transform* node = &t;
        Change change = Change::None;
        for (const Node& n : _nodes) {
            if (node != n.transform)
                return Change::Reparented;
            if (change == Change::None && !n.Same(*node))
                change = Change::Moved;
            node = node->Parent();
        }
        return node ? Change::Reparented : change;
    }

    // Compare and take up the new values in one walk, as each step does for everything in the world.
    // After a move, `lossyScale` (when given) is the chain's world scale. After a re-parent nothing is
    // taken up reliably: the caller records the chain afresh.
    // Inlined always: the sync's walks call it for everything in the world, and left to itself the compiler
    // makes it a call once those walks also fetch ahead.
    [[gnu::always_inline]] Change Update(const Transform& t, Vec3* lossyScale = nullptr) {
        const Transform* node = &t;
        Change change = Change::None;
        for (Node& n : _nodes) {
            if (node != n.transform)
                return Change::Reparented;
            if (!n.Same(*node)) {
                change = Change::Moved;
                n.Take(*node);
            }
            node = node->Parent();
        }
        if (node)
            return Change::Reparented;
        if (change == Change::Moved && lossyScale) {
            Vec3 scale(1.f);
            for (const Node& n : _nodes)
                scale *= n.scale;
            *lossyScale = scale;
        }
        return change;
    }

    void Record(const Transform& t) {
        _nodes.clear();
        for (const Transform* node = &t; node; node = node->Parent()) {
            Node& n = _nodes.emplace_back();
            n.transform = node;
            n.Take(*node);
        }
    }

    void Clear() { _nodes.clear(); }
    // Asks memory for the values taken up, ahead of a compare.
    void Prefetch() const {
        if (_nodes.empty())
            return;
        const char* first = reinterpret_cast<const char*>(_nodes.data());
        __builtin_prefetch(first);
        __builtin_prefetch(first + sizeof(Node) * _nodes.size() - 1);
    }
    bool Empty() const { return _nodes.empty(); }

private:
    struct Node {
        const Transform* transform = nullptr;
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Vec3 scale{1.f};
        bool finite = true; // every value taken up is a finite number

        // Whether the transform still holds the values taken up, as the vectors' own comparison tells.
        // Nearly everything checked in a sync stands still: the same bits of finite numbers are equal
        // numbers, which a byte compare tells far quicker than ten float comparisons. Other bits may still
        // be equal numbers (-0 and 0), and infinities and NaNs may not equal themselves: those ask the
        // vectors' comparison, as before.
        bool Same(const Transform& t) const {
            if (finite && std::memcmp(&position, &t.localPosition, sizeof position) == 0 &&
                std::memcmp(&rotation, &t.localRotation, sizeof rotation) == 0 &&
                std::memcmp(&scale, &t.localScale, sizeof scale) == 0)
                return true;
            return t.localPosition == position && t.localRotation == rotation && t.localScale == scale;
        }
        void Take(const Transform& t) {
            position = t.localPosition;
            rotation = t.localRotation;
            scale = t.localScale;
            finite = true;
            for (int i = 0; i < 3; ++i)
                finite = finite && std::isfinite(position[i]) && std::isfinite(scale[i]);
            for (int i = 0; i < 4; ++i)
                finite = finite && std::isfinite(rotation[i]);
        }
    };
    std::vector<Node> _nodes;
};

} // namespace engine::detail
