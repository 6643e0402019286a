#pragma once
#include "engine/json/RapidJson.h"

#include <cstdint>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Reads one member of a settings object into a field. A missing member keeps the field's default;
// a member of the wrong kind keeps it too and is reported with the resource and member names.
class SettingsJson {
public:
    explicit SettingsJson(std::string resourceName) : _resourceName(std::move(resourceName)) {}

    void Read(const rapidjson::Value& object, const char* member, bool& field) const;
    void Read(const rapidjson::Value& object, const char* member, int32_t& field) const;
    void Read(const rapidjson::Value& object, const char* member, float& field) const;
    void Read(const rapidjson::Value& object, const char* member, double& field) const;
    void Read(const rapidjson::Value& object, const char* member, std::string& field) const;
    // The member as an object, or null (reported when present but of another kind).
    const rapidjson::Value* Object(const rapidjson::Value& object, const char* member) const;

    void ReportWrongKind(const char* member, const char* expected) const;

private:
    std::string _resourceName;
};

} // namespace Quillo::QuilloToolKit::Runtime
