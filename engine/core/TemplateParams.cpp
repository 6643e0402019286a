/*
 * Builds trees of typed values and reads them back by key. The factories each make a value of one
 * kind, and the Set overloads for points and vectors wrap their input in such values before
 * passing it to the one that stores it. Each getter starts with Find: a missing key quietly gives
 * the fallback or an empty result, while a value of the wrong kind gives the same but is also
 * logged through Wrong. Nested maps are reached through Members, with one shared empty set
 * standing in where there is nothing to read.
 */
#include "engine/core/TemplateParams.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace engine {

TemplateValue TemplateValue::Bool(bool value) {
    TemplateValue v;
    v._kind = Kind::Bool;
    v._bool = value;
    return v;
}

TemplateValue TemplateValue::Number(double value) {
    TemplateValue v;
    v._kind = Kind::Number;
    v._number = value;
    return v;
}

TemplateValue TemplateValue::String(std::string value) {
    TemplateValue v;
    v._kind = Kind::String;
    v._string = std::move(value);
    return v;
}

TemplateValue TemplateValue::List(std::vector<TemplateValue> items) {
    TemplateValue v;
    v._kind = Kind::List;
    v._items = std::move(items);
    return v;
}

TemplateValue TemplateValue::Map(TemplateParams members) {
    TemplateValue v;
    v._kind = Kind::Map;
    v._members = std::make_shared<TemplateParams>(std::move(members));
    return v;
}

// Carries only the name; no object is bound until Bind is called.
TemplateValue TemplateValue::ObjectNamed(std::string name) {
    TemplateValue v;
    v._kind = Kind::Object;
    v._string = std::move(name);
    return v;
}

TemplateValue TemplateValue::Object(GameObject* object) {
    TemplateValue v;
    v._kind = Kind::Object;
    // The name is kept beside the pointer, in the same field ObjectNamed uses. A null object
    // leaves the name empty but still counts as bound.
    if (object)
        v._string = object->name;
    v.Bind(object);
    return v;
}

bool TemplateValue::IsInteger() const {
    // Accepts 3.0 but not 3.5, and not 2147483648, which is one above the largest 32-bit int. A
    // double holds both limits of such an int exactly, so the comparisons do not round, and
    // callers may cast a passing number to int.
    return _kind == Kind::Number && std::isfinite(_number) && std::floor(_number) == _number &&
           _number >= static_cast<double>(std::numeric_limits<int>::min()) &&
           _number <= static_cast<double>(std::numeric_limits<int>::max());
}

// The kind is not checked: any value without members reads as the shared empty set.
const TemplateParams& TemplateValue::Members() const {
    return _members ? *_members : TemplateParams::Empty();
}

TemplateParams& TemplateValue::Members() {
    // Members are created on first use, because a caller may write through this reference and the
    // shared empty set must stay empty.
    if (!_members)
        _members = std::make_shared<TemplateParams>();
    return *_members;
}

void TemplateValue::Bind(GameObject* object) {
    _object = object;
    // Kept apart from the pointer, so a value bound to null can be told from one that was never
    // bound.
    _bound = true;
}

const TemplateParams& TemplateParams::Empty() {
    // Lives until the program ends, so references to it handed out by Members and GetParams do not
    // dangle.
    static const TemplateParams empty;
    return empty;
}

TemplateParams& TemplateParams::Set(const std::string& key, TemplateValue value) {
    // An existing key has its value replaced in place and keeps its position; a new key goes to
    // the end. This keeps keys unique when they are added here, so the first match in Find is the
    // only one.
    if (TemplateValue* existing = Find(key))
        *existing = std::move(value);
    else
        _entries.emplace_back(key, std::move(value));
    return *this;
}

namespace {

TemplateValue Point(Vec3 p) {
    return TemplateValue::List(
        {TemplateValue::Number(p.x), TemplateValue::Number(p.y), TemplateValue::Number(p.z)});
}

// Writes out as it goes, so a failure can leave it half filled: for 1, 2, "a" the first two parts
// are already set when it returns false. Callers therefore pass a local and use it only on
// success.
bool ReadPoint(const TemplateValue& v, Vec3& out) {
    if (v.kind() != TemplateValue::Kind::List || v.Items().size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const auto& item = v.Items()[static_cast<std::size_t>(i)];
        if (item.kind() != TemplateValue::Kind::Number)
            return false;
        out[i] = static_cast<float>(item.AsNumber());
    }
    return true;
}

} // namespace

