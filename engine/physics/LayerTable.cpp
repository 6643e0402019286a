/*
 * Keeps the layer names and a 32 by 32 collision matrix, one 32-bit row per layer in which bit n
 * set means that layer meets layer n. Lookups by name go through Find, which SetName also uses to
 * keep names unique, and number arguments are tested with InRange before they index an array.
 * LoadText builds on SetName, Find and IgnoreCollision, but runs them on a copy that replaces the
 * table only once the whole text has been accepted.
 */
#include "engine/physics/LayerTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Reader.h"

#include <functional>

namespace engine {

namespace {
// Name returns a reference, so an out-of-range number needs a string that outlives the call to
// refer to.
const std::string kNoName;

bool InRange(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}
} // namespace

// Layer 3 and layers 6 to 31 start unnamed, and every row starts with all bits set, so all pairs
// collide until told otherwise.
LayerTable::LayerTable() {
    _names[Default] = "Default";
    _names[1] = "TransparentFX";
    _names[IgnoreRaycast] = "Ignore Raycast";
    _names[Water] = "Water";
    _names[UI] = "UI";
    _meet.fill(0xFFFFFFFFu);
}

std::optional<int> LayerTable::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in a new table.
    if (name.empty())
        return std::nullopt;
    for (int i = 0; i < kCount; ++i)
        if (_names[static_cast<size_t>(i)] == name)
            return i;
    return std::nullopt;
}

const std::string& LayerTable::Name(int layer) const {
    return InRange(layer) ? _names[static_cast<size_t>(layer)] : kNoName;
}

bool LayerTable::SetName(int layer, std::string name) {
    if (!InRange(layer) || name.empty())
        return false;
    // Finding the name on the layer itself is accepted, so setting a layer's current name again
    // succeeds.
    if (auto owner = Find(name); owner && *owner != layer)
        return false;
    _names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

// For example, "Water" and "UI" give (1 << 4) | (1 << 5) = 0x30. A repeated name sets the same bit
// again.
uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names)
        if (auto layer = Find(name))
            mask |= 1u << *layer;
    return mask;
}

bool LayerTable::SetLayer(GameObject& object, std::string_view name, bool children) const {
    const auto layer = Find(name);
    if (!layer)
        return false;
    // The lambda calls itself for each child, which it can do only through a named std::function
    // captured by reference. The lookup above is done once, before any object is touched.
    const std::function<void(GameObject&)> apply = [&](GameObject& go) {
        go.layer = *layer;
        if (children)
            for (Transform* child : go.transform().Children())
                apply(child->gameObject());
    };
    apply(object);
    return true;
}

// The matrix is kept symmetric: ignoring 8 and 9 clears bit 9 in row 8 and bit 8 in row 9. This
// lets IsIgnored and MeetMask read a single row. With a == b a layer stops meeting itself.
void LayerTable::IgnoreCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b))
        return;
    const auto set = [&](int row, int column) {
        uint32_t& bits = _meet[static_cast<size_t>(row)];
        bits = ignore ? bits & ~(1u << column) : bits | (1u << column);
    };
    set(a, b);
    set(b, a);
    // Counts each call with valid layers, even one that leaves the bits as they were.
    ++_version;
}

bool LayerTable::IsIgnored(int a, int b) const {
    if (!InRange(a) || !InRange(b))
        return false;
    return (_meet[static_cast<size_t>(a)] & (1u << b)) == 0;
}

// An out-of-range layer meets everything, in line with IsIgnored returning false for it.
uint32_t LayerTable::MeetMask(int layer) const {
    return InRange(layer) ? _meet[static_cast<size_t>(layer)] : 0xFFFFFFFFu;
}

json::ReadResult LayerTable::LoadText(std::string_view text) {
    json::ReadResult result;
    json::Document document;
    if (!json::ParseDocument(text, json::ReadMode::Strict, document, result))
        return result;
    if (!document.IsObject()) {
        result.AddError({}, "expected an object");
        return result;
    }
    // Starting from a copy means the text adds to the current table: names and ignored pairs it
    // does not mention stay, and it has no way to make an ignored pair collide again.
    LayerTable next = *this;
    if (document.HasMember("layers")) {
        const auto& layers = document["layers"];
        if (!layers.IsArray())
            result.AddError("layers", "expected an array");
        else
            for (rapidjson::SizeType i = 0; i < layers.Size(); ++i) {
                const std::string at = "layers[" + std::to_string(i) + "]";
                const auto& entry = layers[i];
                // The type checks must come before GetString and GetInt, which rapidjson allows
                // only on values of that type. IsInt also turns down a number such as 8.5.
                if (!entry.IsObject() || !entry.HasMember("name") || !entry["name"].IsString() ||
                    !entry.HasMember("index") || !entry["index"].IsInt()) {
                    result.AddError(at, "expected { \"name\": text, \"index\": number }");
                    continue;
                }
                const std::string name = entry["name"].GetString();
                const int index = entry["index"].GetInt();
                // With range and emptiness ruled out first, SetName can fail only because another
                // layer has the name, so the Find in the last message has a value to dereference.
                if (!InRange(index))
                    result.AddError(at + ".index", "a layer number is 0 to 31, not " + std::to_string(index));
                else if (name.empty())
                    result.AddError(at + ".name", "a layer needs a name");
                else if (!next.SetName(index, name))
                    result.AddError(at + ".name",
                                    "'" + name + "' already names layer " + std::to_string(*next.Find(name)));
            }
    }
    // Read after the layers whatever their order in the text, so that a pair can use names given
    // in the same text.
    if (document.HasMember("ignoreCollisions")) {
        const auto& pairs = document["ignoreCollisions"];
        if (!pairs.IsArray())
            result.AddError("ignoreCollisions", "expected an array");
        else
            for (rapidjson::SizeType i = 0; i < pairs.Size(); ++i) {
                const std::string at = "ignoreCollisions[" + std::to_string(i) + "]";
                const auto& pair = pairs[i];
                if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsString() || !pair[1].IsString()) {
                    result.AddError(at, "expected two layer names");
                    continue;
                }
                const auto a = next.Find(pair[0].GetString());
                const auto b = next.Find(pair[1].GetString());
                // Both sides are checked separately, so a pair with two unknown names reports two
                // errors, at [0] and [1].
                for (int side = 0; side < 2; ++side)
                    if (!(side == 0 ? a : b))
                        result.AddError(at + "[" + std::to_string(side) + "]",
                                        std::string("there is no layer named '") +
                                            pair[static_cast<rapidjson::SizeType>(side)].GetString() + "'");
                if (a && b)
                    next.IgnoreCollision(*a, *b);
            }
    }
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string key = member->name.GetString();
        if (key != "layers" && key != "ignoreCollisions")
            result.AddWarning(key, "unknown key (ignored)");
    }
    if (result.Ok()) {
        // The move also brings over the copy's counter, which rose once per pair. Setting it from
        // the saved value makes a load count as one change: from version 3, a text with two pairs
        // leaves 4, not 5.
        const uint64_t version = _version;
        *this = std::move(next);
        _version = version + 1;
    }
    return result;
}

} // namespace engine
