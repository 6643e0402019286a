/*
 * Reads scene files written in JSON, checks them and builds their game objects. Parse settles
 * syntax and the outer shape, CheckDocument checks the entries and references, and BuildText
 * builds only when both found nothing wrong, so the functions that create objects read values
 * without testing their types again. Building takes three passes: create the objects, apply their
 * templates with references bound, then switch off the inactive ones. ForEachEntry is a separate
 * route that shows template parameters to a visitor without building anything, so references there
 * have no object behind them.
 */
#include "engine/scene/SceneFiles.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/json/Reader.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace engine {
namespace {

using Json = rapidjson::Value;

// An empty error means that the document is an object with an "objects" array. The document owns
// the JSON values, so pointers to entries last only as long as this does.
struct Parsed {
    json::Document document;
    std::string error;
};

// Scene files go through the same JSON reader as the configuration, so its limits apply to them too.
Parsed Parse(std::string_view text, const std::string& file) {
    Parsed parsed;
    json::ReadResult result;
    if (!json::ParseDocument(text, json::ReadMode::Strict, parsed.document, result)) {
        parsed.error = file + ": " + result.Describe(1);
        return parsed;
    }
    if (!parsed.document.IsObject() || !parsed.document.HasMember("objects") ||
        !parsed.document["objects"].IsArray())
        parsed.error = file + ": expected an object with an \"objects\" list";
    return parsed;
}

// {"ref": "Name"}: the only shape of a reference, so a map of values can never be mistaken for one.
bool IsReference(const Json& v) {
    // Does not look at the type of "ref", so CheckValue tests for a string separately.
    return v.IsObject() && v.MemberCount() == 1 && v.HasMember("ref");
}

// Name -> how many objects of the file carry it.
void CollectNames(const Json& entry, std::map<std::string, int>& names) {
    // Runs before CheckEntry has seen the entries, so it steps over anything of the wrong type and
    // leaves the complaint to that check.
    if (!entry.IsObject())
        return;
    // An entry without a name goes by its template's, as it does in Create. Two unnamed entries
    // with the template "Door" therefore count as two objects called Door, and a reference to Door
    // is refused.
    if (entry.HasMember("name") && entry["name"].IsString())
        ++names[entry["name"].GetString()];
    else if (entry.HasMember("template") && entry["template"].IsString())
        ++names[entry["template"].GetString()];
    if (entry.HasMember("children") && entry["children"].IsArray())
        for (const auto& child : entry["children"].GetArray())
            CollectNames(child, names);
}

// Searches a parameter value depth first and returns the first problem, or nothing if there is
// none. `where` grows on the way down, so the message names the exact spot, such as
// params.guns[1].
std::optional<std::string> CheckValue(const Json& v, const std::string& where,
                                      const std::map<std::string, int>& names) {
    // Any object with a "ref" key counts as an attempted reference, so a map that has other keys
    // beside it is an error instead of quietly being read as a map.
    if (v.IsObject() && v.HasMember("ref")) {
        if (!IsReference(v) || !v["ref"].IsString())
            return where + ": a reference is {\"ref\": \"name of an object of this scene\"} and nothing else";
        const std::string target = v["ref"].GetString();
        const auto it = names.find(target);
        if (it == names.end())
            return where + ": there is no object named '" + Log::Escape(target) + "' in this scene";
        // Create keeps a single object per name, so a reference to a repeated name would depend on
        // file order.
        if (it->second > 1)
            return where + ": " + std::to_string(it->second) + " objects are named '" + Log::Escape(target) +
                   "'; a reference needs a unique name";
        return std::nullopt;
    }
    if (v.IsObject()) {
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
            if (auto e = CheckValue(m->value, where + "." + Log::Escape(m->name.GetString()), names))
                return e;
    } else if (v.IsArray()) {
        rapidjson::SizeType i = 0;
        for (const auto& item : v.GetArray())
            if (auto e = CheckValue(item, where + "[" + std::to_string(i++) + "]", names))
                return e;
    } else if (v.IsNull()) {
        return where + ": null is not a value (leave the key out instead)";
    }
    return std::nullopt;
}

// Checks one entry and then its children, stopping at the first problem. Later steps lean on
// earlier ones: the template lookup, for example, reads a string whose type the loop before it has
// tested.
std::optional<std::string> CheckEntry(const Engine& engine, const Json& entry, const std::string& where,
                                      const std::map<std::string, int>& names) {
    if (!entry.IsObject())
        return where + ": an object entry must be a JSON object";
    // A key outside this list is an error, so a misspelt one is reported instead of ignored. A new
    // key must be added here and to the message below.
    static const char* const kKnown[] = {"name", "template", "position", "rotation", "scale",
                                         "tag",  "active",   "params",   "children"};
    for (auto m = entry.MemberBegin(); m != entry.MemberEnd(); ++m)
        if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return m->name == k; }))
            return where + "." + Log::Escape(m->name.GetString()) +
                   ": unknown key (expected one of name, template, "
                   "position, rotation, scale, tag, active, params, children)";
    for (const char* key : {"name", "template", "tag"})
        if (entry.HasMember(key) && !entry[key].IsString())
            return where + "." + key + ": must be a string";
    if (entry.HasMember("template") && !engine.HasTemplate(entry["template"].GetString()))
        return where + ".template: there is no template named '" +
               Log::Escape(entry["template"].GetString()) + "'";
    for (const char* key : {"position", "rotation", "scale"}) {
        if (!entry.HasMember(key))
            continue;
        const auto& v = entry[key];
        // The size is tested before the elements are indexed. ReadVec relies on this check.
        if (!v.IsArray() || v.Size() != 3 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber())
            return where + "." + key + ": must be an array of three numbers";
    }
    if (entry.HasMember("active") && !entry["active"].IsBool())
        return where + ".active: must be true or false";
    if (entry.HasMember("params")) {
        // A lone {"ref": ...} is also a JSON object, but ReadValue would take it for a reference,
        // while params has to be a map of named values.
        if (!entry["params"].IsObject() || IsReference(entry["params"]))
            return where + ".params: must be an object of values";
        if (auto e = CheckValue(entry["params"], where + ".params", names))
            return e;
    }
    if (entry.HasMember("children")) {
        if (!entry["children"].IsArray())
            return where + ".children: must be a list";
        int i = 0;
        for (const auto& child : entry["children"].GetArray())
            if (auto e = CheckEntry(engine, child, where + ".children[" + std::to_string(i++) + "]", names))
                return e;
    }
    return std::nullopt;
}

