/*
 * Copies typed members of a parsed JSON object into settings fields. Each Read overload looks the
 * member up, returns silently when it is absent, and writes the field only if the value has the
 * matching kind; otherwise ReportWrongKind logs it and the field stays as it was. Callers
 * therefore put the default in the field first. Object applies the same rule to nested groups.
 */
#include "Quillo/QuilloToolKit/Runtime/Settings/SettingsJson.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

void SettingsJson::ReportWrongKind(const char* member, const char* expected) const {
    QuilloGamesLoger::DebugError("[SDK] " + _resourceName + ": \"" + member + "\" must be " + expected +
                                 "; keeping the default");
}

void SettingsJson::Read(const rapidjson::Value& object, const char* member, bool& field) const {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd())
        return;
    if (it->value.IsBool())
        field = it->value.GetBool();
    else
        ReportWrongKind(member, "true or false");
}

void SettingsJson::Read(const rapidjson::Value& object, const char* member, int32_t& field) const {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd())
        return;
    // IsInt is strict: 5 is taken, while 5.0, which is parsed as a double, and 3000000000, beyond
    // 32 bits, are reported and leave the field alone.
    if (it->value.IsInt())
        field = it->value.GetInt();
    else
        ReportWrongKind(member, "a 32-bit whole number");
}

void SettingsJson::Read(const rapidjson::Value& object, const char* member, float& field) const {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd())
        return;
    // Whole numbers count too, so 3 becomes 3.0; the cast to float may round.
    if (it->value.IsNumber())
        field = static_cast<float>(it->value.GetDouble());
    else
        ReportWrongKind(member, "a number");
}

void SettingsJson::Read(const rapidjson::Value& object, const char* member, double& field) const {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd())
        return;
    if (it->value.IsNumber())
        field = it->value.GetDouble();
    else
        ReportWrongKind(member, "a number");
}

void SettingsJson::Read(const rapidjson::Value& object, const char* member, std::string& field) const {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd())
        return;
    if (it->value.IsString())
        field.assign(it->value.GetString(), it->value.GetStringLength());
    else
        ReportWrongKind(member, "a text");
}

const rapidjson::Value* SettingsJson::Object(const rapidjson::Value& object, const char* member) const {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd())
        return nullptr;
    if (!it->value.IsObject()) {
        ReportWrongKind(member, "an object");
        return nullptr;
    }
    // Points into the caller's document, so it is valid only while that document lives unchanged.
    return &it->value;
}

} // namespace Quillo::QuilloToolKit::Runtime
