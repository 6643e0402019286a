#pragma once
#include "engine/json/Issue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// The 32 object layers (GameObject::layer) by name, and which pairs of layers collide. Content names layers
// ("layer": "Debris" in a model part or a scene object); code looks them up once and then works with the
// numbers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in;
// the game names the rest in its layers file.
//
// The collision matrix decides which colliders meet at all: two colliders whose layers ignore each other
// neither push each other nor report contacts or trigger overlaps. Ray casts and overlap queries do not
// read it; they take a layer mask.
class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    LayerTable();

    // The layer of that name, or nothing.
    std::optional<int> Find(std::string_view name) const;
    // Empty for an unnamed layer or a number outside 0..31.
    const std::string& Name(int layer) const;
    // Names a layer. False when the number is outside 0..31, the name is empty, or another layer already
    // has it (one name, one layer). Renaming a built-in layer is allowed; unnaming is not.
    bool SetName(int layer, std::string name);
    // The mask with the bits of the named layers; unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    // Sets `layer` on the object (and, with `children`, its whole subtree). False, changing nothing, when
    // there is no such layer.
    bool SetLayer(GameObject& object, std::string_view name, bool children = false) const;

    void IgnoreCollision(int a, int b, bool ignore = true);
    bool IsIgnored(int a, int b) const;
    bool Meet(int a, int b) const { return !IsIgnored(a, b); }
    // The layers `layer` meets, as a mask.
    uint32_t MeetMask(int layer) const;
    // Bumped by every change, so the physics world knows when to look at its pairs again.
    uint64_t Version() const { return _version; }

    // Reads a layers file:
    //   { "layers": [ { "name": "Debris", "index": 8 }, ... ],
    //     "ignoreCollisions": [ ["Debris", "Rounds"], ... ] }
    // Every problem is returned with its field ("layers[1].index"); nothing changes when there is one.
    json::ReadResult LoadText(std::string_view text);

private:
    std::array<std::string, kCount> _names;
    std::array<uint32_t, kCount> _meet{};
    uint64_t _version = 0;
};

} // namespace engine
