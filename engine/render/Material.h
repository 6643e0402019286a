#pragma once
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the renderer draws a surface: lit by the sun, the scrolling sea, flat colour (effects, markers),
// added light (fire, flashes) or blended by its alpha (fading debris, smoke).
enum class SurfaceKind : int { Lit = 0, Water = 1, Unlit = 2, Additive = 3, Fading = 4 };

// What a surface looks like: a shader name the renderer maps to a program, a main colour and texture, and
// named float and colour properties ("_BlendAmount", "_ColorThreshold", ...) that the shader reads.
// Properties are keyed by an id derived from the name alone (a hash), so a renderer can find the value of
// a uniform by hashing the uniform's name, and game code can keep ids in constants.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader_, SurfaceKind kind_ = SurfaceKind::Lit)
        : shader(std::move(shader_)), kind(kind_) {}

    static int PropertyToID(std::string_view name);

    std::string name;
    // The name of the look this material was made for ("Standard", "Hull", ...), for tools and logs; the
    // renderer picks its program from `kind` alone.
    std::string shader = "Standard";
    SurfaceKind kind = SurfaceKind::Lit;
    // A texture resource name; empty for none.
    std::string mainTexture;
    Color color = Colors::White;
    Vec2 mainTextureOffset{0.f, 0.f};
    Vec2 mainTextureScale{1.f, 1.f};

    void SetFloat(std::string_view property, float value);
    void SetFloat(int id, float value);
    // 0 when the material has no such property.
    float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
    float GetFloat(int id) const;
    bool HasFloat(int id) const;
    bool HasFloat(std::string_view property) const { return HasFloat(PropertyToID(property)); }

    void SetColor(std::string_view property, Color value);
    void SetColor(int id, Color value);
    // White when the material has no such property.
    Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
    Color GetColor(int id) const;
    bool HasColor(int id) const;

    struct FloatProperty {
        int id;
        std::string name; // empty when it was only ever set by id
        float value;
    };
    struct ColorProperty {
        int id;
        std::string name;
        Color value;
    };
    const std::vector<FloatProperty>& Floats() const { return _floats; }
    const std::vector<ColorProperty>& Colors() const { return _colors; }

    // Bumped on every change, so a renderer can re-upload only materials that changed.
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    FloatProperty* FindFloat(int id);
    ColorProperty* FindColor(int id);

    std::vector<FloatProperty> _floats;
    std::vector<ColorProperty> _colors;
    uint64_t _version = 0;
};

} // namespace engine
