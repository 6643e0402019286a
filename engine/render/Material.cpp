/*
 * Keeps named float and colour values in two small vectors searched linearly by hashed id. Setting
 * by name hashes the name, goes through the setter that takes an id, then records the name on the
 * entry. Both setters by id raise the version counter, even when the value is unchanged.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

int Material::PropertyToID(std::string_view name) {
    // FNV-1a: stable across runs and builds, so ids may be stored in constants and computed by the renderer.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Plain char may be signed, and a sign-extended byte would disturb the upper bits and give
        // non-ASCII names another id.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

Material::FloatProperty* Material::FindFloat(int id) {
    auto it =
        std::find_if(_floats.begin(), _floats.end(), [id](const FloatProperty& p) { return p.id == id; });
    // The pointer goes into the vector, so a later push_back may invalidate it; use it at once.
    return it == _floats.end() ? nullptr : &*it;
}

Material::ColorProperty* Material::FindColor(int id) {
    auto it =
        std::find_if(_colors.begin(), _colors.end(), [id](const ColorProperty& p) { return p.id == id; });
    return it == _colors.end() ? nullptr : &*it;
}

void Material::SetFloat(std::string_view property, float value) {
    const int id = PropertyToID(property);
    SetFloat(id, value);
    // Never null here, since the call above has just updated or added the entry. The first name
    // recorded stays.
    FloatProperty* p = FindFloat(id);
    if (p->name.empty())
        p->name = std::string(property);
}

void Material::SetFloat(int id, float value) {
    if (FloatProperty* p = FindFloat(id))
        p->value = value;
    else
        _floats.push_back({id, {}, value});
    ++_version;
}

float Material::GetFloat(int id) const {
    for (const FloatProperty& p : _floats)
        if (p.id == id)
            return p.value;
    return 0.f;
}

bool Material::HasFloat(int id) const {
    return std::any_of(_floats.begin(), _floats.end(), [id](const FloatProperty& p) { return p.id == id; });
}

void Material::SetColor(std::string_view property, Color value) {
    const int id = PropertyToID(property);
    SetColor(id, value);
    ColorProperty* p = FindColor(id);
    if (p->name.empty())
        p->name = std::string(property);
}

void Material::SetColor(int id, Color value) {
    if (ColorProperty* p = FindColor(id))
        p->value = value;
    else
        _colors.push_back({id, {}, value});
    ++_version;
}

Color Material::GetColor(int id) const {
    for (const ColorProperty& p : _colors)
        if (p.id == id)
            return p.value;
    return Colors::White;
}

bool Material::HasColor(int id) const {
    return std::any_of(_colors.begin(), _colors.end(), [id](const ColorProperty& p) { return p.id == id; });
}

} // namespace engine