std::optional<std::string> CheckDocument(const Engine& engine, const Parsed& parsed,
                                         const std::string& file) {
    // Must come first, because after a parse error there may be no "objects" list to read.
    if (!parsed.error.empty())
        return parsed.error;
    // Names are gathered from the whole tree before any entry is checked, so a reference may point
    // further down the file or into another entry's children.
    std::map<std::string, int> names;
    for (const auto& entry : parsed.document["objects"].GetArray())
        CollectNames(entry, names);
    int i = 0;
    for (const auto& entry : parsed.document["objects"].GetArray())
        if (auto e = CheckEntry(engine, entry, file + ": objects[" + std::to_string(i++) + "]", names))
            return e;
    return std::nullopt;
}

// Expects the array of three numbers that CheckEntry has made sure of.
Vec3 ReadVec(const Json& v) {
    return Vec3(v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat());
}

using ObjectsByName = std::map<std::string, GameObject*>;

// Declared ahead because it and ReadValue call each other for nested maps.
TemplateParams ReadParams(const Json& object, const std::string& where, const std::string& path,
                          const ObjectsByName& objects);

// `path` is the value's place inside the entry ("params.guns[1]"), for messages about nested values.
TemplateValue ReadValue(const Json& v, const std::string& where, const std::string& path,
                        const ObjectsByName& objects) {
    if (v.IsBool())
        return TemplateValue::Bool(v.GetBool());
    if (v.IsNumber())
        return TemplateValue::Number(v.GetDouble());
    // The length is passed along so that a string containing a zero character is not cut short
    // there.
    if (v.IsString())
        return TemplateValue::String(std::string(v.GetString(), v.GetStringLength()));
    // Has to be tested before the general object case below, which would turn the reference into a
    // map.
    if (IsReference(v)) {
        const std::string name = v["ref"].GetString();
        TemplateValue ref = TemplateValue::ObjectNamed(name);
        const auto it = objects.find(name);
        // A name that is not in `objects` leaves the reference bound to null but still carrying
        // the name. This is what happens in VisitEntry, which passes an empty map.
        ref.Bind(it == objects.end() ? nullptr : it->second);
        return ref;
    }
    if (v.IsArray()) {
        std::vector<TemplateValue> items;
        items.reserve(v.Size());
        rapidjson::SizeType i = 0;
        for (const auto& item : v.GetArray())
            items.push_back(ReadValue(item, where, path + "[" + std::to_string(i++) + "]", objects));
        return TemplateValue::List(std::move(items));
    }
    if (v.IsObject())
        return TemplateValue::Map(ReadParams(v, where, path, objects));
    // Reached by null, which CheckValue refuses before anything is built.
    return {};
}

