/*
 * Loads materials and models from JSON, checks them and turns a model into game objects.
 * LoadContent takes the materials first, because Check looks up each part's material among the
 * stored ones, then sends each model text through ReadStrict and Check before storing it. Surface
 * names and the layer lookup have to be set before loading for Check to apply them, and Build uses
 * the same lookup again. Build creates the parts in file order, with meshes from the cache behind
 * MeshFor, and then the anchors.
 */
#include "engine/model/ModelLibrary.h"

#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/json/Reader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <set>

namespace engine {
namespace {

// Writes the path of a field for messages: list "parts", index 3 and key "size" give
// "parts[3].size"; without a key it stops at "parts[3]".
std::string Field(const char* list, std::size_t index, const char* key = nullptr) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    if (key)
        path += std::string(".") + key;
    return path;
}

bool ValidColor(const std::vector<float>& c) {
    if (c.size() != 3 && c.size() != 4)
        return false;
    return std::all_of(c.begin(), c.end(), [](float v) { return v >= 0.f && v <= 1.f; });
}

// Reads the first three entries unchecked, so callers must make sure of the count first:
// LoadMaterialsText through ValidColor, Build through its own size test. Three numbers give an
// alpha of 1.
Color ToColor(const std::vector<float>& c) {
    return Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.f);
}

// Reads one content file strictly (missing required keys, wrong types and unknown keys are reported)
// through the configuration's JSON reader.
template <class T>
std::vector<ContentIssue> ReadStrict(std::string_view text, const std::string& file, T& into) {
    std::vector<ContentIssue> issues;
    const json::ReadResult result = json::FromJson(text, into, json::ReadMode::Strict);
    for (const auto& e : result.errors)
        issues.push_back({file, e});
    // The count of dropped errors becomes an entry of its own, so whoever reads the list knows it
    // is incomplete.
    if (result.droppedErrors > 0)
        issues.push_back({file, {{}, "(and " + std::to_string(result.droppedErrors) + " more)"}});
    // A misspelt optional key would silently do nothing: in a model file that is an error.
    for (const auto& w : result.warnings)
        issues.push_back({file, w});
    return issues;
}

} // namespace

std::string ContentIssue::ToString() const {
    return file + ": " + issue.ToString();
}

ModelLibrary& ModelLibrary::Of(Engine& engine) {
    return engine.GetOrAddSystem<ModelLibrary>();
}

// Adds to the stored materials and replaces those of the same name. Objects built earlier hold
// their Material by shared pointer, so they keep the old one.
std::vector<ContentIssue> ModelLibrary::LoadMaterialsText(std::string_view text, const std::string& file) {
    MaterialLibraryFile library;
    auto issues = ReadStrict(text, file, library);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < library.materials.size(); ++i) {
        const MaterialSpec& spec = library.materials[i];
        // `insert` both tests and records the name. An empty name is reported without being
        // recorded, so two unnamed materials are not also called duplicates.
        if (spec.name.empty())
            issues.push_back({file, {Field("materials", i, "name"), "a material needs a name"}});
        else if (!seen.insert(spec.name).second)
            issues.push_back(
                {file, {Field("materials", i, "name"), "a second material named '" + spec.name + "'"}});
        if (!ValidColor(spec.color))
            issues.push_back({file, {Field("materials", i, "color"), "expected 3 or 4 numbers from 0 to 1"}});
    }
    // Storing starts only after every entry has passed, so a bad file leaves `_materials` as it
    // was.
    if (!issues.empty())
        return issues;
    for (const MaterialSpec& spec : library.materials) {
        auto material = std::make_shared<Material>(spec.name, spec.kind);
        material->name = spec.name;
        material->color = ToColor(spec.color);
        material->mainTexture = spec.texture;
        material->mainTextureScale = spec.textureScale;
        _materials[spec.name] = std::move(material);
    }
    return issues;
}

