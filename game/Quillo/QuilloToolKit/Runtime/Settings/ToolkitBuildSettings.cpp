/*
 * Assembles the toolkit's build settings on first use and caches them. Current starts from the
 * defaults, lays the resource file's members over them and then the environment variables, so a
 * variable wins over the file. Values of the wrong kind are logged and leave the earlier value in
 * place. The result stays fixed until Reload.
 */
#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"

#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <optional>

namespace Quillo::QuilloToolKit::Runtime {

namespace {

std::optional<ToolkitBuildSettings>& Cached() {
    static std::optional<ToolkitBuildSettings> cached;
    return cached;
}

void ReadString(const rapidjson::Value& root, const char* member, std::string& field) {
    auto it = root.FindMember(member);
    if (it == root.MemberEnd())
        return;
    if (it->value.IsString())
        field = it->value.GetString();
    else
        engine::Log::Error("{0}: \"{1}\" must be a text; keeping the default",
                           ToolkitBuildSettings::ResourceName, member);
}

void ReadBool(const rapidjson::Value& root, const char* member, bool& field) {
    auto it = root.FindMember(member);
    if (it == root.MemberEnd())
        return;
    // Only a JSON true or false counts; 1 or a quoted "true", both fine in QUILLO_DEBUG_LOG, is
    // reported here.
    if (it->value.IsBool())
        field = it->value.GetBool();
    else
        engine::Log::Error("{0}: \"{1}\" must be true or false; keeping the default",
                           ToolkitBuildSettings::ResourceName, member);
}

ToolkitBuildSettings ReadFile() {
    ToolkitBuildSettings settings;
    const auto text = engine::Resources::LoadText(ToolkitBuildSettings::ResourceName,
                                                  engine::json::ReadCap(engine::json::ContentLimits));
    if (!text) {
        engine::Log::Error("Toolkit build settings \"{0}\" not found; the SDK key list cannot be read",
                           ToolkitBuildSettings::ResourceName);
        // Current still applies the environment to these defaults, so both cipher values can come
        // from variables when the file is missing.
        return settings;
    }
    engine::json::Document doc;
    std::string error;
    if (!engine::json::Parse(*text, doc, {engine::json::ContentLimits}, error) || !doc.IsObject()) {
        engine::Log::Error("Toolkit build settings \"{0}\" is not a JSON object ({1}); using defaults",
                           ToolkitBuildSettings::ResourceName, error.empty() ? "not an object" : error);
        return settings;
    }
    ReadString(doc, "keyListCipherKey", settings.keyListCipherKey);
    ReadString(doc, "keyListCipherIv", settings.keyListCipherIv);
    ReadBool(doc, "debugLog", settings.debugLog);
    ReadString(doc, "buildVersion", settings.buildVersion);
    return settings;
}

// getenv gives null for an unset variable, which keeps the value from the file. A cipher variable
// that is set replaces it with no check of length or characters here; Encryption does that on use.
void ApplyEnvironment(ToolkitBuildSettings& settings) {
    if (const char* key = std::getenv("QUILLO_KEYLIST_KEY"))
        settings.keyListCipherKey = key;
    if (const char* iv = std::getenv("QUILLO_KEYLIST_IV"))
        settings.keyListCipherIv = iv;
    if (const char* debug = std::getenv("QUILLO_DEBUG_LOG")) {
        const std::string value = debug;
        // Matching is exact: "TRUE" or "yes" is logged and ignored, while a variable set to
        // nothing turns the log off.
        if (value == "1" || value == "true")
            settings.debugLog = true;
        else if (value == "0" || value == "false" || value.empty())
            settings.debugLog = false;
        else
            engine::Log::Error("QUILLO_DEBUG_LOG must be 1, 0, true or false, not \"{0}\"; ignored", value);
    }
}

} // namespace

const ToolkitBuildSettings& ToolkitBuildSettings::Current() {
    auto& cached = Cached();
    if (!cached) {
        cached = ReadFile();
        ApplyEnvironment(*cached);
    }
    return *cached;
}

// The next Current call reads the file and environment again; references from earlier calls are
// invalid from here on.
void ToolkitBuildSettings::Reload() {
    Cached().reset();
}

} // namespace Quillo::QuilloToolKit::Runtime
