#pragma once
#include "engine/math/Math.h"

#include "engine/json/RapidJson.h"

#include <string>
#include <vector>

namespace Infrastructure {

// The per-instance values a scene file gives an object (team, mandatory flag, path points ...).
// A value of the wrong type is reported with the scene file and the key, and the default is used.
class TemplateParams {
public:
    TemplateParams(const rapidjson::Value* object, std::string where)
        : _object(object), _where(std::move(where)) {}
    static const TemplateParams& Empty();

    bool Has(const char* key) const;
    int GetInt(const char* key, int fallback = 0) const;
    float GetFloat(const char* key, float fallback = 0.f) const;
    bool GetBool(const char* key, bool fallback = false) const;
    std::string GetString(const char* key, const std::string& fallback = "") const;
    engine::Vec3 GetVec3(const char* key, engine::Vec3 fallback = engine::Vec3(0.f)) const;
    std::vector<engine::Vec3> GetVec3List(const char* key) const;
    const std::string& Where() const { return _where; }

private:
    const rapidjson::Value* Member(const char* key) const;
    void Wrong(const char* key, const char* expected) const;
    const rapidjson::Value* _object;
    std::string _where;
};

} // namespace Infrastructure
