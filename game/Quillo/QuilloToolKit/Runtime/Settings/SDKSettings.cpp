/*
 * Loads the toolkit's settings asset on first use, keeps it cached, and looks up service keys in
 * its encrypted list. Instance reads the resource and hands its text to FromJson, which overlays
 * the members it finds on the defaults. The key list stays encrypted in the settings; GetKey calls
 * Decrypt, which runs the cipher, parses the result with Keys::FromJson and builds a map. Problems
 * in the data are logged and answered with defaults, an empty map or an empty string.
 */
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/Encryption.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SettingsJson.h"
#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/platform/Resources.h"

#include <memory>

namespace Quillo::QuilloToolKit::Runtime {

namespace {

// The function-local static is built on the first call, so code running during static
// initialisation can use the cache too.
std::unique_ptr<SDKSettings>& Cache() {
    static std::unique_ptr<SDKSettings> cached;
    return cached;
}

} // namespace

std::optional<SDKSettings::Keys> SDKSettings::Keys::FromJson(std::string_view json) {
    engine::json::Document doc;
    std::string error;
    if (!engine::json::Parse(json, doc, {engine::json::DataFileLimits}, error)) {
        QuilloGamesLoger::DebugError("[SDK] Decrypted key list is not JSON: " + error);
        return std::nullopt;
    }
    // A missing array rejects the whole list, whereas one bad entry further down is only skipped.
    if (!doc.IsObject() || !doc.HasMember("keys") || !doc["keys"].IsArray()) {
        QuilloGamesLoger::DebugError("[SDK] Decrypted key list has no \"keys\" array");
        return std::nullopt;
    }
    Keys result;
    const auto& keys = doc["keys"];
    for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
        const auto& entry = keys[i];
        if (!entry.IsObject() || !entry.HasMember("_keyName") || !entry["_keyName"].IsString() ||
            !entry.HasMember("_key") || !entry["_key"].IsString()) {
            // The message gives the entry's index and not its contents, which may include a key.
            QuilloGamesLoger::DebugError("[SDK] Key list entry " + std::to_string(i) +
                                         " needs the texts \"_keyName\" and \"_key\"; skipped");
            continue;
        }
        // Passing the length keeps text with an embedded zero character whole; the pointer alone
        // would end it there.
        result.keys.push_back(
            {std::string(entry["_keyName"].GetString(), entry["_keyName"].GetStringLength()),
             std::string(entry["_key"].GetString(), entry["_key"].GetStringLength())});
    }
    return result;
}