// Turns the members into parameters and extends the path for each: under "params", the second item
// of the list "guns" is read with the path "params.guns[1]".
TemplateParams ReadParams(const Json& object, const std::string& where, const std::string& path,
                          const ObjectsByName& objects) {
    TemplateParams params(where, path);
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
        const std::string key(m->name.GetString(), m->name.GetStringLength());
        params.Set(key, ReadValue(m->value, where, path + "." + key, objects));
    }
    return params;
}

// Links a new object to its JSON entry for the later passes. The entry is borrowed from the parsed
// document, which must stay alive until those passes are done.
struct Created {
    const Json* entry;
    GameObject* object;
    std::string where;
};

// Creates an entry's object and then its children, so the parent's transform exists by the time a
// child is attached to it. Templates are left for later, when references can be bound.
void Create(Engine& engine, const Json& entry, GameObject* parent, const std::string& where,
            std::vector<Created>& created, ObjectsByName& objects) {
    const std::string templateName = entry.HasMember("template") ? entry["template"].GetString() : "";
    std::string name = entry.HasMember("name") ? entry["name"].GetString() : "";
    // A missing name and an empty one are treated alike: the template's name is used, or
    // "GameObject" if there is no template either.
    if (name.empty())
        name = templateName.empty() ? "GameObject" : templateName;
    GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    // emplace keeps the first object of a name. CheckValue has already refused references to
    // repeated names, so none of them depends on this.
    objects.emplace(name, go);
    // Keys that are absent leave the new object's own values alone. The position and scale given
    // are local, relative to the parent entry's object.
    if (entry.HasMember("position"))
        go->transform().localPosition = ReadVec(entry["position"]);
    if (entry.HasMember("rotation"))
        go->transform().SetLocalEulerAngles(ReadVec(entry["rotation"]));
    if (entry.HasMember("scale"))
        go->transform().localScale = ReadVec(entry["scale"]);
    if (entry.HasMember("tag"))
        go->tag = entry["tag"].GetString();
    // Recorded before the children, so the later passes handle a parent ahead of its descendants.
    created.push_back({&entry, go, where});
    if (entry.HasMember("children")) {
        int i = 0;
        for (const auto& child : entry["children"].GetArray())
            Create(engine, child, go, where + ".children[" + std::to_string(i++) + "]", created, objects);
    }
}