// Collects every problem instead of stopping at the first. The result depends on the library's
// state as well as the model: the stored materials, the surface names and the layer lookup.
std::vector<json::Issue> ModelLibrary::Check(const ModelFile& model) const {
    std::vector<json::Issue> issues;
    if (model.parts.empty())
        issues.push_back({"parts", "a model needs at least one part"});
    std::set<std::string> parts;
    int mains = 0;
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& p = model.parts[i];
        auto add = [&](const char* key, std::string message) {
            issues.push_back({Field("parts", i, key), std::move(message)});
        };
        if (p.name.empty())
            add("name", "a part needs a name");
        else if (parts.count(p.name))
            add("name", "a second part named '" + p.name + "'");
        const bool flat = p.shape == PrimitiveShape::Plane;
        // A plane has no thickness, so its size.y may be 0: 4 x 0 x 4 passes for a Plane but is
        // refused for a Box.
        if (p.size.x <= 0.f || p.size.z <= 0.f || (flat ? p.size.y < 0.f : p.size.y <= 0.f))
            add("size", flat ? "a plane needs a positive width and depth" : "every extent must be above 0");
        // The chain reports at most one problem with a part's look. Once it is past the first two
        // tests, exactly one of material and colour is given.
        if (!p.material.empty() && !p.color.empty())
            add("color", "give either a material or a colour, not both");
        else if (p.material.empty() && p.color.empty())
            add("material", "give a material of materials.json or a colour");
        else if (!p.material.empty() && !_materials.count(p.material))
            add("material", "there is no material named '" + p.material + "' in materials.json");
        else if (!p.color.empty() && !ValidColor(p.color))
            add("color", "expected 3 or 4 numbers from 0 to 1");
        // `parts` holds only the names of earlier parts here, so a part naming itself or a later
        // one is refused. That rules out parent cycles and lets Build find each parent already
        // created.
        if (!p.parent.empty() && !parts.count(p.parent))
            add("parent", "'" + p.parent + "' is not a part above this one");
        // Counts only main parts and reports when the count reaches 2, so a third one adds no
        // further message.
        if (p.main && ++mains == 2)
            add("main", "only one part can be the main part");
        if (p.mass && !(*p.mass > 0.f))
            add("mass", "must be above 0");
        if (p.massModifier < 0.f)
            add("massModifier", "must not be negative");
        if (!p.surface.empty() && !_surfaceNames.empty() &&
            std::find(_surfaceNames.begin(), _surfaceNames.end(), p.surface) == _surfaceNames.end())
            add("surface", "'" + p.surface + "' is not a surface (one of " +
                               fmt::format("{}", fmt::join(_surfaceNames, ", ")) + ")");
        if (!p.layer.empty() && _layerLookup && !_layerLookup(p.layer))
            add("layer", "there is no physics layer named '" + p.layer + "'");
        if (p.trigger && p.collider == PartCollider::None)
            add("trigger", "a trigger needs a collider");
        if (p.segments < 3 || p.segments > 128)
            add("segments", "must be from 3 to 128");
        // Added last, after the duplicate and parent tests, which would otherwise find the part's
        // own name.
        parts.insert(p.name);
    }
    std::set<std::string> anchors;
    for (std::size_t i = 0; i < model.anchors.size(); ++i) {
        const ModelAnchor& a = model.anchors[i];
        if (a.name.empty())
            issues.push_back({Field("anchors", i, "name"), "an anchor needs a name"});
        else if (!anchors.insert(a.name).second)
            issues.push_back({Field("anchors", i, "name"), "a second anchor named '" + a.name + "'"});
        // By now the set holds every part, so an anchor may hang under any of them, wherever it
        // stands in the file.
        if (!a.parent.empty() && !parts.count(a.parent))
            issues.push_back({Field("anchors", i, "parent"), "there is no part named '" + a.parent + "'"});
        if (a.size.x < 0.f || a.size.y < 0.f || a.size.z < 0.f)
            issues.push_back({Field("anchors", i, "size"), "must not be negative"});
    }
    return issues;
}

// Materials must be loaded before this, or each part naming one is reported. On failure a model
// already stored under `name` stays.
std::vector<ContentIssue> ModelLibrary::LoadModelText(const std::string& name, std::string_view text,
                                                      const std::string& file) {
    ModelFile model;
    auto issues = ReadStrict(text, file, model);
    // A text that was not read cleanly may leave fields at their defaults, and checking those
    // would add misleading follow-on problems.
    if (!issues.empty())
        return issues;
    for (auto& issue : Check(model))
        issues.push_back({file, std::move(issue)});
    if (issues.empty())
        _models[name] = std::move(model);
    return issues;
}

