/*
 * Reads typed values out of one JSON object and carries on with a default where a value cannot be
 * used. Lookups go through Member: a missing key gives the default silently, while a value of the
 * wrong type is first logged by Wrong. The JSON is only pointed to, not copied, so the document
 * must outlive this object.
 */
#include "Infrastructure/TemplateParams.h"

#include "engine/core/Log.h"

namespace Infrastructure {

// One shared instance, created on first use. Its null object makes each key count as missing, so
// the getters return their defaults.
const TemplateParams& TemplateParams::Empty() {
    static const TemplateParams empty(nullptr, "");
    return empty;
}

// The result points into the document. A value that is not a JSON object is treated like no object
// at all, because FindMember may only be called on an object.
const rapidjson::Value* TemplateParams::Member(const char* key) const {
    if (!_object || !_object->IsObject())
        return nullptr;
    auto it = _object->FindMember(key);
    return it == _object->MemberEnd() ? nullptr : &it->value;
}

void TemplateParams::Wrong(const char* key, const char* expected) const {
    engine::Log::Error("{0}: params.{1} must be {2}", _where, key, expected);
}

bool TemplateParams::Has(const char* key) const {
    return Member(key) != nullptr;
}

int TemplateParams::GetInt(const char* key, int fallback) const {
    const auto* v = Member(key);
    if (!v)
        return fallback;
    // Strict about the type: 3 is accepted, but 3.0 is held as a double by RapidJSON and gets
    // reported.
    if (!v->IsInt()) {
        Wrong(key, "an integer");
        return fallback;
    }
    return v->GetInt();
}

float TemplateParams::GetFloat(const char* key, float fallback) const {
    const auto* v = Member(key);
    if (!v)
        return fallback;
    // Whole numbers pass as well, so 5 reads as 5.0.
    if (!v->IsNumber()) {
        Wrong(key, "a number");
        return fallback;
    }
    return v->GetFloat();
}

bool TemplateParams::GetBool(const char* key, bool fallback) const {
    const auto* v = Member(key);
    if (!v)
        return fallback;
    if (!v->IsBool()) {
        Wrong(key, "true or false");
        return fallback;
    }
    return v->GetBool();
}

std::string TemplateParams::GetString(const char* key, const std::string& fallback) const {
    const auto* v = Member(key);
    if (!v)
        return fallback;
    if (!v->IsString()) {
        Wrong(key, "a string");
        return fallback;
    }
    return v->GetString();
}

namespace {
// Wants exactly three numbers. On failure `out` may be partly written: [1, "a", 3] sets the first
// component and then returns false, so callers must discard it.
bool ReadVec3(const rapidjson::Value& v, engine::Vec3& out) {
    if (!v.IsArray() || v.Size() != 3)
        return false;
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        if (!v[i].IsNumber())
            return false;
        out[static_cast<int>(i)] = v[i].GetFloat();
    }
    return true;
}
} // namespace

engine::Vec3 TemplateParams::GetVec3(const char* key, engine::Vec3 fallback) const {
    const auto* v = Member(key);
    if (!v)
        return fallback;
    // A variable of its own keeps a half-read vector out of the result.
    engine::Vec3 out;
    if (!ReadVec3(*v, out)) {
        Wrong(key, "an array of three numbers");
        return fallback;
    }
    return out;
}

std::vector<engine::Vec3> TemplateParams::GetVec3List(const char* key) const {
    std::vector<engine::Vec3> out;
    const auto* v = Member(key);
    if (!v)
        return out;
    if (!v->IsArray()) {
        Wrong(key, "a list of points");
        return out;
    }
    for (auto& item : v->GetArray()) {
        engine::Vec3 p;
        if (!ReadVec3(item, p)) {
            Wrong(key, "a list of points of three numbers");
            // One bad point drops the whole list, so a path does not come out with a gap: two good
            // points followed by a bad one give an empty list.
            return {};
        }
        out.push_back(p);
    }
    return out;
}

} // namespace Infrastructure
