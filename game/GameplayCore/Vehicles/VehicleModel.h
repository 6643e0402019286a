#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace GameplayCore {

// A vehicle's looks as authored in content/models/<name>.json: a list of parts (primitive shape, pose in
// the model's space, real size, colour or team colour, piece flags) and named anchor points where the
// template mounts turrets, fires, the canvas and the obstacle rays. See content/models/README.md.
struct VehicleModel {
    struct Part {
        std::string name;
        std::string shape = "box";
        engine::Vec3 position{0.f};
        engine::Vec3 size{1.f};
        engine::Vec3 rotation{0.f};
        // A fixed colour, or one of the team colours when `teamColor` names one ("hull", "accent").
        engine::Color color{0.6f, 0.6f, 0.6f, 1.f};
        std::string teamColor;
        // A breakable piece; `mainPart` also kills the vehicle when it falls into the sea.
        bool piece = true;
        bool mainPart = false;
        // Never moved by explosions (the keel that sinks with the hull's animation).
        bool invulnerable = false;
        float massModifier = 1.f;
        // An anchor this part hangs under (a rotor), or empty for the model's body.
        std::string parent;
    };
    struct Anchor {
        std::string name;
        engine::Vec3 position{0.f};
        engine::Vec3 rotation{0.f};
    };

    std::string name;
    std::vector<Part> parts;
    std::vector<Anchor> anchors;
    // Size of the box enemies aim at, centred on the vehicle's origin.
    engine::Vec3 targetBox{4.f};

    // Anchors whose name starts with `prefix`, in file order.
    std::vector<const Anchor*> AnchorsNamed(const std::string& prefix) const;
    const Anchor* FindAnchor(const std::string& name) const;

    // The model by name from the content folder, loaded once. A missing or broken file is logged with
    // the file and the field, and gives nothing.
    static const VehicleModel* Load(const std::string& name);
    // Reads a model from text; the error names `fileName` and the bad field.
    static std::optional<VehicleModel> Parse(const std::string& text, const std::string& fileName, std::string& error);

    // The colour a part takes on a vehicle of `team`.
    static engine::Color TeamColor(const std::string& role, TeamType team);
};

} // namespace GameplayCore