// Writes the layout that Keys::FromJson reads, in vector order and with duplicates kept; an empty
// list gives {"keys":[]}.
std::string SDKSettings::Keys::ToJson() const {
    engine::json::StringBuffer buffer;
    rapidjson::Writer<engine::json::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      engine::json::StackAllocator>
        writer(buffer);
    writer.StartObject();
    writer.Key("keys");
    writer.StartArray();
    for (const auto& pair : keys) {
        writer.StartObject();
        writer.Key("_keyName");
        writer.String(pair._keyName);
        writer.Key("_key");
        writer.String(pair._key);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

SDKSettings::SDKSettings(std::string textKeys, AdsSettings ads, UserConcentSettings consent,
                         SubscriptionSettings subscription, RateUsSettings rateUs)
    : _textKeys(std::move(textKeys)), _adsSettings(ads), _userConcentSettings(std::move(consent)),
      _subscriptionSettings(subscription), _rateUsSettings(rateUs) {}

SDKSettings SDKSettings::FromJson(std::string_view json, const std::string& sourceName) {
    SDKSettings settings;
    engine::json::Document doc;
    std::string error;
    // The error text can be empty when the input is valid JSON of another type, such as an array,
    // so the message supplies its own words for that case.
    if (!engine::json::Parse(json, doc, {engine::json::ContentLimits}, error) || !doc.IsObject()) {
        QuilloGamesLoger::DebugError("[SDK] Settings \"" + sourceName + "\" is not a JSON object (" +
                                     (error.empty() ? std::string("not an object") : error) +
                                     "); using defaults");
        return settings;
    }
    const SettingsJson reader(sourceName);
    reader.Read(doc, "_textKeys", settings._textKeys);
    if (const auto* ads = reader.Object(doc, "_adsSettings")) {
        auto& a = settings._adsSettings;
        reader.Read(*ads, "automaticInterOnComleteLevel", a.automaticInterOnComleteLevel);
        reader.Read(*ads, "isEnabled", a.isEnabled);
        reader.Read(*ads, "useMinLevels", a.useMinLevels);
        reader.Read(*ads, "minLevelToShowAd", a.minLevelToShowAd);
        reader.Read(*ads, "minPlaytimeToShowAd", a.minPlaytimeToShowAd);
        reader.Read(*ads, "interstitialCD_aInter", a.interstitialCD_aInter);
        reader.Read(*ads, "interstitialCD_aRewarded", a.interstitialCD_aRewarded);
        reader.Read(*ads, "AgeRestrictedUser", a.AgeRestrictedUser);
        reader.Read(*ads, "DoNotSell", a.DoNotSell);
    }
    if (const auto* consent = reader.Object(doc, "_userConcentSettings")) {
        // UserConcentSettings is replaced as a whole, so both texts start from the current values;
        // a member that is missing or of the wrong kind then keeps its default.
        std::string prefab = settings._userConcentSettings.userConsentUIPrefab();
        std::string link = settings._userConcentSettings.privacyPolicyLink();
        reader.Read(*consent, "_userConsentUIPrefab", prefab);
        reader.Read(*consent, "_privacyPolicyLink", link);
        settings._userConcentSettings = UserConcentSettings(prefab, link);
    }
    if (const auto* subscription = reader.Object(doc, "_subscriptionSettings"))
        reader.Read(*subscription, "showSubscriptionEvery",
                    settings._subscriptionSettings.showSubscriptionEvery);
    if (const auto* rateUs = reader.Object(doc, "_rateUsSettings"))
        reader.Read(*rateUs, "shouldShowRateUsEveryNLevels",
                    settings._rateUsSettings.shouldShowRateUsEveryNLevels);
    return settings;
}

SDKSettings& SDKSettings::Instance() {
    auto& cached = Cache();
    if (!cached) {
        if (const auto text = engine::Resources::LoadText(
                ResourcePath, engine::json::ReadCap(engine::json::ContentLimits))) {
            cached = std::make_unique<SDKSettings>(FromJson(*text, ResourcePath));
        } else {
            QuilloGamesLoger::DebugError(std::string("[SDK] Settings resource \"") + ResourcePath +
                                         "\" not found; using defaults with an empty key list");
            // The defaults are cached as well, so a missing resource is reported once and not
            // looked up again until SetInstance(nullptr) clears the cache.
            cached = std::make_unique<SDKSettings>();
        }
    }
    return *cached;
}

// Clearing destroys the cached object, so references obtained earlier from Instance, or from the
// getters of that object, must no longer be used.
void SDKSettings::SetInstance(const SDKSettings* value) {
    if (value == nullptr)
        Cache().reset();
}

std::map<std::string, std::string> SDKSettings::Decrypt() const {
    std::map<std::string, std::string> result;
    const auto plain = Encryption::AESDecryption(_textKeys);
    if (!plain)
        return result;
    const auto keys = Keys::FromJson(*plain);
    if (!keys)
        return result;
    for (const auto& pair : keys->keys) {
        // emplace leaves an existing entry alone, so for the names a, b, a the map has two entries
        // and a keeps its first key.
        if (!result.emplace(pair._keyName, pair._key).second)
            QuilloGamesLoger::DebugError("[SDK] Key list names \"" + engine::Log::Escape(pair._keyName) +
                                         "\" more than once; the first one is used");
    }
    return result;
}

std::string SDKSettings::GetKey(const std::string& keyName) const {
    const auto keys = Decrypt();
    auto it = keys.find(keyName);
    if (it == keys.end()) {
        // After a failed decryption the map is empty, so this message follows the one that gives
        // the real cause; callers get an empty string both ways.
        QuilloGamesLoger::DebugError("No such key name as = " + engine::Log::Escape(keyName));
        return {};
    }
    return it->second;
}

} // namespace Quillo::QuilloToolKit::Runtime
