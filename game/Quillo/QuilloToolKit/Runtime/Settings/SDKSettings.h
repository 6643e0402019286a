#pragma once
#include "Quillo/QuilloToolKit/Runtime/Settings/AdsSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/RateUsSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SubscriptionSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/UserConcentSettings.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillo::QuilloToolKit::Runtime {

// The toolkit's settings asset: the encrypted list of service keys and the settings groups of the ads,
// consent, subscription and rate-us pieces. Loaded on demand from "QuilloGames/SdkKeySettings".
class SDKSettings {
public:
    static constexpr const char* ResourcePath = "QuilloGames/SdkKeySettings";

    struct KeyNamePair {
        std::string _keyName;
        std::string _key;
    };
    // The decrypted key list: {"keys":[{"_keyName":"...","_key":"..."},...]}.
    struct Keys {
        std::vector<KeyNamePair> keys;

        static std::optional<Keys> FromJson(std::string_view json);
        std::string ToJson() const;
    };

    SDKSettings() = default;
    SDKSettings(std::string textKeys, AdsSettings ads, UserConcentSettings consent,
                SubscriptionSettings subscription, RateUsSettings rateUs);
    // Reads the asset's JSON; a broken text or member is reported through the toolkit log (naming
    // `sourceName`) and leaves the defaults in its place.
    static SDKSettings FromJson(std::string_view json, const std::string& sourceName);

    // The cached asset, loaded from the resource path when nothing is cached.
    static SDKSettings& Instance();
    // Null unloads the cached asset (the next Instance() loads it again); anything else does nothing.
    static void SetInstance(const SDKSettings* value);

    const AdsSettings& adsSettings() const { return _adsSettings; }
    const UserConcentSettings& userConcentSettings() const { return _userConcentSettings; }
    const SubscriptionSettings& subscriptionSettings() const { return _subscriptionSettings; }
    const RateUsSettings& rateUsSettings() const { return _rateUsSettings; }
    const std::string& textKeys() const { return _textKeys; }

    // Key name to key. Empty when the list cannot be decrypted or read (already reported).
    std::map<std::string, std::string> Decrypt() const;
    // Decrypts afresh on every call, so no key stays in memory longer than its caller needs it.
    std::string GetKey(const std::string& keyName) const;

private:
    std::string _textKeys;
    AdsSettings _adsSettings;
    UserConcentSettings _userConcentSettings;
    SubscriptionSettings _subscriptionSettings;
    RateUsSettings _rateUsSettings;
};

} // namespace Quillo::QuilloToolKit::Runtime
