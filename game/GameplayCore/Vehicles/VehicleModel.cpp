/*
 * Turns the JSON text of a model into parts and anchors, and gives up at the first value it can't
 * accept. Load looks in its cache, reads the text through Resources and hands it to Parse, which
 * goes through the parts, then the anchors, and last checks that each parent a part names exists.
 * What comes back is a pointer into the cache, shared by everyone who asks for that model, or
 * null.
 */
#include "GameplayCore/Vehicles/VehicleModel.h"

#include "engine/core/Log.h"
#include "engine/json/RapidJson.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace GameplayCore {

namespace {

// Typed reads of optional fields. An absent key gives true and leaves `out` at its default, so
// false means that the key is there with the wrong type. The struct holds references and must not
// outlive the file name and error string it was given.
struct Reader {
    const std::string& file;
    std::string& error;

    bool Fail(const std::string& where, const std::string& what) {
        // The first message wins, because the innermost check knows the exact field: a bad
        // position in the third anchor stays "anchors[2].position" although Parse calls Fail again
        // for the whole anchor. The caller therefore has to pass in an empty error string.
        if (error.empty())
            error = fmt::format("{}: {}: {}", file, where, what);
        return false;
    }
    bool Vec3(const rapidjson::Value& object, const char* key, engine::Vec3& out, const std::string& where) {
        if (!object.HasMember(key))
            return true;
        const auto& v = object[key];
        // Whole numbers pass as well, so [1, 0, 2.5] is fine, while a list of two or four is
        // refused.
        if (!v.IsArray() || v.Size() != 3 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber())
            return Fail(where + "." + key, "expected three numbers");
        out = engine::Vec3(v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat());
        return true;
    }
    bool String(const rapidjson::Value& object, const char* key, std::string& out, const std::string& where) {
        if (!object.HasMember(key))
            return true;
        if (!object[key].IsString())
            return Fail(where + "." + key, "expected a string");
        out = object[key].GetString();
        return true;
    }
    bool Bool(const rapidjson::Value& object, const char* key, bool& out, const std::string& where) {
        if (!object.HasMember(key))
            return true;
        if (!object[key].IsBool())
            return Fail(where + "." + key, "expected true or false");
        out = object[key].GetBool();
        return true;
    }
    bool Float(const rapidjson::Value& object, const char* key, float& out, const std::string& where) {
        if (!object.HasMember(key))
            return true;
        if (!object[key].IsNumber())
            return Fail(where + "." + key, "expected a number");
        out = object[key].GetFloat();
        return true;
    }
};

// The names are case-sensitive. A new shape belongs here and in the error message in Parse.
bool KnownShape(const std::string& shape) {
    for (const char* known : {"box", "cylinder", "cone", "sphere", "capsule"})
        if (shape == known)
            return true;
    return false;
}

} // namespace

