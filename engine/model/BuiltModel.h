#pragma once
#include "engine/model/ModelFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// What building a model under an object made: every part's object with the flags its file gave it, and
// the anchors by name. Templates read it to add the game's components (pieces, guns, canvases).
struct BuiltModel {
    struct Part {
        GameObject* object = nullptr;
        const ModelPart* spec = nullptr;
    };
    struct Anchor {
        Transform* transform = nullptr;
        const ModelAnchor* spec = nullptr;
    };

    std::vector<Part> parts;
    std::vector<Anchor> anchors;

    // Null when the model has no such part or anchor.
    GameObject* FindPart(std::string_view name) const;
    GameObject* MainPart() const;
    Transform* FindAnchor(std::string_view name) const;
    const ModelAnchor* FindAnchorSpec(std::string_view name) const;
    // Anchors whose names start with `prefix`, in file order ("Muzzle" finds "Muzzle 1", "Muzzle 2").
    std::vector<Transform*> AnchorsStartingWith(std::string_view prefix) const;
    // The breakable pieces, in file order.
    std::vector<Part> Pieces() const;
    bool Empty() const { return parts.empty(); }
};

} // namespace engine