// The old content is dropped before reading, so a failed load leaves the library empty instead of
// falling back to it. Clearing `_models` also ends the life of the specs that earlier BuiltModels
// point to. `_meshes` can stay, since its keys depend on shape, size and segments and not on any
// file.
std::vector<ContentIssue> ModelLibrary::LoadContent() {
    _models.clear();
    _materials.clear();
    std::vector<ContentIssue> issues;
    const std::filesystem::path content(Resources::ContentFolder());
    if (auto text = Resources::LoadText("materials.json", json::ReadCap(json::ContentLimits)))
        issues = LoadMaterialsText(*text, "materials.json");
    else
        issues.push_back({"materials.json", {{}, "the materials file is missing or unreadable"}});
    // Models name materials: with the materials broken, every part would repeat the same complaint.
    if (!issues.empty()) {
        _materials.clear();
        return issues;
    }

    const std::filesystem::path folder = content / "models";
    std::vector<std::filesystem::path> files;
    // With an error code, a missing folder or a failed step ends the loop and is reported below
    // instead of throwing. Files found before the failure are still read, so their problems show
    // up in the same run.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    if (ec)
        issues.push_back({"models", {{}, "cannot read the models folder: " + ec.message()}});
    // Directory iteration has no fixed order; sorting makes the load and the list of problems come
    // out the same each time.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // `generic_string` writes forward slashes on every platform, so model names in subfolders
        // do not depend on the system. Cutting the 5 characters of ".json" turns "base/Radar.json"
        // into "base/Radar".
        const std::string relative = std::filesystem::relative(path, folder).generic_string();
        const std::string name = relative.substr(0, relative.size() - 5);
        const std::string file = "models/" + relative;
        const auto text = Resources::LoadText(file, json::ReadCap(json::ContentLimits));
        if (!text) {
            issues.push_back({file, {{}, "the model file is unreadable"}});
            continue;
        }
        for (auto& issue : LoadModelText(name, *text, file))
            issues.push_back(std::move(issue));
    }
    // One bad model discards all of them, including those that loaded well, so callers see either
    // the full content or none.
    if (!issues.empty()) {
        _models.clear();
        _materials.clear();
    }
    return issues;
}

