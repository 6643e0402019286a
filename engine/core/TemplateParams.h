#pragma once
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class TemplateParams;

// One per-instance value handed to a template: a number, a string, a flag, a list, a nested set of
// values, or another scene object. Scene files name other objects of the same scene ({"ref": "Path 1"});
// the scene builder binds the name to the object before the template runs. Run-time spawns pass the
// object itself.
class TemplateValue {
public:
    enum class Kind { Null, Bool, Number, String, List, Map, Object };

    TemplateValue() = default;
    static TemplateValue Bool(bool value);
    static TemplateValue Number(double value);
    static TemplateValue String(std::string value);
    static TemplateValue List(std::vector<TemplateValue> items);
    static TemplateValue Map(TemplateParams members);
    // A reference by name, bound later with Bind.
    static TemplateValue ObjectNamed(std::string name);
    static TemplateValue Object(GameObject* object);

    Kind kind() const { return _kind; }
    bool AsBool() const { return _bool; }
    double AsNumber() const { return _number; }
    bool IsInteger() const;
    // The text of a string, or the name an object reference was written with.
    const std::string& AsString() const { return _string; }
    const std::vector<TemplateValue>& Items() const { return _items; }
    std::vector<TemplateValue>& Items() { return _items; }
    const TemplateParams& Members() const;
    TemplateParams& Members();
    // Null for an unbound name or an object that is gone.
    GameObject* AsObject() const { return _object.Get(); }
    bool IsBound() const { return _bound; }
    void Bind(GameObject* object);

private:
    Kind _kind = Kind::Null;
    bool _bool = false;
    double _number = 0.0;
    std::string _string;
    std::vector<TemplateValue> _items;
    std::shared_ptr<TemplateParams> _members;
    Ref<GameObject> _object;
    bool _bound = false;
};

// The values an object template is built with: the "params" of a scene file entry, or what the code that
// spawns it at run time passes. A value of the wrong type is logged with the place it came from (the scene
// file and entry) and the key, and the getter's fallback is used, so one mistyped value does not take the
// whole scene down.
class TemplateParams {
public:
    using Entry = std::pair<std::string, TemplateValue>;

    TemplateParams() = default;
    // `path` is where these values sit inside that place: "params", or "params.guns[0]" for a nested set.
    explicit TemplateParams(std::string where, std::string path = "params")
        : _where(std::move(where)), _path(std::move(path)) {}
    static const TemplateParams& Empty();

    // ---- Building (run-time spawns; the scene reader) ----
    TemplateParams& Set(const std::string& key, TemplateValue value);
    TemplateParams& Set(const std::string& key, bool value) { return Set(key, TemplateValue::Bool(value)); }
    TemplateParams& Set(const std::string& key, int value) { return Set(key, TemplateValue::Number(value)); }
    TemplateParams& Set(const std::string& key, float value) {
        return Set(key, TemplateValue::Number(value));
    }
    TemplateParams& Set(const std::string& key, double value) {
        return Set(key, TemplateValue::Number(value));
    }
    TemplateParams& Set(const std::string& key, const char* value) {
        return Set(key, TemplateValue::String(value));
    }
    TemplateParams& Set(const std::string& key, std::string value) {
        return Set(key, TemplateValue::String(std::move(value)));
    }
    TemplateParams& Set(const std::string& key, Vec3 value);
    TemplateParams& Set(const std::string& key, GameObject* object) {
        return Set(key, TemplateValue::Object(object));
    }
    TemplateParams& Set(const std::string& key, const std::vector<float>& values);
    TemplateParams& Set(const std::string& key, const std::vector<std::string>& values);
    TemplateParams& Set(const std::string& key, const std::vector<Vec3>& points);
    TemplateParams& Set(const std::string& key, const std::vector<GameObject*>& objects);

    // ---- Reading ----
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.f) const;
    bool GetBool(const std::string& key, bool fallback = false) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    Vec3 GetVec3(const std::string& key, Vec3 fallback = Vec3(0.f)) const;
    // Lists come back empty when the key is absent or the value is not such a list.
    std::vector<int> GetIntList(const std::string& key) const;
    std::vector<float> GetFloatList(const std::string& key) const;
    std::vector<std::string> GetStringList(const std::string& key) const;
    std::vector<Vec3> GetVec3List(const std::string& key) const;
    // Another object of the scene (or one passed at spawn). Null when absent or gone.
    GameObject* GetObject(const std::string& key) const;
    // Objects that are gone are left out.
    std::vector<GameObject*> GetObjectList(const std::string& key) const;
    // A nested set of values ({"mount": "Gun 1", "flags": [...]}); Empty() when absent.
    const TemplateParams& GetParams(const std::string& key) const;
    std::vector<const TemplateParams*> GetParamsList(const std::string& key) const;

    const TemplateValue* Find(const std::string& key) const;
    TemplateValue* Find(const std::string& key);
    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<Entry>& Entries() { return _entries; }
    // "scenes/Level 1.json: objects[2]" for values from a scene file; empty for run-time values.
    const std::string& Where() const { return _where; }

private:
    void Wrong(const std::string& key, const char* expected) const;

    std::vector<Entry> _entries;
    std::string _where;
    std::string _path = "params";
};

} // namespace engine
