#pragma once
#include "engine/core/TemplateParams.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Scenes are JSON files in the content folder's scenes/ ("Initial.json", "Menu.json", "Level 1.json"
// ...): a list of objects, each with a name, the template that builds it, its pose, tag, active flag,
// per-instance values ("params") and children. Values may be numbers, strings, flags, lists (optional
// modules, gun flags, path points), nested objects of values, and references to other objects of the same
// scene by name: {"ref": "Ship path 1"}. Every object of the file exists before the first template runs,
// so a reference may point forwards; a template that needs a component of the referenced object looks it
// up when it wakes, as the referenced object's template may not have run yet.
class SceneFiles {
public:
    // Registers every scene file of the content folder with the engine. Returns the scene names.
    static std::vector<std::string> RegisterAll(Engine& engine);
    // Checks a scene file without building it: JSON shape, template names, poses and references.
    // nullopt when it is sound, otherwise the error text naming the file and the entry.
    static std::optional<std::string> Validate(const Engine& engine, const std::string& sceneName);
    // Checks every scene file of the content folder; one error text per broken file.
    static std::vector<std::string> ValidateAll(const Engine& engine);
    // Builds the file's objects into the active scene. A broken file is refused whole (logged) and
    // nothing is built: half a level is worse than an error naming the entry.
    static bool Build(Engine& engine, const std::string& sceneName);

    // The same from text; `file` names it in messages.
    static std::optional<std::string> ValidateText(const Engine& engine, std::string_view text,
                                                   const std::string& file);
    static bool BuildText(Engine& engine, std::string_view text, const std::string& file);
    // The file name of a scene: "scenes/Level 1.json".
    static std::string FileOf(const std::string& sceneName);
    // The scene names of the content folder, sorted.
    static std::vector<std::string> Names();

    // Every entry of a file built by one of `templates`, with the values that template would get
    // (references left unbound, as nothing is built), so the game can check what the values name
    // against its own data before a level is entered. A file that does not parse is skipped: Validate
    // reports it. The values' Where() names the file and the entry.
    using EntryVisitor = std::function<void(const std::string& templateName, const TemplateParams& params)>;
    static void ForEachEntry(const std::string& sceneName, const std::vector<std::string>& templates,
                             const EntryVisitor& visit);
    static void ForEachEntryText(std::string_view text, const std::string& file,
                                 const std::vector<std::string>& templates, const EntryVisitor& visit);
};

} // namespace engine
