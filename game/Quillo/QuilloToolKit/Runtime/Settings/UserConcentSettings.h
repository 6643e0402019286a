/*
 * Holds two consent strings that can be read but not changed after construction, apart from
 * assigning a whole new object.
 */
#pragma once
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

class UserConcentSettings {
public:
    UserConcentSettings() = default;
    // Replaces both defaults, so an empty first argument really leaves the template name empty
    // rather than "UserConsentUI".
    UserConcentSettings(std::string userConsentUIPrefab, std::string privacyPolicyLink)
        : _userConsentUIPrefab(std::move(userConsentUIPrefab)),
          _privacyPolicyLink(std::move(privacyPolicyLink)) {}

    // Name of the engine template that builds the consent window.
    const std::string& userConsentUIPrefab() const { return _userConsentUIPrefab; }
    const std::string& privacyPolicyLink() const { return _privacyPolicyLink; }

private:
    std::string _userConsentUIPrefab = "UserConsentUI";
    std::string _privacyPolicyLink;
};

} // namespace Quillo::QuilloToolKit::Runtime
