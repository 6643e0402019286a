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
