#pragma once
// Internal to the physics module.
#include "engine/core/Transform.h"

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
            if (change == Change::None && (node->localPosition != n.position ||
                                           node->localRotation != n.rotation || node->localScale != n.scale))
                change = Change::Moved;
            node = node->Parent();
        }
        return node ? Change::Reparented : change;
    }

    // Compare and take up the new values in one walk, as each step does for everything in the world.
    // After a move, `lossyScale` (when given) is the chain's world scale. After a re-parent nothing is
    // taken up reliably: the caller records the chain afresh.
    Change Update(const Transform& t, Vec3* lossyScale = nullptr) {
        const Transform* node = &t;
        Change change = Change::None;
        for (Node& n : _nodes) {
            if (node != n.transform)
                return Change::Reparented;
            if (node->localPosition != n.position || node->localRotation != n.rotation ||
                node->localScale != n.scale) {
                change = Change::Moved;
                n.position = node->localPosition;
                n.rotation = node->localRotation;
                n.scale = node->localScale;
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
        for (const Transform* node = &t; node; node = node->Parent())
            _nodes.push_back({node, node->localPosition, node->localRotation, node->localScale});
    }

    void Clear() { _nodes.clear(); }
    bool Empty() const { return _nodes.empty(); }

private:
    struct Node {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Node> _nodes;
};

} // namespace engine::detail
