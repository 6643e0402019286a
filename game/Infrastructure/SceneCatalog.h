#pragma once
#include "Infrastructure/TemplateParams.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Infrastructure {

// The game's scenes are JSON files in content/scenes ("Initial.json", "Menu.json", "Level 1.json" ...):
// a list of objects, each naming the template that builds it, with its pose, active flag, per-instance
// values and children. Templates are C++ functions registered by name.
class SceneCatalog {
public:
    using Template = std::function<void(engine::GameObject&, const TemplateParams&)>;

    static SceneCatalog& Instance();

    void RegisterTemplate(const std::string& name, Template build);
    bool HasTemplate(const std::string& name) const { return _templates.count(name) > 0; }

    // Registers every scene file of the content folder with the engine. Returns the scene names.
    std::vector<std::string> RegisterScenes(engine::Engine& engine);
    // Checks a scene file without loading it: JSON shape and template names. nullopt when it is sound,
    // otherwise the error text (naming the file and the entry).
    std::optional<std::string> Validate(const std::string& sceneName) const;

private:
    void BuildScene(engine::Engine& engine, const std::string& sceneName) const;
    void BuildObject(engine::Engine& engine, const rapidjson::Value& entry, engine::GameObject* parent,
                     const std::string& where) const;

    std::map<std::string, Template> _templates;
};

} // namespace Infrastructure