// Works on files that have not been through CheckEntry, so it tests types itself and passes over
// entries that do not fit. Children are searched whether or not their parent's template was asked
// for.
void VisitEntry(const Json& entry, const std::string& where, const std::vector<std::string>& templates,
                const SceneFiles::EntryVisitor& visit) {
    if (!entry.IsObject())
        return;
    // Reading the values is most of the cost, so only the asked-for templates' are read.
    if (entry.HasMember("template") && entry["template"].IsString() &&
        std::find(templates.begin(), templates.end(), entry["template"].GetString()) != templates.end()) {
        static const ObjectsByName kNothingBuilt;
        const TemplateParams params = entry.HasMember("params") && entry["params"].IsObject()
                                          ? ReadParams(entry["params"], where, "params", kNothingBuilt)
                                          : TemplateParams(where);
        visit(entry["template"].GetString(), params);
    }
    if (entry.HasMember("children") && entry["children"].IsArray()) {
        int i = 0;
        for (const auto& child : entry["children"].GetArray())
            VisitEntry(child, where + ".children[" + std::to_string(i++) + "]", templates, visit);
    }
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(Resources::ContentFolder()) / "scenes";
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    // The failure is logged below and the list comes back empty.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    if (ec)
        Log::Error("Cannot read the scene folder {0}: {1}", folder.string(), ec.message());
    // Directory order is unspecified, so sorting gives the same list on every system.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Used to name the file in messages. The loading calls pass the path without its extension.
std::string SceneFiles::FileOf(const std::string& sceneName) {
    return "scenes/" + sceneName + ".json";
}

std::vector<std::string> SceneFiles::Names() {
    return SceneNames();
}

// A scene that cannot be loaded is passed over in silence and the visitor is not called. Validate
// and Build are the ones that report it.
void SceneFiles::ForEachEntry(const std::string& sceneName, const std::vector<std::string>& templates,
                              const EntryVisitor& visit) {
    if (const auto text = Resources::LoadText("scenes/" + sceneName, json::ReadCap(json::ContentLimits)))
        ForEachEntryText(*text, FileOf(sceneName), templates, visit);
}

// Text that does not parse is likewise skipped without a message. `params` reaches the visitor as
// a local of VisitEntry, so a visitor that wants to keep it must copy it.
void SceneFiles::ForEachEntryText(std::string_view text, const std::string& file,
                                  const std::vector<std::string>& templates, const EntryVisitor& visit) {
    const Parsed parsed = Parse(text, file);
    if (!parsed.error.empty())
        return;
    int i = 0;
    for (const auto& entry : parsed.document["objects"].GetArray()) {
        const std::string where = file + ": objects[" + std::to_string(i++) + "]";
        VisitEntry(entry, where, templates, visit);
    }
}

std::vector<std::string> SceneFiles::RegisterAll(Engine& engine) {
    const std::vector<std::string> names = SceneNames();
    // The name is captured by value because the function outlives this loop. The file is read
    // again each time the scene is built, and Build logs its own failures, so its result is not
    // needed here.
    for (const auto& name : names)
        engine.RegisterScene(name, [name](Engine& e) { Build(e, name); });
    return names;
}

// Gives at most one message per scene, since each check stops at the first problem it meets.
std::vector<std::string> SceneFiles::ValidateAll(const Engine& engine) {
    std::vector<std::string> errors;
    for (const auto& name : SceneNames())
        if (auto error = Validate(engine, name))
            errors.push_back(*error);
    return errors;
}

std::optional<std::string> SceneFiles::Validate(const Engine& engine, const std::string& sceneName) {
    const std::string file = FileOf(sceneName);
    const auto text = Resources::LoadText("scenes/" + sceneName, json::ReadCap(json::ContentLimits));
    if (!text)
        return file + ": the scene file is missing or unreadable";
    return ValidateText(engine, *text, file);
}

// Returns false when the file cannot be loaded or does not pass the checks, having logged the
// reason and created no object.
bool SceneFiles::Build(Engine& engine, const std::string& sceneName) {
    const std::string file = FileOf(sceneName);
    const auto text = Resources::LoadText("scenes/" + sceneName, json::ReadCap(json::ContentLimits));
    if (!text) {
        Log::Error("Scene '{0}' cannot be built: {1}: the scene file is missing or unreadable", sceneName,
                   file);
        return false;
    }
    return BuildText(engine, *text, file);
}

std::optional<std::string> SceneFiles::ValidateText(const Engine& engine, std::string_view text,
                                                    const std::string& file) {
    return CheckDocument(engine, Parse(text, file), file);
}

bool SceneFiles::BuildText(Engine& engine, std::string_view text, const std::string& file) {
    // Kept until the end of the function because the entries in `created` point into its document.
    const Parsed parsed = Parse(text, file);
    // The whole file is checked before the first object is created, so an error near its end does
    // not leave half a scene behind.
    if (auto error = CheckDocument(engine, parsed, file)) {
        Log::Error("Scene file {0} cannot be built: {1}", file, *error);
        return false;
    }
    std::vector<Created> created;
    ObjectsByName objects;
    engine.Construct([&] {
        // Every object first, so references may point at objects further down the file.
        int i = 0;
        for (const auto& entry : parsed.document["objects"].GetArray())
            Create(engine, entry, nullptr, file + ": objects[" + std::to_string(i++) + "]", created, objects);
        // By now every object exists and is attached to its parent, so references can be bound in
        // either direction and a template already finds the entry's children in place. Entries
        // without a template need nothing here.
        for (const auto& c : created) {
            if (!c.entry->HasMember("template"))
                continue;
            const TemplateParams params = c.entry->HasMember("params")
                                              ? ReadParams((*c.entry)["params"], c.where, "params", objects)
                                              : TemplateParams(c.where);
            engine.ApplyTemplate((*c.entry)["template"].GetString(), *c.object, params);
        }
        // Switching off waits until all templates have been applied, so no template runs on an
        // object that this file has already made inactive. An explicit true needs no action.
        for (const auto& c : created)
            if (c.entry->HasMember("active") && !(*c.entry)["active"].GetBool())
                c.object->SetActive(false);
    });
    return true;
}

} // namespace engine