TemplateParams& TemplateParams::Set(const std::string& key, Vec3 value) {
    return Set(key, Point(value));
}

TemplateParams& TemplateParams::Set(const std::string& key, const std::vector<float>& values) {
    std::vector<TemplateValue> items;
    // Widening a float to double is exact, so GetFloatList gives back the same values.
    for (float f : values)
        items.push_back(TemplateValue::Number(f));
    return Set(key, TemplateValue::List(std::move(items)));
}

TemplateParams& TemplateParams::Set(const std::string& key, const std::vector<std::string>& values) {
    std::vector<TemplateValue> items;
    for (const auto& s : values)
        items.push_back(TemplateValue::String(s));
    return Set(key, TemplateValue::List(std::move(items)));
}

TemplateParams& TemplateParams::Set(const std::string& key, const std::vector<Vec3>& points) {
    std::vector<TemplateValue> items;
    for (Vec3 p : points)
        items.push_back(Point(p));
    return Set(key, TemplateValue::List(std::move(items)));
}

TemplateParams& TemplateParams::Set(const std::string& key, const std::vector<GameObject*>& objects) {
    std::vector<TemplateValue> items;
    // Null pointers are stored as bound, empty references, so the list keeps its length and
    // positions here; GetObjectList drops them when reading.
    for (GameObject* o : objects)
        items.push_back(TemplateValue::Object(o));
    return Set(key, TemplateValue::List(std::move(items)));
}

// A linear search in stored order. The pointer refers to the entry itself, so it must not be kept
// across a Set, which may overwrite the value or add entries.
const TemplateValue* TemplateParams::Find(const std::string& key) const {
    for (const auto& [k, v] : _entries)
        if (k == key)
            return &v;
    return nullptr;
}

TemplateValue* TemplateParams::Find(const std::string& key) {
    for (auto& [k, v] : _entries)
        if (k == key)
            return &v;
    return nullptr;
}

void TemplateParams::Wrong(const std::string& key, const char* expected) const {
    // Without a source to name, only the key is reported. With a source "a.json", a path "params"
    // and the key "speed", the line reads "a.json: params.speed must be a number".
    if (_where.empty())
        Log::Error("Template value '{0}' must be {1}", key, expected);
    else
        Log::Error("{0}: {1}.{2} must be {3}", _where, _path, key, expected);
}

int TemplateParams::GetInt(const std::string& key, int fallback) const {
    const auto* v = Find(key);
    if (!v)
        return fallback;
    // A fraction or a number outside the range of int is refused rather than rounded or clamped:
    // 2.5 logs an error and gives the fallback.
    if (!v->IsInteger()) {
        Wrong(key, "an integer");
        return fallback;
    }
    return static_cast<int>(v->AsNumber());
}

float TemplateParams::GetFloat(const std::string& key, float fallback) const {
    const auto* v = Find(key);
    if (!v)
        return fallback;
    // Whole numbers pass too, since there is a single number kind; the value is then narrowed to
    // float precision.
    if (v->kind() != TemplateValue::Kind::Number) {
        Wrong(key, "a number");
        return fallback;
    }
    return static_cast<float>(v->AsNumber());
}

bool TemplateParams::GetBool(const std::string& key, bool fallback) const {
    const auto* v = Find(key);
    if (!v)
        return fallback;
    // Nothing is converted: the number 1 or the string "true" is reported and gives the fallback.
    if (v->kind() != TemplateValue::Kind::Bool) {
        Wrong(key, "true or false");
        return fallback;
    }
    return v->AsBool();
}

std::string TemplateParams::GetString(const std::string& key, const std::string& fallback) const {
    const auto* v = Find(key);
    if (!v)
        return fallback;
    if (v->kind() != TemplateValue::Kind::String) {
        Wrong(key, "a string");
        return fallback;
    }
    return v->AsString();
}

Vec3 TemplateParams::GetVec3(const std::string& key, Vec3 fallback) const {
    const auto* v = Find(key);
    if (!v)
        return fallback;
    Vec3 out;
    // Read into a local, so a list that fails at its third item still returns the untouched
    // fallback.
    if (!ReadPoint(*v, out)) {
        Wrong(key, "an array of three numbers");
        return fallback;
    }
    return out;
}

