#pragma once
#include "engine/core/Engine.h"
#include "engine/json/Issue.h"
#include "engine/model/BuiltModel.h"
#include "engine/model/ModelFile.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material;

// One problem with a content file, named by the file and the field ("models/Corvette.json",
// "parts[3].size[1]").
struct ContentIssue {
    std::string file;
    json::Issue issue;
    std::string ToString() const;
};

// Every 3D model of the game, read from the content folder at start-up: the named materials of
// "materials.json" and one file per model under "models/". Everything is checked before anything is used,
// so a broken file stops start-up with the file and the field, the way the configuration does. Building a
// model makes one child object per part, each with a mesh of the part's real size (so a mesh volume, and a
// mass computed from it, grows with the part) and the anchors as empty children.
class ModelLibrary : public EngineSystem {
public:
    static ModelLibrary& Of(Engine& engine);

    // The game's names for part surfaces and physics layers. A file naming any other is refused. Without a
    // list, any name passes.
    void SetSurfaceNames(std::vector<std::string> names) { _surfaceNames = std::move(names); }
    using LayerLookup = std::function<std::optional<int>(const std::string& name)>;
    void SetLayerLookup(LayerLookup lookup) { _layerLookup = std::move(lookup); }

    // Reads materials.json and every models/**/*.json of the content folder, replacing what was loaded.
    // Returns every problem found; nothing is kept when there is one.
    std::vector<ContentIssue> LoadContent();
    // Reads one materials file or one model file from text (tests, tools). `file` names it in messages.
    std::vector<ContentIssue> LoadMaterialsText(std::string_view text, const std::string& file);
    std::vector<ContentIssue> LoadModelText(const std::string& name, std::string_view text,
                                            const std::string& file);

    bool HasModel(const std::string& name) const { return _models.count(name) > 0; }
    const ModelFile* FindModel(const std::string& name) const;
    std::vector<std::string> ModelNames() const;
    // The shared material of that name; null when there is none.
    std::shared_ptr<Material> FindMaterial(const std::string& name) const;

    // Builds the named model under `root`. Logs an error and builds nothing for an unknown name.
    BuiltModel Build(const std::string& name, GameObject& root);
    BuiltModel Build(const ModelFile& model, GameObject& root);

    // The mesh of a part: its primitive at its real size, shared by every part of the same shape and size.
    MeshRef MeshFor(const ModelPart& part);

private:
    std::vector<json::Issue> Check(const ModelFile& model) const;

    std::map<std::string, ModelFile> _models;
    std::map<std::string, std::shared_ptr<Material>> _materials;
    std::map<std::string, MeshRef> _meshes;
    std::vector<std::string> _surfaceNames;
    LayerLookup _layerLookup;
};

} // namespace engine
