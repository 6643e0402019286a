/*
 * Turns the JSON files of the scenes folder into game objects. RegisterScenes gives the engine one
 * builder per file, and the file is read only when its builder runs. BuildScene then validates the
 * whole file before it creates anything, and BuildObject walks the entries recursively, relying on
 * those checks. Templates have to be registered before a scene that names them is validated or
 * built.
 */
#include "Infrastructure/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>

namespace Infrastructure {
namespace {

// An empty error means the document is an object with an "objects" list; otherwise the document
// must not be read.
struct ParsedScene {
    engine::json::Document document;
    std::string file;
    std::string error;
};

// The path with the extension is for messages; the loader is given the path without it.
ParsedScene Parse(const std::string& sceneName) {
    ParsedScene parsed;
    parsed.file = "scenes/" + sceneName + ".json";
    auto text = engine::Resources::LoadText("scenes/" + sceneName);
    if (!text) {
        parsed.error = parsed.file + ": the scene file is missing or unreadable";
        return parsed;
    }
    parsed.document.Parse(text->c_str(), text->size());
    if (parsed.document.HasParseError()) {
        parsed.error = parsed.file + ": not valid JSON at offset " +
                       std::to_string(parsed.document.GetErrorOffset()) + ": " +
                       rapidjson::GetParseError_En(parsed.document.GetParseError());
        return parsed;
    }
    if (!parsed.document.IsObject() || !parsed.document.HasMember("objects") ||
        !parsed.document["objects"].IsArray())
        parsed.error = parsed.file + ": expected an object with an \"objects\" list";
    return parsed;
}

// Returns the first problem found, depth first, or nothing if the entry and its children are
// sound. It covers the fields BuildObject reads unchecked; a name, tag or active flag of the wrong
// type is not reported, and BuildObject ignores it. A bad position in the first child of the third
// object is reported at objects[2].children[0].position.
std::optional<std::string> CheckEntry(const rapidjson::Value& entry, const std::string& where,
                                      const std::function<bool(const std::string&)>& known) {
    if (!entry.IsObject())
        return where + ": an object entry must be a JSON object";
    if (entry.HasMember("template")) {
        if (!entry["template"].IsString())
            return where + ".template: must be a string";
        if (!known(entry["template"].GetString()))
            return where + ".template: there is no template named '" +
                   std::string(entry["template"].GetString()) + "'";
    }
    for (const char* key : {"position", "rotation", "scale"}) {
        if (!entry.HasMember(key))
            continue;
        const auto& v = entry[key];
        // The size is tested before the elements, since indexing past the end of a RapidJSON array
        // is not allowed.
        if (!v.IsArray() || v.Size() != 3 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber())
            return where + "." + key + ": must be an array of three numbers";
    }
    if (entry.HasMember("children")) {
        if (!entry["children"].IsArray())
            return where + ".children: must be a list";
        int i = 0;
        for (auto& child : entry["children"].GetArray())
            if (auto e = CheckEntry(child, where + ".children[" + std::to_string(i++) + "]", known))
                return e;
    }
    return std::nullopt;
}

// Needs an array of three numbers, which CheckEntry has already made sure of.
engine::Vec3 Vec(const rapidjson::Value& v) {
    return engine::Vec3(v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat());
}

} // namespace

SceneCatalog& SceneCatalog::Instance() {
    static SceneCatalog catalog;
    return catalog;
}

// Registering a name again replaces the earlier builder.
void SceneCatalog::RegisterTemplate(const std::string& name, Template build) {
    _templates[name] = std::move(build);
}

std::vector<std::string> SceneCatalog::RegisterScenes(engine::Engine& engine) {
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(engine::Resources::ContentFolder()) / "scenes";
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; it is logged below and the returned list is empty.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json")
            continue;
        names.push_back(entry.path().stem().string());
    }
    if (ec)
        engine::Log::Error("Cannot read the scene folder {0}: {1}", folder.string(), ec.message());
    // Directory iteration has no defined order, so sorting keeps the registration order and the
    // returned list repeatable.
    std::sort(names.begin(), names.end());
    // Each builder holds its own copy of the name, because the list does not outlive this call,
    // and a pointer to the catalog, which must outlive the builders.
    for (auto& name : names)
        engine.RegisterScene(name, [this, name](engine::Engine& e) { BuildScene(e, name); });
    return names;
}

// A returned value is the error message; nothing means the scene can be built with the templates
// registered now.
std::optional<std::string> SceneCatalog::Validate(const std::string& sceneName) const {
    ParsedScene parsed = Parse(sceneName);
    if (!parsed.error.empty())
        return parsed.error;
    int i = 0;
    for (auto& entry : parsed.document["objects"].GetArray())
        if (auto e = CheckEntry(entry, parsed.file + ": objects[" + std::to_string(i++) + "]",
                                [this](const std::string& t) { return HasTemplate(t); }))
            return e;
    return std::nullopt;
}

void SceneCatalog::BuildScene(engine::Engine& engine, const std::string& sceneName) const {
    // A broken scene file is refused whole: half a level is worse than an error naming the entry.
    if (auto error = Validate(sceneName)) {
        engine::Log::Error("Scene '{0}' cannot be built: {1}", sceneName, *error);
        return;
    }
    // Validate hands back only a message, so the file is parsed a second time for building.
    ParsedScene parsed = Parse(sceneName);
    int i = 0;
    for (auto& entry : parsed.document["objects"].GetArray())
        BuildObject(engine, entry, nullptr, parsed.file + ": objects[" + std::to_string(i++) + "]");
}

void SceneCatalog::BuildObject(engine::Engine& engine, const rapidjson::Value& entry,
                               engine::GameObject* parent, const std::string& where) const {
    // The name falls back to the template's, then to a fixed one: an entry with only the template
    // "Model" becomes "Model", and an empty entry becomes "GameObject".
    std::string name = entry.HasMember("name") && entry["name"].IsString() ? entry["name"].GetString() : "";
    const std::string templateName = entry.HasMember("template") ? entry["template"].GetString() : "";
    if (name.empty())
        name = templateName.empty() ? "GameObject" : templateName;
    engine::GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    if (entry.HasMember("position"))
        go->transform().localPosition = Vec(entry["position"]);
    if (entry.HasMember("rotation"))
        go->transform().SetLocalEulerAngles(Vec(entry["rotation"]));
    if (entry.HasMember("scale"))
        go->transform().localScale = Vec(entry["scale"]);
    if (entry.HasMember("tag") && entry["tag"].IsString())
        go->tag = entry["tag"].GetString();
    // The template runs after the transform and tag are set, so it can read or override them. Its
    // params point into the parsed document, which lives only until BuildScene returns.
    if (!templateName.empty()) {
        const rapidjson::Value* params = entry.HasMember("params") ? &entry["params"] : nullptr;
        _templates.at(templateName)(*go, TemplateParams(params, where));
    }
    // Children from the file come after whatever the template has added to the object.
    if (entry.HasMember("children")) {
        int i = 0;
        for (auto& child : entry["children"].GetArray())
            BuildObject(engine, child, go, where + ".children[" + std::to_string(i++) + "]");
    }
    // Deactivation comes last, so the template and the children are built before the object is
    // switched off. A missing or true flag changes nothing.
    if (entry.HasMember("active") && entry["active"].IsBool() && !entry["active"].GetBool())
        go->SetActive(false);
}

} // namespace Infrastructure