// The pointer leads into `_models`, so it must not be kept across LoadContent.
const ModelFile* ModelLibrary::FindModel(const std::string& name) const {
    auto it = _models.find(name);
    return it == _models.end() ? nullptr : &it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> ModelLibrary::ModelNames() const {
    std::vector<std::string> names;
    for (const auto& [name, model] : _models)
        names.push_back(name);
    return names;
}

std::shared_ptr<Material> ModelLibrary::FindMaterial(const std::string& name) const {
    auto it = _materials.find(name);
    return it == _materials.end() ? nullptr : it->second;
}

// The cached mesh is shared, so changing its vertices would alter every part that uses it.
MeshRef ModelLibrary::MeshFor(const ModelPart& part) {
    // The key holds every input the mesh is made from; a new field that affects the geometry must
    // be added here, or different parts would get the same mesh. Position, material and name are
    // left out so that they do not prevent sharing.
    const std::string key = fmt::format("{}:{}:{}:{}:{}", static_cast<int>(part.shape), part.size.x,
                                        part.size.y, part.size.z, part.segments);
    // Creates an empty entry on the first request, which the code below fills through the
    // reference.
    MeshRef& mesh = _meshes[key];
    if (mesh)
        return mesh;
    const int segments = part.segments;
    // Rings follow the segment count: 16 segments give 10 rings, while 3 would give 1 and are
    // raised to 4.
    const int rings = std::max(4, segments * 5 / 8);
    MeshRef unit;
    switch (part.shape) {
    case PrimitiveShape::Box:
        mesh = Mesh::CreateBox(part.size);
        break;
    case PrimitiveShape::Wedge:
        mesh = Mesh::CreateWedge(part.size);
        break;
    case PrimitiveShape::Plane:
        mesh = Mesh::CreatePlane(Vec2(part.size.x, part.size.z), 1, 1);
        break;
    case PrimitiveShape::Sphere:
        unit = Mesh::CreateSphere(0.5f, segments, rings);
        break;
    case PrimitiveShape::Cylinder:
        unit = Mesh::CreateCylinder(0.5f, 1.f, segments);
        break;
    case PrimitiveShape::Cone:
        unit = Mesh::CreateCone(0.5f, 1.f, segments);
        break;
    case PrimitiveShape::Capsule: {
        // Round caps of the narrower diameter, the length along y, then stretched across to the wider one.
        const float radius = 0.5f * std::min(part.size.x, part.size.z);
        // A part of size 2 x 4 x 1 gets radius 0.5 and height 4, then a stretch of 2 along x and 1
        // along z. Since y is not stretched, the height has to be right already; it is raised to
        // the cap diameter when size.y is smaller.
        const MeshRef round = Mesh::CreateCapsule(radius, std::max(part.size.y, 2.f * radius), segments,
                                                  std::max(2, rings / 2));
        const Vec3 stretch(0.5f * part.size.x / radius, 1.f, 0.5f * part.size.z / radius);
        mesh = Mesh::Combine({{round.get(), glm::scale(Mat4(1.f), stretch)}});
        break;
    }
    }
    if (unit) {
        // Round shapes are made at unit size and stretched into the part's extent, vertices and all,
        // so the object keeps a scale of one and the mesh its real size.
        mesh = Mesh::Combine({{unit.get(), glm::scale(Mat4(1.f), part.size)}});
    }
    mesh->name = std::string(json::EnumName(part.shape));
    return mesh;
}

BuiltModel ModelLibrary::Build(const std::string& name, GameObject& root) {
    const ModelFile* model = FindModel(name);
    if (!model) {
        Log::Error("There is no model named '{0}' (models/{0}.json)", name);
        return {};
    }
    return Build(*model, root);
}

// Takes a model that has not been through Check as well, falling back to the root, the default
// layer or a plain material where a name is not found. `model` must outlive the result, so do not
// pass a temporary.
BuiltModel ModelLibrary::Build(const ModelFile& model, GameObject& root) {
    BuiltModel built;
    Engine& engine = root.engine();
    std::map<std::string, GameObject*> byName;
    for (const ModelPart& part : model.parts) {
        Transform* parent = &root.transform();
        // An empty parent means the root. The position and rotation set below are local, so they
        // count from whichever parent is chosen here.
        if (auto it = byName.find(part.parent); !part.parent.empty() && it != byName.end())
            parent = &it->second->transform();
        GameObject* go = engine.CreateGameObject(part.name, parent);
        go->transform().localPosition = part.position;
        go->transform().SetLocalEulerAngles(part.rotation);
        if (!part.layer.empty() && _layerLookup)
            if (auto layer = _layerLookup(part.layer))
                go->layer = *layer;
        MeshRef mesh = MeshFor(part);
        go->AddComponent<MeshFilter>(mesh);
        // A named material is one object shared by all parts using it, so changing it at run time
        // changes them all. A part with its own colour gets a Material of its own.
        std::shared_ptr<Material> material = part.material.empty() ? nullptr : FindMaterial(part.material);
        if (!material) {
            material = std::make_shared<Material>("Standard");
            if (part.color.size() >= 3)
                material->color = ToColor(part.color);
        }
        go->AddComponent<MeshRenderer>(material);
        Collider* collider = nullptr;
        switch (part.collider) {
        case PartCollider::None:
            break;
        case PartCollider::Box:
            // A plane may have a size.y of 0, so its box gets at least 0.01 of thickness: 4 x 0 x
            // 4 becomes 4 x 0.01 x 4.
            collider = go->AddComponent<BoxCollider>(
                part.shape == PrimitiveShape::Plane
                    ? Vec3(part.size.x, std::max(part.size.y, 0.01f), part.size.z)
                    : part.size);
            break;
        case PartCollider::Sphere:
            // Half the largest extent, so a 1 x 2 x 3 part gets a radius of 1.5 and the sphere
            // reaches past its shorter sides.
            collider =
                go->AddComponent<SphereCollider>(0.5f * std::max({part.size.x, part.size.y, part.size.z}));
            break;
        case PartCollider::Capsule: {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            // The average of the two half widths: x of 2 and z of 1 give 0.75.
            capsule->SetRadius(0.25f * (part.size.x + part.size.z));
            capsule->SetHeight(part.size.y);
            collider = capsule;
            break;
        }
        case PartCollider::Hull:
            collider = go->AddComponent<MeshCollider>();
            break;
        }
        if (collider && part.trigger)
            collider->SetIsTrigger(true);
        byName[part.name] = go;
        // Keeps the address of the entry in `model.parts`, not a copy, so callers read the flags
        // straight from the model.
        built.parts.push_back({go, &part});
    }
    // Runs after all parts exist, so `byName` is complete. The anchor's size is not applied to the
    // object; it can be read through the spec.
    for (const ModelAnchor& anchor : model.anchors) {
        Transform* parent = &root.transform();
        if (auto it = byName.find(anchor.parent); !anchor.parent.empty() && it != byName.end())
            parent = &it->second->transform();
        GameObject* go = engine.CreateGameObject(anchor.name, parent);
        go->transform().localPosition = anchor.position;
        go->transform().SetLocalEulerAngles(anchor.rotation);
        built.anchors.push_back({&go->transform(), &anchor});
    }
    return built;
}

} // namespace engine
