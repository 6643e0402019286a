#pragma once
#include "engine/json/Fields.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The primitive a model part is made of. `size` is the part's real extent in metres along x, y and z:
// Box, Sphere (diameters), Cylinder, Cone and Capsule (axis along y: size.y is the full height),
// Plane (x by z, facing up), Wedge (a prism whose top view is a triangle: the full width at -z narrowing to
// an edge at +z, for bows and noses).
enum class PrimitiveShape : int {
    Box = 0,
    Sphere = 1,
    Cylinder = 2,
    Cone = 3,
    Capsule = 4,
    Plane = 5,
    Wedge = 6
};
constexpr auto EnumNames(PrimitiveShape) {
    return json::MakeEnumTable<PrimitiveShape>("PrimitiveShape", {{PrimitiveShape::Box, "Box"},
                                                                  {PrimitiveShape::Sphere, "Sphere"},
                                                                  {PrimitiveShape::Cylinder, "Cylinder"},
                                                                  {PrimitiveShape::Cone, "Cone"},
                                                                  {PrimitiveShape::Capsule, "Capsule"},
                                                                  {PrimitiveShape::Plane, "Plane"},
                                                                  {PrimitiveShape::Wedge, "Wedge"}});
}

// The physics shape a part gets, fitted to its size. Hull is the convex hull of the part's mesh.
enum class PartCollider : int { None = 0, Box = 1, Sphere = 2, Capsule = 3, Hull = 4 };
constexpr auto EnumNames(PartCollider) {
    return json::MakeEnumTable<PartCollider>("PartCollider", {{PartCollider::None, "None"},
                                                              {PartCollider::Box, "Box"},
                                                              {PartCollider::Sphere, "Sphere"},
                                                              {PartCollider::Capsule, "Capsule"},
                                                              {PartCollider::Hull, "Hull"}});
}

constexpr auto EnumNames(SurfaceKind) {
    return json::MakeEnumTable<SurfaceKind>("SurfaceKind", {{SurfaceKind::Lit, "Lit"},
                                                            {SurfaceKind::Water, "Water"},
                                                            {SurfaceKind::Unlit, "Unlit"},
                                                            {SurfaceKind::Additive, "Additive"},
                                                            {SurfaceKind::Fading, "Fading"}});
}

// One named look shared by many parts (content/materials.json).
struct MaterialSpec {
    std::string name;
    SurfaceKind kind = SurfaceKind::Lit;
    // Three numbers (opaque) or four (with alpha), each 0..1.
    std::vector<float> color{1.f, 1.f, 1.f};
    std::string texture;
    Vec2 textureScale{1.f, 1.f};
};

template <class V> void Visit(V& v, MaterialSpec& r) {
    v("name", r.name);
    v("kind", r.kind, json::Optional);
    v("color", r.color);
    v("texture", r.texture, json::Optional);
    v("textureScale", r.textureScale, json::Optional);
}

struct MaterialLibraryFile {
    std::vector<MaterialSpec> materials;
};

template <class V> void Visit(V& v, MaterialLibraryFile& r) {
    v("materials", r.materials);
}

// One visible piece of a model.
struct ModelPart {
    std::string name;
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 position{0.f};
    // Euler angles in degrees, as scene files write them.
    Vec3 rotation{0.f};
    Vec3 size{1.f};
    // Either a named material of content/materials.json or a colour of its own (3 or 4 numbers).
    std::string material;
    std::vector<float> color;
    // An earlier part this one hangs under (a barrel under its turret), so it moves with it.
    std::string parent;
    // Flags read by the templates that give a model its behaviour.
    // A breakable piece: it gets a rigid body and flies off when an explosion reaches it.
    bool piece = false;
    // The hull or body the rest is built around (the one a vehicle's health and sinking act on).
    bool main = false;
    // Pushed pieces that do not come off (a hull), and those that ship guns' blasts leave alone.
    bool invulnerable = false;
    bool invulnerableToShipGuns = false;
    // A pushed piece that stays attached to its parent instead of becoming a loose object.
    bool keepParent = false;
    // What a falling piece hitting it sounds and looks like: a name the game defines ("Metal", "Stone",
    // "Water"); empty for none.
    std::string surface;
    // The piece's mass in kilograms; without it the mass comes from the mesh volume.
    std::optional<float> mass;
    // Factor on the computed mass.
    float massModifier = 1.f;
    // Physics layer by name; empty keeps the default layer.
    std::string layer;
    PartCollider collider = PartCollider::None;
    bool trigger = false;
    // Round shapes: segments around the axis (more for large, close-up parts).
    int segments = 16;
};

template <class V> void Visit(V& v, ModelPart& r) {
    v("name", r.name);
    v("shape", r.shape);
    v("position", r.position, json::Optional);
    v("rotation", r.rotation, json::Optional);
    v("size", r.size);
    v("material", r.material, json::Optional);
    v("color", r.color, json::Optional);
    v("parent", r.parent, json::Optional);
    v("piece", r.piece, json::Optional);
    v("main", r.main, json::Optional);
    v("invulnerable", r.invulnerable, json::Optional);
    v("invulnerableToShipGuns", r.invulnerableToShipGuns, json::Optional);
    v("keepParent", r.keepParent, json::Optional);
    v("surface", r.surface, json::Optional);
    v("mass", r.mass, json::Optional);
    v("massModifier", r.massModifier, json::Optional);
    v("layer", r.layer, json::Optional);
    v("collider", r.collider, json::Optional);
    v("trigger", r.trigger, json::Optional);
    v("segments", r.segments, json::Optional);
}

// A named point of a model: a turret mount, a muzzle, a fire point, the target box (with its size), the
// spot a floating canvas hangs at.
struct ModelAnchor {
    std::string name;
    Vec3 position{0.f};
    Vec3 rotation{0.f};
    // A box around the anchor (the target box); zero when the anchor is a point.
    Vec3 size{0.f};
    // A part the anchor moves with (a muzzle on its barrel); empty for the model's root.
    std::string parent;
};

template <class V> void Visit(V& v, ModelAnchor& r) {
    v("name", r.name);
    v("position", r.position, json::Optional);
    v("rotation", r.rotation, json::Optional);
    v("size", r.size, json::Optional);
    v("parent", r.parent, json::Optional);
}

// A model file of content/models/: its parts and anchors. The model's name is the file's path below
// content/models without ".json" ("Corvette", "base/Radar").
struct ModelFile {
    std::vector<ModelPart> parts;
    std::vector<ModelAnchor> anchors;
};

template <class V> void Visit(V& v, ModelFile& r) {
    v("parts", r.parts);
    v("anchors", r.anchors, json::Optional);
}

} // namespace engine