std::vector<int> TemplateParams::GetIntList(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return {};
    std::vector<int> out;
    if (v->kind() == TemplateValue::Kind::List) {
        for (const auto& item : v->Items()) {
            // One bad item discards the whole list: 1, 2, 2.5 logs one error and returns nothing,
            // not the first two. The other list getters do the same, so callers never get a
            // shortened list with shifted positions from a wrong kind.
            if (!item.IsInteger()) {
                Wrong(key, "a list of integers");
                return {};
            }
            out.push_back(static_cast<int>(item.AsNumber()));
        }
        return out;
    }
    // Reached only when the value is not a list; an empty list has already returned above without
    // an error.
    Wrong(key, "a list of integers");
    return {};
}

std::vector<float> TemplateParams::GetFloatList(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return {};
    std::vector<float> out;
    if (v->kind() == TemplateValue::Kind::List) {
        for (const auto& item : v->Items()) {
            if (item.kind() != TemplateValue::Kind::Number) {
                Wrong(key, "a list of numbers");
                return {};
            }
            out.push_back(static_cast<float>(item.AsNumber()));
        }
        return out;
    }
    Wrong(key, "a list of numbers");
    return {};
}

std::vector<std::string> TemplateParams::GetStringList(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return {};
    std::vector<std::string> out;
    if (v->kind() == TemplateValue::Kind::List) {
        for (const auto& item : v->Items()) {
            if (item.kind() != TemplateValue::Kind::String) {
                Wrong(key, "a list of strings");
                return {};
            }
            out.push_back(item.AsString());
        }
        return out;
    }
    Wrong(key, "a list of strings");
    return {};
}

std::vector<Vec3> TemplateParams::GetVec3List(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return {};
    std::vector<Vec3> out;
    if (v->kind() == TemplateValue::Kind::List) {
        // Each item must itself be a list of exactly three numbers, so a flat list of six numbers
        // is refused at its first item.
        for (const auto& item : v->Items()) {
            Vec3 p;
            if (!ReadPoint(item, p)) {
                Wrong(key, "a list of points of three numbers");
                return {};
            }
            out.push_back(p);
        }
        return out;
    }
    Wrong(key, "a list of points");
    return {};
}

GameObject* TemplateParams::GetObject(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return nullptr;
    // Only the kind is checked and logged. A value of the right kind may still yield null, so
    // callers have to test the result.
    if (v->kind() != TemplateValue::Kind::Object) {
        Wrong(key, "a reference to an object ({\"ref\": \"its name\"})");
        return nullptr;
    }
    return v->AsObject();
}

std::vector<GameObject*> TemplateParams::GetObjectList(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return {};
    if (v->kind() != TemplateValue::Kind::List) {
        Wrong(key, "a list of object references");
        return {};
    }
    std::vector<GameObject*> out;
    for (const auto& item : v->Items()) {
        if (item.kind() != TemplateValue::Kind::Object) {
            Wrong(key, "a list of object references");
            return {};
        }
        // References that yield no object are skipped without a log line, so the result can be
        // shorter than the stored list and its indexes need not match.
        if (GameObject* o = item.AsObject())
            out.push_back(o);
    }
    return out;
}

// Returns a reference into the stored value, or to the shared empty set, so nested reads can be
// chained without a null check. It must not outlive the value it came from.
const TemplateParams& TemplateParams::GetParams(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return Empty();
    if (v->kind() != TemplateValue::Kind::Map) {
        Wrong(key, "an object of values");
        return Empty();
    }
    return v->Members();
}

std::vector<const TemplateParams*> TemplateParams::GetParamsList(const std::string& key) const {
    const auto* v = Find(key);
    if (!v)
        return {};
    if (v->kind() != TemplateValue::Kind::List) {
        Wrong(key, "a list of objects of values");
        return {};
    }
    std::vector<const TemplateParams*> out;
    for (const auto& item : v->Items()) {
        if (item.kind() != TemplateValue::Kind::Map) {
            Wrong(key, "a list of objects of values");
            return {};
        }
        // Points into the stored items, which keep ownership. The pointer is not null even for a
        // map without members, since Members then gives the shared empty set.
        out.push_back(&item.Members());
    }
    return out;
}

} // namespace engine