std::optional<VehicleModel> VehicleModel::Parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    Reader r{fileName, error};
    engine::json::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        r.Fail("(file)", "not a JSON object");
        return std::nullopt;
    }
    VehicleModel model;
    if (!r.Vec3(doc, "targetBox", model.targetBox, "targetBox"))
        return std::nullopt;
    // The type is tested before Empty, which RapidJSON allows only on an array.
    if (!doc.HasMember("parts") || !doc["parts"].IsArray() || doc["parts"].Empty()) {
        r.Fail("parts", "expected a non-empty list of parts");
        return std::nullopt;
    }
    const auto& parts = doc["parts"];
    for (rapidjson::SizeType i = 0; i < parts.Size(); ++i) {
        const std::string where = fmt::format("parts[{}]", i);
        const auto& p = parts[i];
        if (!p.IsObject()) {
            r.Fail(where, "expected an object");
            return std::nullopt;
        }
        Part part;
        // Starts from the part's default grey, so a part without a colour gets 0.6, 0.6, 0.6 back
        // when the colour is stored below.
        engine::Vec3 color(part.color);
        bool hasColor = p.HasMember("color") && p["color"].IsArray();
        // The chain stops at the first bad field, so that is the one the error names. Keys that
        // aren't read here are ignored.
        const bool ok = r.String(p, "name", part.name, where) && r.String(p, "shape", part.shape, where) &&
                        r.Vec3(p, "position", part.position, where) && r.Vec3(p, "size", part.size, where) &&
                        r.Vec3(p, "rotation", part.rotation, where) &&
                        (!hasColor || r.Vec3(p, "color", color, where)) &&
                        r.String(p, "teamColor", part.teamColor, where) && r.Bool(p, "piece", part.piece, where) &&
                        r.Bool(p, "mainPart", part.mainPart, where) &&
                        r.Bool(p, "invulnerable", part.invulnerable, where) &&
                        r.Float(p, "massModifier", part.massModifier, where) &&
                        r.String(p, "parent", part.parent, where);
        if (!ok)
            return std::nullopt;
        // Catches a missing name as well as an empty one, as String leaves an absent field empty.
        if (part.name.empty()) {
            r.Fail(where + ".name", "every part needs a name");
            return std::nullopt;
        }
        if (!KnownShape(part.shape)) {
            r.Fail(where + ".shape", "expected box, cylinder, cone, sphere or capsule, not \"" + part.shape + "\"");
            return std::nullopt;
        }
        // A part without a size passes with its default of 1 on each side, while [2, 0, 1] is
        // refused.
        if (!(part.size.x > 0.f && part.size.y > 0.f && part.size.z > 0.f)) {
            r.Fail(where + ".size", "every side must be positive");
            return std::nullopt;
        }
        if (!part.teamColor.empty() && part.teamColor != "hull" && part.teamColor != "accent") {
            r.Fail(where + ".teamColor", "expected \"hull\" or \"accent\"");
            return std::nullopt;
        }
        // The file gives three channels, so alpha is always 1.
        part.color = engine::Color(color, 1.f);
        model.parts.push_back(std::move(part));
    }
    // Unlike the parts, the anchors may be left out altogether.
    if (doc.HasMember("anchors")) {
        if (!doc["anchors"].IsArray()) {
            r.Fail("anchors", "expected a list");
            return std::nullopt;
        }
        const auto& anchors = doc["anchors"];
        for (rapidjson::SizeType i = 0; i < anchors.Size(); ++i) {
            const std::string where = fmt::format("anchors[{}]", i);
            Anchor anchor;
            // The object test has to come first, because RapidJSON looks up members only in an
            // object.
            if (!anchors[i].IsObject() || !r.String(anchors[i], "name", anchor.name, where) ||
                !r.Vec3(anchors[i], "position", anchor.position, where) ||
                !r.Vec3(anchors[i], "rotation", anchor.rotation, where))
                return r.Fail(where, "expected an object with a name"), std::nullopt;
            if (anchor.name.empty()) {
                r.Fail(where + ".name", "every anchor needs a name");
                return std::nullopt;
            }
            model.anchors.push_back(std::move(anchor));
        }
    }
    // Waits until both lists are read, since the anchors are read after the parts that refer to
    // them.
    for (std::size_t i = 0; i < model.parts.size(); ++i)
        if (!model.parts[i].parent.empty() && !model.FindAnchor(model.parts[i].parent)) {
            r.Fail(fmt::format("parts[{}].parent", i), "no anchor \"" + model.parts[i].parent + "\"");
            return std::nullopt;
        }
    return model;
}

const VehicleModel* VehicleModel::Load(const std::string& name) {
    // Models are read-only looks shared by every vehicle of a class and every engine of the process.
    static std::map<std::string, std::unique_ptr<VehicleModel>> cache;
    // The folder is part of the key, so the same name under two content folders gives two separate
    // models.
    const std::string key = engine::Resources::ContentFolder() + "|" + name;
    // A null entry counts as a hit. A missing or broken file is thus read and logged once, and
    // later calls return null quietly, even if the file has changed since.
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    const std::string resource = "models/" + name;
    const auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error("There is no model \"{0}\" (content/{1}.json)", name, resource);
        cache[key] = nullptr;
        return nullptr;
    }
    std::string error;
    auto model = Parse(*text, "models/" + name + ".json", error);
    if (!model) {
        engine::Log::Error("{0}", error);
        cache[key] = nullptr;
        return nullptr;
    }
    // The name comes from the request; Parse doesn't set it.
    model->name = name;
    auto& slot = cache[key];
    // The model sits on the heap and no entry is ever removed, so pointers handed out earlier stay
    // valid as the map grows.
    slot = std::make_unique<VehicleModel>(std::move(*model));
    return slot.get();
}

// Searching backwards from position 0 can match only at the start, so "Gun" finds "Gun 1" but not
// "Big Gun", and an empty prefix finds every anchor. The pointers lead into `anchors` and are good
// only while that list is unchanged.
std::vector<const VehicleModel::Anchor*> VehicleModel::AnchorsNamed(const std::string& prefix) const {
    std::vector<const Anchor*> found;
    for (const Anchor& anchor : anchors)
        if (anchor.name.rfind(prefix, 0) == 0)
            found.push_back(&anchor);
    return found;
}

// Exact match; if two anchors share a name, the earlier one in the file wins.
const VehicleModel::Anchor* VehicleModel::FindAnchor(const std::string& anchorName) const {
    for (const Anchor& anchor : anchors)
        if (anchor.name == anchorName)
            return &anchor;
    return nullptr;
}

// Any role but "accent" takes the hull colour, and any side but Ally, Unknown included, takes the
// enemy colours.
engine::Color VehicleModel::TeamColor(const std::string& role, TeamType team) {
    // Allies in navy blue-grey with white accents, enemies in rust red with black: told apart at a glance.
    const bool ally = team == TeamType::Ally;
    if (role == "accent")
        return ally ? engine::Color(0.92f, 0.94f, 0.98f, 1.f) : engine::Color(0.12f, 0.11f, 0.10f, 1.f);
    return ally ? engine::Color(0.36f, 0.45f, 0.58f, 1.f) : engine::Color(0.52f, 0.18f, 0.14f, 1.f);
}

} // namespace GameplayCore
